/*
 * Restarts the particle systems and animators below an object, then adds up frame time and
 * switches the object off when its life time is reached. Play and Update share the timer and the
 * playing flag.
 */
#include "game/ui/base_ui_effect.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/time/game_time.h"
#include "engine/ui/animation/animator.h"

void BaseUIEffect::Play() {
    gameObject()->SetActive(true);
    // A replay gets the full time again: with a lifeTime of 1, a second Play at 0.8 s ends at 1.8
    // s.
    m_LifeTimer = 0.0f;
    m_IsPlaying = true;
    for (engine::ParticleSystem* system :
         gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Stop(false, engine::StopBehavior::StopEmittingAndClear);
        system->Play(false);
    }
    for (engine::Animator* animator : gameObject()->GetComponentsInChildren<engine::Animator>(true)) {
        // Without a controller there is no state to restart.
        const auto& controller = animator->controller();
        if (controller == nullptr) {
            continue;
        }
        animator->SetSpeed(1.0f);
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (!state.name.empty()) {
            animator->Play(state.name, 0, 0.0f);
        }
    }
}

void BaseUIEffect::Update() {
    if (!m_IsPlaying || lifeTime <= 0.0f) {
        return;
    }
    m_LifeTimer += static_cast<float>(engine::Time::deltaTime());
    if (m_LifeTimer >= lifeTime) {
        m_IsPlaying = false;
        gameObject()->SetActive(false);
    }
}
