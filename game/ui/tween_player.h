#pragma once
// TweenPlayer: the base of the components that play one animation of a window or widget on request
// (the main panel's entry, the level-up button's wiggle).
//
// Contracts:
// - PlayTween(onComplete) and IsPlaying() are the subclass's. PlayTweenBackwards completes at once
//   unless a subclass can play backwards (CanPlayTweenBackwards).
// - CheckAndKillTween(killMainTween) kills a running animation without completing it (nothing here).
//   When the component's object is disabled it is called with true, so no animation outlives it.
// Main thread only.

#include <functional>

#include "engine/core/component.h"

class TweenPlayer : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    using Action = std::function<void()>;

    virtual void PlayTween(Action onComplete) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool CanPlayTweenBackwards() const { return false; }
    virtual void PlayTweenBackwards(Action onComplete) {
        if (onComplete) {
            onComplete();
        }
    }
    virtual void CheckAndKillTween(bool killMainTween) { (void)killMainTween; }

protected:
    void OnDisable() override { CheckAndKillTween(true); }
};
