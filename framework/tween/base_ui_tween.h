#pragma once
// BaseUITween: delayed actions and simple per-frame moves and scales that every window inherits
// (the base between BaseWindowComponent and BaseWindow).
//
//   DelayDoAction(1.2f, [this] { ShowNext(); });                 // 1.2 s of game time, even while hidden
//   DelayDoAction(0.1f, true, [this] { Collect(); });             // ends if this window is deactivated
//   ScaleTo(bg, glm::vec3(0.0f), glm::vec3(1.0f), 0.3f, [] { ... });
//
// Contracts:
// - DelayDoAction(delay, dependentSelf, waitForEndOfFrame, action): nothing for a null action. The
//   wait runs on this window when dependentSelf (so it ends unrun when the window is deactivated or
//   destroyed), otherwise on the long-lived host the derived class names (the window manager), so it
//   keeps running while the window is hidden. It waits max(0, delay) seconds of scaled game time (at
//   least one frame; frozen at time scale 0), then, with waitForEndOfFrame, until the end of that frame;
//   then calls the action only if this window's scene object still exists.
// - DelayDoActionNextFrame(action): the same on the long-lived host, one frame later.
// - MoveTo / ScaleTo (run on this window): with the target gone, onComplete runs at once. Otherwise the
//   target's local position (scale) is set to `from`, and every later frame the progress p grows by the
//   frame's scaled delta / max(0.0001, duration); the value is from + (to - from) * t, with t the curve
//   at p when a curve with at least two keys is given (not clamped), else p clamped to 0..1. When p
//   reaches 1 the value is `to` and onComplete runs. A target destroyed on the way ends the move with
//   onComplete. The routine ends with the window (deactivated or destroyed) without onComplete.
// - Main thread only.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/tween/animation_curve.h"
#include "framework/tween/base_window_component.h"

class BaseUITween : public BaseWindowComponent {
public:
    using Action = std::function<void()>;
    enum class TweenType { Position = 0, Scale = 1 };

    void DelayDoAction(float delay, Action action);
    void DelayDoAction(float delay, bool dependentSelf, Action action);
    void DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, Action action);
    void DelayDoActionNextFrame(Action action);

    engine::RoutineHandle MoveTo(engine::Transform* target, const glm::vec3& from, const glm::vec3& to,
                                 float duration, Action onComplete = {},
                                 const engine::AnimationCurve* curve = nullptr);
    engine::RoutineHandle ScaleTo(engine::Transform* target, const glm::vec3& from, const glm::vec3& to,
                                  float duration, Action onComplete = {},
                                  const engine::AnimationCurve* curve = nullptr);

protected:
    BaseUITween() = default;

    // The component that hosts waits that must outlive this window's activity (the window manager).
    // Null hosts them on this window too.
    virtual engine::Component* SharedRoutineHost() const { return nullptr; }

private:
    engine::RoutineHandle Tween(TweenType type, engine::Transform* target, const glm::vec3& from,
                                const glm::vec3& to, float duration, Action onComplete,
                                const engine::AnimationCurve* curve);
};
