#pragma once
// Settings of the application and of scene objects that the engine does not hold itself yet:
// "run in background" and "hidden from the scene hierarchy". They are stored here so the code that
// sets them (GameSystem, MainLoop, CoroutineController) reads as intended, and so the app host and a
// hierarchy view can honour them.
//
// Contracts:
// - RunInBackground is process-wide and true until set (the desktop host keeps stepping frames while
//   the window is in the background). Any thread may read it.
// - An object is hidden from the hierarchy while it carries a HiddenInHierarchy component; copies of
//   it are hidden too. Main thread only, like the scene.

#include <atomic>

#include "engine/core/component.h"

class ApplicationFlags {
public:
    static bool RunInBackground() { return sRunInBackground.load(std::memory_order_relaxed); }
    static void SetRunInBackground(bool run) { sRunInBackground.store(run, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> sRunInBackground{true};
};

// The marker of an object that scene hierarchy views should not list.
class HiddenInHierarchy final : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    HiddenInHierarchy() = default;
    HiddenInHierarchy(const HiddenInHierarchy&) = default;
};

// Hides the object from hierarchy views (adds the marker) or shows it again (destroys the marker).
void SetHiddenInHierarchy(engine::GameObject& object, bool hidden);
bool IsHiddenInHierarchy(const engine::GameObject& object);
