#pragma once
// Tween_LevelUpBtn: the wiggle of the role level-up button while a level-up is available: one damped
// swing of up to `amplitude` degrees in the first part of every loop, then rest.
//
// Contracts:
// - PlayTween drives x from 0 to endLerp over `time` seconds, linearly, looping for ever; the button's
//   local rotation about z is angle(x) = (1 - x) * sin(2 pi x / maxActivePart) * amplitude for
//   x <= maxActivePart, else 0. It does nothing while already playing; the completion callback is not
//   kept (the wiggle never completes).
// - CheckAndKillTween / Stop kill the wiggle without completing it and restore the rotation the
//   button had when this component was created. Disabling the object does the same.
// Main thread only.

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween.h"
#include "game/ui/tween_player.h"

class Tween_LevelUpBtn : public TweenPlayer {
public:
    Tween_LevelUpBtn() = default;
    Tween_LevelUpBtn(const Tween_LevelUpBtn& other);

    float time = 2.0f;
    float endLerp = 3.0f;
    float maxActivePart = 0.5f;
    float amplitude = 8.0f;

    // The angle in degrees at parameter x.
    float AngleAt(float x) const;

    void PlayTween(Action onComplete) override;
    bool IsPlaying() const override { return m_Tween.IsPlaying(); }
    void CheckAndKillTween(bool killMainTween) override;
    void Stop() { CheckAndKillTween(true); }

protected:
    void Awake() override;

private:
    engine::Tween m_Tween;
    glm::quat m_OriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_X = 0.0f;
};
