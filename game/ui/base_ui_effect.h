#pragma once
// BaseUIEffect: a small effect on a UI object (a card's level-up flash, the burst on a card when its
// firework explodes): particle systems and animator states below it, played from the start on request.
//
// Contracts:
// - Play(): activates the object, restarts its life timer, restarts every particle system below it
//   (children included) and every animator below it from the start of its default state, at speed 1.
// - lifeTime > 0: the object deactivates itself that many seconds (scaled) after the last Play; 0
//   keeps it active. IsPlaying() is true from Play until then.
// Main thread only.

#include "engine/core/component.h"

class BaseUIEffect : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    float lifeTime = 1.0f;

    void Play();
    bool IsPlaying() const { return m_IsPlaying; }

protected:
    void Update() override;

private:
    bool m_IsPlaying = false;
    float m_LifeTimer = 0.0f;
};
