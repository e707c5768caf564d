/*
 * Flies a launcher and times everything it sets off. The launch methods differ only in the
 * velocity and gravity they choose; all end in _DoFire, which stamps the start time and sets the
 * in-flight flag. From then on each Update moves the launcher, offers the elapsed time to the
 * bursts and the trail, and checks whether anything is left alive. When nothing is, the launcher
 * announces its end and destroys itself. Init has to run before launch, since it binds the burst
 * callbacks and marks the first burst.
 */
#include "game/fireworks/firework_emitter_controller.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/time/game_time.h"
#include "framework/log/debuger.h"
#include "game/fireworks/firework_names.h"
#include "game/fireworks/particle_system_helper.h"
#include "game/fireworks/shooter_base.h"
#include "game/fireworks/sound_helper.h"
#include "game/flow/data_response_msgs.h"
#include "game/flow/game_response.h"

// m_IsInit is left false, so the copy's own Init maps its own nodes and binds the callbacks to
// itself rather than to the template.
FireworkEmitterController::FireworkEmitterController(const FireworkEmitterController& other)
    : Component(other),
      controlByPlayer(other.controlByPlayer),
      startSpeed_PlayerShoot(other.startSpeed_PlayerShoot),
      maxPressTime(other.maxPressTime),
      startAngle(other.startAngle),
      startSpeed(other.startSpeed),
      gravity(other.gravity),
      fireworks(other.fireworks),
      trail(other.trail) {}

// Exposes the node handles held in the settings. m_ParticleSystemMap is not visited, as Init
// rebuilds it from the children.
void FireworkEmitterController::VisitReferences(engine::ReferenceVisitor& visit) {
    for (FireworkEmitter& emitter : fireworks) {
        visit(emitter.target);
    }
    if (trail) {
        visit(trail->target);
    }
}

void FireworkEmitterController::Awake() {
    Init();
}

void FireworkEmitterController::Init() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_ParticleSystemMap.clear();
    // Passing true takes in inactive nodes too, which burst nodes normally are.
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (ps->gameObject() == gameObject()) {
            continue;  // descendants only
        }
        auto [it, added] = m_ParticleSystemMap.try_emplace(ps->name(), ps);
        if (!added) {
            Debuger::LogError("ParticleSystem repeatName: ", ps->name(), ", ps = ", ps->name());
        }
    }
    if (fireworks.empty()) {
        return;
    }
    FireworkEmitter* first = nullptr;
    for (FireworkEmitter& emitter : fireworks) {
        emitter.onEmit = [this](FireworkEmitter& e, const glm::vec3& pos, const FireworkExplodeInfo& info) {
            _OnEmitterEmit(e, pos, info);
        };
        emitter.isFirst = false;
        // The strict comparison keeps the earlier entry on a tie: fire times 1.2, 0.8, 0.8 mark
        // the second burst.
        if (first == nullptr || emitter.fireTime < first->fireTime) {
            first = &emitter;
        }
    }
    first->isFirst = true;
}

void FireworkEmitterController::Fire() {
    const float angle = engine::Random::Range(startAngle.min, startAngle.max);
    engine::Transform* t = transform();
    // Tilts the launcher's up axis within the plane its forward axis faces; angle 0 goes straight
    // along up.
    const glm::vec3 direction = glm::angleAxis(glm::radians(angle), -t->forward()) * t->up();
    const float speed = engine::Random::Range(startSpeed.min, startSpeed.max);
    const float length = glm::length(direction);
    // Normalising by hand avoids a division by zero: a zero direction gives a launcher that stays
    // in place but still runs its bursts.
    const glm::vec3 velocity = length > 0.0f ? direction / length * speed : glm::vec3(0.0f);
    _DoFire(velocity);
}

void FireworkEmitterController::FireWithTargetPosition(const glm::vec3& targetPos) {
    // With no burst to time the flight by, the aim cannot be met: launch as usual.
    if (fireworks.empty() || fireworks.front().fireTime < kMinAimedFlightTime) {
        Fire();
        return;
    }
    const float ft = fireworks.front().fireTime;
    const float dx = engine::Random::Range(-5.0f, 5.0f);
    const float offset = engine::Random::Range(0.0f, 5.0f);
    engine::Transform* t = transform();
    const glm::vec3 own = t->position();
    // Only x follows the target, within 5 units either side; height and depth stay the launcher's
    // own.
    const glm::vec3 launchPoint = ClampXInViewport({targetPos.x + dx, own.y, own.z}, offset);
    t->SetPosition(launchPoint);
    // Any pull would bend the path off the target. With target (0, 10, 0), launch point (2, 0, 0)
    // and a 2 second flight, the velocity is (-1, 5, 0).
    gravity = 0.0f;
    // Straight at the target, arriving exactly when burst 0 fires.
    _DoFire((targetPos - launchPoint) / ft);
}

