#pragma once
// Input: this frame's touches and keys, as game code reads them.
//
//   engine::Input& input = engine::Input::Of(runtime);     // or *Input::Current()
//   for (const engine::Touch& touch : input.touches()) ...  // finger 0 is the mouse
//   if (input.GetKeyDown(engine::Key::Back)) ...            // Escape / Android back
//
// The app host feeds the platform's pointer and key events with Feed() as they arrive; the Input
// phase of the next frame applies them, so every component sees the same touches for the whole frame.
// Screen size is the drawable's size in pixels, set by the app host.
//
// Contracts: main thread only. Touch positions are pixels, x from the left, y from the bottom.

#include <unordered_set>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/platform/platform_events.h"
#include "engine/platform/touch_tracker.h"

namespace engine {

class Input final : public RuntimeService {
public:
    explicit Input(Runtime& runtime);

    // The input of a runtime (created on first use).
    static Input& Of(Runtime& runtime) { return runtime.Service<Input>(); }
    // The input of the current runtime, or null when no runtime exists.
    static Input* Current();

    // Queues a pointer or key event for the next frame; other events are ignored.
    void Feed(const PlatformEvent& event);

    const std::vector<Touch>& touches() const { return mTracker.Touches(); }
    int touchCount() const { return static_cast<int>(mTracker.Touches().size()); }

    // Pressed during the last frame's events / held now / released during the last frame's events.
    bool GetKeyDown(Key key) const { return mPressed.contains(key); }
    bool GetKey(Key key) const { return mHeld.contains(key); }
    bool GetKeyUp(Key key) const { return mReleased.contains(key); }

    int screenWidth() const { return mScreenWidth; }
    int screenHeight() const { return mScreenHeight; }
    void SetScreenSize(int width, int height);

private:
    void BeginFrame();

    TouchTracker mTracker;
    std::vector<KeyEvent> mPendingKeys;
    std::unordered_set<Key> mPressed;
    std::unordered_set<Key> mHeld;
    std::unordered_set<Key> mReleased;
    int mScreenWidth = 1080;
    int mScreenHeight = 1920;
    Subscription mPhase;
};

}  // namespace engine
