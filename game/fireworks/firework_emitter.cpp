/*
 * Turns launcher settings into live effects on a clock counted from launch. A burst waits for its
 * time, then spawns a copy of its node once, and the launcher polls CheckAlive to learn when that
 * copy is spent. A trail uses the launcher's own node instead, moving from waiting to playing to
 * finished. Both depend on Update being called with growing times, and their flags make each step
 * happen once.
 */
#include "game/fireworks/firework_emitter.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_exploder.h"
#include "game/fireworks/firework_particle_rotator.h"
#include "game/fireworks/particle_manager.h"
#include "game/fireworks/sound_helper.h"

// The members left out start from their defaults. onEmit must not be carried over, because it
// captures the launcher that bound it.
FireworkEmitter::FireworkEmitter(const FireworkEmitter& other)
    : target(other.target),
      fireTime(other.fireTime),
      bRotate(other.bRotate),
      rotateSpeed(other.rotateSpeed),
      rotateSpace(other.rotateSpace) {}

FireworkEmitter& FireworkEmitter::operator=(const FireworkEmitter& other) {
    target = other.target;
    fireTime = other.fireTime;
    bRotate = other.bRotate;
    rotateSpeed = other.rotateSpeed;
    rotateSpace = other.rotateSpace;
    onEmit = nullptr;
    isFirst = false;
    m_HasEmitted = false;
    m_FiredTarget = nullptr;
    return *this;
}

std::string FireworkEmitter::nodeName() const {
    const engine::ParticleSystem* ps = target.Get();
    return ps != nullptr ? ps->name() : std::string();
}

bool FireworkEmitter::canPlay() const {
    const engine::ParticleSystem* ps = target.Get();
    return ps != nullptr && !ps->CompareTag(engine::ParticleSystem::kNotPlayableTag);
}

void FireworkEmitter::Update(double passedTime, FireworkEmitterController& emitterController) {
    // A frame rarely lands on fireTime exactly, so the burst goes off in the first frame at or
    // past it: with fireTime 1.0 and frames at 0.99 and 1.01, at 1.01.
    if (canPlay() && !m_HasEmitted && passedTime >= fireTime) {
        Emit(emitterController.transform()->position(), emitterController.GetExplodeInfo());
        // Set even when Emit returned early for lack of a copy; CheckAlive then sees no fired
        // target and the launcher can still finish.
        m_HasEmitted = true;
    }
}

void FireworkEmitter::Emit(const glm::vec3& position, const FireworkExplodeInfo& explodeInfo) {
    engine::ParticleSystem* source = target.Get();
    if (source == nullptr) {
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(*source->gameObject(), position, source->transform()->rotation());
    if (copy == nullptr) {
        return;
    }
    auto* fired = copy->GetComponent<engine::ParticleSystem>();
    m_FiredTarget = fired;
    auto* exploder = copy->GetOrAddComponent<FireworkExploder>();
    if (bRotate) {
        auto* rotator = copy->GetOrAddComponent<FireworkParticleRotator>();
        rotator->rotateSpeed = rotateSpeed;
        rotator->rotateRelativeTo = rotateSpace;
    }
    if (ParticleManager* manager = ParticleManager::Instance()) {
        manager->AddParticleSystem(fired, true);
    }
    // The template node is normally inactive and so is its copy. It has to be active before
    // StartExplode, whose search for child exploders skips inactive ones.
    if (!copy->activeSelf()) {
        copy->SetActive(true);
    }
    if (fired != nullptr) {
        fired->Play(true);
    }
    if (exploder != nullptr) {
        exploder->StartExplode(true, explodeInfo);
    }
    SoundHelper::Explosion();
    if (onEmit) {
        onEmit(*this, position, explodeInfo);
    }
}

bool FireworkEmitter::CheckAlive() const {
    if (!canPlay()) {
        return false;
    }
    // A burst still waiting counts as alive, which keeps the launcher flying until its time comes.
    if (!m_HasEmitted) {
        return true;
    }
    const engine::ParticleSystem* fired = m_FiredTarget.Get();
    return fired != nullptr && !fired->gameObject()->IsDestroyQueued() && fired->IsAlive(true);
}

FireworkTrail::FireworkTrail(const FireworkTrail& other)
    : target(other.target), startTime(other.startTime), endTime(other.endTime) {}

FireworkTrail& FireworkTrail::operator=(const FireworkTrail& other) {
    target = other.target;
    startTime = other.startTime;
    endTime = other.endTime;
    m_HasEmitted = false;
    m_Finish = false;
    return *this;
}

void FireworkTrail::Update(double passedTime) {
    if (m_Finish) {
        return;
    }
    engine::GameObject* go = target.Get();
    if (!m_HasEmitted) {
        if (passedTime >= startTime) {
            if (go != nullptr) {
                go->SetActive(true);
                if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
                    ps->Play(true);
                }
            }
            m_HasEmitted = true;
        }
        // Starting and stopping never share a call, so even with endTime at or before startTime
        // the trail plays until the next update.
        return;
    }
    if (passedTime >= endTime) {
        if (go != nullptr) {
            if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
                ps->Stop(true);
            }
        }
        // Also reached without a target, so a missing trail node cannot keep the launcher alive.
        m_Finish = true;
    }
}
