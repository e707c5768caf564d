/*
 * Runs one endless tween over m_X and turns each value into a rotation through AngleAt, until a
 * kill puts the original rotation back.
 */
#include "game/ui/tween_level_up_btn.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

Tween_LevelUpBtn::Tween_LevelUpBtn(const Tween_LevelUpBtn& other)
    : TweenPlayer(other),
      time(other.time),
      endLerp(other.endLerp),
      maxActivePart(other.maxActivePart),
      amplitude(other.amplitude) {}

void Tween_LevelUpBtn::Awake() {
    // Taken before any wiggle runs, since this is the pose every swing is built on and returns to.
    m_OriginalRotation = transform()->localRotation();
}

float Tween_LevelUpBtn::AngleAt(float x) const {
    // The second test also keeps the division below from dividing by zero.
    if (x > maxActivePart || maxActivePart <= 0.0f) {
        return 0.0f;
    }
    // With the defaults, x = 0.125 gives 0.875 * 1 * 8 = 7 degrees, x = 0.375 gives -5, and x =
    // 0.5 is back at 0.
    return (1.0f - x) * std::sin(2.0f * std::numbers::pi_v<float> * x / maxActivePart) * amplitude;
}

void Tween_LevelUpBtn::PlayTween(Action onComplete) {
    (void)onComplete;
    if (IsPlaying()) {
        return;
    }
    m_X = 0.0f;
    engine::Transform* button = transform();
    const glm::quat original = m_OriginalRotation;
    m_Tween = engine::TweenFloat(
                  *this, [this] { return m_X; }, [this](float x) { m_X = x; }, endLerp, time)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .OnUpdate([this, button, original] {
                      // Each step starts from the original rotation, not the current one, so the
                      // angles do not add up.
                      button->SetLocalRotation(
                          original * glm::angleAxis(glm::radians(AngleAt(m_X)), glm::vec3(0, 0, 1)));
                  })
                  .OnKill([button, original] { button->SetLocalRotation(original); });
}

void Tween_LevelUpBtn::CheckAndKillTween(bool killMainTween) {
    (void)killMainTween;
    if (m_Tween.IsActive()) {
        engine::Tween tween = m_Tween;
        m_Tween = {};
        tween.Kill(false);
    }
}
