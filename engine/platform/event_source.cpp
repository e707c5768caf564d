/*
 * Both sources append to the caller's vector without clearing it, and each poll drains what is
 * waiting: injected events in order, or SDL's queue run through the translator.
 */
#include "engine/platform/event_source.h"

#include <SDL.h>

#include "engine/platform/window.h"

namespace engine {

void HeadlessEventSource::Poll(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), mQueued.begin(), mQueued.end());
    mQueued.clear();
}

SdlEventSource::SdlEventSource(const Window* window)
    : mTranslator(window != nullptr ? window->NativeHandle() : nullptr) {}

void SdlEventSource::Poll(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        mTranslator.Translate(event, out);
    }
}

}  // namespace engine
