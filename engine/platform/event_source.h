#pragma once
// Where a frame's platform events come from: the window's SDL event queue, or nothing at all in a
// headless run, where tests and scripts inject the events they want.
//
//   std::vector<engine::PlatformEvent> events;
//   source.Poll(events);   // once per frame, on the main thread

#include <memory>
#include <vector>

#include "engine/platform/event_translator.h"
#include "engine/platform/platform_events.h"

namespace engine {

class Window;

class EventSource {
public:
    virtual ~EventSource() = default;
    // Appends every event that arrived since the last call, oldest first. Main thread only.
    virtual void Poll(std::vector<PlatformEvent>& out) = 0;
};

// Produces only the events injected into it.
class HeadlessEventSource final : public EventSource {
public:
    // Queues an event for the next Poll.
    void Inject(const PlatformEvent& event) { mQueued.push_back(event); }
    void Poll(std::vector<PlatformEvent>& out) override;

private:
    std::vector<PlatformEvent> mQueued;
};

// Reads SDL's event queue. Needs SDL's event subsystem, which an open Window has started; without
// a window (tests), SDL_Init(SDL_INIT_EVENTS) is enough and positions use the translator's default
// sizes. The window, when given, must outlive the source.
class SdlEventSource final : public EventSource {
public:
    explicit SdlEventSource(const Window* window);
    void Poll(std::vector<PlatformEvent>& out) override;

    EventTranslator& Translator() { return mTranslator; }

private:
    EventTranslator mTranslator;
};

}  // namespace engine