void FireworkEmitterController::FireWidhTargetVelocity(const glm::vec3& velocity) {
    gravity = 0.0f;
    _DoFire(velocity);
}

void FireworkEmitterController::_DoFire(const glm::vec3& velocity) {
    m_CurrentVelocity = velocity;
    m_IsFire = true;
    m_FireTime = engine::Time::time();
    SoundHelper::Shoot();
}

glm::vec3 FireworkEmitterController::ClampXInViewport(const glm::vec3& worldPos,
                                                      float offsetWhenClamp) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return worldPos;
    }
    glm::vec3 p = worldPos;
    const float vx = camera->WorldToViewportPoint(worldPos).x;
    if (vx <= 0.0f) {
        p.x += offsetWhenClamp;
    } else if (vx >= 1.0f) {
        p.x -= offsetWhenClamp;
    }
    return p;
}

float FireworkEmitterController::CalculateTotalDuration() const {
    float total = 0.0f;
    for (const FireworkEmitter& emitter : fireworks) {
        // Counts when the last burst starts, not how long its particles live; bursts that cannot
        // play are ignored.
        if (emitter.canPlay() && emitter.fireTime > total) {
            total = emitter.fireTime;
        }
    }
    if (trail && trail->endTime > total) {
        total = trail->endTime;
    }
    return total;
}

void FireworkEmitterController::SetData(const InformFire& data) {
    for (const FireworkEffectDetail& detail : data.FireList) {
        if (engine::ParticleSystem* node = GetParticleSystem(detail.NodeName)) {
            ParticleSystemHelper::SetParticleSystemData(*node, detail);
        }
    }
}

engine::ParticleSystem* FireworkEmitterController::GetParticleSystem(const std::string& nodeName) const {
    const auto it = m_ParticleSystemMap.find(nodeName);
    return it != m_ParticleSystemMap.end() ? it->second.Get() : nullptr;
}

void FireworkEmitterController::Update() {
    if (!m_IsFire) {
        return;
    }
    // Moving first means a burst due this frame spawns at the launcher's new position.
    Movement(static_cast<float>(engine::Time::deltaTime()));
    if (m_IsFire) {
        ExecuteFire();
        CheckFinish();
    }
}

void FireworkEmitterController::Movement(float deltaTime) {
    engine::Transform* t = transform();
    // The step uses the velocity from before this frame's gravity: at 20 up, gravity -9.8 and 0.1
    // s, it rises 2.0 and then slows to 19.02.
    t->SetPosition(t->position() + m_CurrentVelocity * deltaTime);
    m_CurrentVelocity.y += gravity * deltaTime;
}

void FireworkEmitterController::ExecuteFire() {
    const double passed = engine::Time::time() - m_FireTime;
    for (FireworkEmitter& emitter : fireworks) {
        emitter.Update(passed, *this);
    }
    if (trail) {
        trail->Update(passed);
    }
}

void FireworkEmitterController::CheckFinish() {
    bool anyAlive = false;
    // Starts true, so a launcher without playable bursts counts as fully emitted at its first
    // check.
    bool allEmitted = true;
    for (const FireworkEmitter& emitter : fireworks) {
        if (emitter.CheckAlive()) {
            anyAlive = true;
        }
        if (emitter.canPlay() && !emitter.HasEmitted()) {
            allEmitted = false;
        }
    }
    if (allEmitted) {
        m_IsAllEmitted = true;
    }
    if (anyAlive || (trail && trail->CheckAlive())) {
        return;
    }
    // Cleared first so that a further Update does nothing. Listeners are told before Destroy,
    // while the reference they receive is still valid.
    m_IsFire = false;
    onDestroyCallback.Raise(*this);
    engine::Destroy(gameObject());
}

void FireworkEmitterController::_OnEmitterEmit(FireworkEmitter& emitter, const glm::vec3& pos,
                                               const FireworkExplodeInfo& explodeInfo) {
    const std::shared_ptr<ShooterBase> owner = shooter.lock();
    auto& event = GameResponse::Firework::onFireworkExplode;
    // Later bursts and launchers without a living shooter stay silent, and the arguments are built
    // only when someone listens.
    if (owner == nullptr || !emitter.isFirst || !event.HasSubscribers()) {
        return;
    }
    FireworkExplodeArgs args;
    args.nameID = FireworkNames::BareName(owner->nameID);
    args.explodedNodeName = emitter.nodeName();
    args.worldPos = pos;
    args.explodeInfo = explodeInfo;
    // args lives on this stack frame, so a subscriber must copy what it wants to keep.
    event.Raise(this, &args);
}
