#pragma once
// Translates SDL events into platform events (platform_events.h) and keeps the state that needs:
// which pointers are down, whether the application is paused, and the sizes that map window
// coordinates onto drawable pixels.
//
// Main thread only (SDL delivers events there).

#include <cstdint>
#include <vector>

#include "engine/platform/platform_events.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// Sizes that map window coordinates (points) to drawable pixels; they differ on high-density
// screens.
struct ViewMetrics {
    int windowWidth = 540;
    int windowHeight = 960;
    int drawableWidth = 540;
    int drawableHeight = 960;
};

class EventTranslator {
public:
    // With a window, the sizes are read from it (now and at every size change); without one they
    // are whatever SetMetrics gave, scaled along at size changes.
    explicit EventTranslator(SDL_Window* window = nullptr);

    void SetMetrics(const ViewMetrics& metrics) { mMetrics = metrics; }
    const ViewMetrics& Metrics() const { return mMetrics; }
    bool IsPaused() const { return mPaused; }

    // Appends the events that `event` means (none, one, or several: a pause first cancels every
    // pointer that is down).
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

private:
    struct Finger {
        std::int64_t sdlId = 0;
        int id = 0;
        float x = 0;
        float y = 0;
    };

    void RefreshPause(std::vector<PlatformEvent>& out);
    void OnSizeChanged(int width, int height, std::vector<PlatformEvent>& out);
    void MousePointer(PointerAction action, int windowX, int windowY, std::vector<PlatformEvent>& out);
    void FingerPointer(PointerAction action, std::int64_t sdlId, float x, float y,
                       std::vector<PlatformEvent>& out);
    int FreeFingerId() const;

    SDL_Window* mWindow = nullptr;
    ViewMetrics mMetrics;
    bool mFocused = true;
    bool mMinimised = false;
    bool mInBackground = false;
    bool mPaused = false;
    bool mMouseDown = false;
    float mMouseX = 0;
    float mMouseY = 0;
    std::vector<Finger> mFingers;
};

}  // namespace engine
