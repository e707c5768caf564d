/*
 * Runs a window's delayed actions and its position and scale tweens as engine routines. The public
 * calls settle which component hosts the routine and hand it everything it needs by value, since
 * it goes on after the call has returned. Objects that may be destroyed during a wait are passed
 * as handles and looked up again afterwards. Tweens are hosted on this window, while delays go to
 * the shared host unless they are tied to the window or no such host exists.
 */
#include "framework/tween/base_ui_tween.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine.h"

namespace {

// The window's object is checked by handle: a window destroyed while the wait ran is freed by then,
// and its action must not run.
engine::Routine DelayRoutine(double delay, bool waitForEndOfFrame, engine::Handle<engine::GameObject> window,
                             std::function<void()> action) {
    co_await engine::WaitForSeconds{delay};
    if (waitForEndOfFrame) {
        co_await engine::EndOfFrame{};
    }
    if (engine::IsAlive(window)) {
        action();
    }
}

engine::Routine NextFrameRoutine(engine::Handle<engine::GameObject> window, std::function<void()> action) {
    co_await engine::NextFrame{};
    if (engine::IsAlive(window)) {
        action();
    }
}

void Apply(BaseUITween::TweenType type, engine::Transform& target, const glm::vec3& value) {
    if (type == BaseUITween::TweenType::Position) {
        target.SetLocalPosition(value);
    } else {
        target.SetLocalScale(value);
    }
}

// With from 0, to 10, a duration of 0.5 and frames of 0.25 s, progress goes 0.5, 1.0 and the value
// goes 0, 5, 10 when no curve is given.
engine::Routine TweenRoutine(BaseUITween::TweenType type, engine::Handle<engine::Transform> target,
                             glm::vec3 from, glm::vec3 to, float duration, std::function<void()> onComplete,
                             std::optional<engine::AnimationCurve> curve) {
    // The lower bound keeps the division below valid for a zero or negative duration; such a tween
    // ends on the first later frame whose delta reaches 0.0001 s.
    const double length = std::max(0.0001, static_cast<double>(duration));
    double progress = 0.0;
    Apply(type, *target, from);
    for (;;) {
        co_await engine::NextFrame{};
        // Fetched anew each frame, because the target may have been destroyed during the wait.
        engine::Transform* t = target.Get();
        if (t == nullptr) {
            break;
        }
        progress += t->gameObject()->scene().runtime().time().deltaTime() / length;
        const float p = static_cast<float>(progress);
        const float k = curve ? curve->Evaluate(p) : std::clamp(p, 0.0f, 1.0f);
        // A curve may overshoot: a factor of 1.2 between 0 and 10 gives 12.
        Apply(type, *t, from + (to - from) * k);
        if (progress >= 1.0) {
            // Progress can pass 1 and a curve need not end at 1, so the exact end value is set
            // here.
            Apply(type, *t, to);
            break;
        }
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace

void BaseUITween::DelayDoAction(float delay, Action action) {
    DelayDoAction(delay, false, false, std::move(action));
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, Action action) {
    DelayDoAction(delay, dependentSelf, false, std::move(action));
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, Action action) {
    if (!action) {
        return;
    }
    // A null shared host falls back to this window, and the wait then ends with it even when
    // dependentSelf is false.
    engine::Component* shared = dependentSelf ? nullptr : SharedRoutineHost();
    engine::Component& host = shared != nullptr ? *shared : *this;
    engine::StartRoutine(host,
                         DelayRoutine(std::max(0.0, static_cast<double>(delay)), waitForEndOfFrame,
                                      engine::Handle<engine::GameObject>(gameObject()), std::move(action)));
}

void BaseUITween::DelayDoActionNextFrame(Action action) {
    if (!action) {
        return;
    }
    engine::Component* shared = SharedRoutineHost();
    engine::Component& host = shared != nullptr ? *shared : *this;
    engine::StartRoutine(
        host, NextFrameRoutine(engine::Handle<engine::GameObject>(gameObject()), std::move(action)));
}

engine::RoutineHandle BaseUITween::MoveTo(engine::Transform* target, const glm::vec3& from,
                                          const glm::vec3& to, float duration, Action onComplete,
                                          const engine::AnimationCurve* curve) {
    return Tween(TweenType::Position, target, from, to, duration, std::move(onComplete), curve);
}

engine::RoutineHandle BaseUITween::ScaleTo(engine::Transform* target, const glm::vec3& from,
                                           const glm::vec3& to, float duration, Action onComplete,
                                           const engine::AnimationCurve* curve) {
    return Tween(TweenType::Scale, target, from, to, duration, std::move(onComplete), curve);
}

engine::RoutineHandle BaseUITween::Tween(TweenType type, engine::Transform* target, const glm::vec3& from,
                                         const glm::vec3& to, float duration, Action onComplete,
                                         const engine::AnimationCurve* curve) {
    // Here onComplete runs inside the call, before the caller has the returned handle, which is
    // empty.
    if (target == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    // The curve is copied because the caller's pointer need not stay valid for the length of the
    // tween. With fewer than two keys it is ignored and the tween is linear.
    std::optional<engine::AnimationCurve> shape;
    if (curve != nullptr && curve->length() >= 2) {
        shape = *curve;
    }
    return engine::StartRoutine(*this, TweenRoutine(type, engine::Handle<engine::Transform>(target), from, to,
                                                    duration, std::move(onComplete), std::move(shape)));
}
