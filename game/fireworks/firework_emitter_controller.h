#pragma once
// FireworkEmitterController: a launcher. In the scene it is the template of one firework kind (named
// "emitter_" + the firework's name), from which the shooters fire copies; a fired copy flies under its
// own simple physics, spawns its bursts (FireworkEmitter) at their times, runs its trail, and removes
// itself once every burst is spent and the trail is done.
//
//   copy->Fire();                            // random angle and speed, under gravity
//   copy->FireWithTargetPosition(target);    // straight at target, arriving when burst 0 fires
//   copy->FireWidhTargetVelocity(velocity);  // straight along velocity, no gravity
//
// Units: world units, seconds, degrees. Times are the engine's scaled game time.
//
// Contracts:
// - Init runs once, when the component wakes (template and every copy): it maps every particle system
//   below the launcher by node name (a repeated name logs "ParticleSystem repeatName: ..." and the
//   first keeps it), binds the bursts' onEmit and marks the first burst.
// - Copying (Instantiate) copies the settings, including particle changes made on the template's
//   nodes; the runtime state (in flight, emitted, first burst, callbacks, shooter) starts fresh.
// - onFireworkExplode is raised once per launch, at the first burst, when the launcher has a shooter.
// - Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/fireworks/firework_emitter.h"
#include "game/fireworks/min_max_num.h"
#include "game/flow/firework_explode_info.h"

namespace engine {
class ParticleSystem;
}
struct InformFire;
class ShooterBase;

class FireworkEmitterController : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    // Aimed launches whose first burst comes sooner than this are made as random launches.
    static constexpr float kMinAimedFlightTime = 0.3f;

    FireworkEmitterController() = default;
    FireworkEmitterController(const FireworkEmitterController& other);

    // ---- Settings (scene data) ----
    // The player's launcher: its bursts carry isPlayerShoot.
    bool controlByPlayer = false;
    // Player shots: speed range interpolated by press progress, and the press time for full progress.
    MinMaxNum startSpeed_PlayerShoot{10.0f, 20.0f};
    float maxPressTime = 1.0f;
    // Random launches: angle (degrees, about the launcher's -forward from its up) and speed ranges.
    MinMaxNum startAngle{-5.0f, 5.0f};
    MinMaxNum startSpeed{18.0f, 22.0f};
    // Vertical acceleration, world units per s^2; aimed and velocity launches set it to 0.
    float gravity = -9.8f;
    std::vector<FireworkEmitter> fireworks;
    std::optional<FireworkTrail> trail;

    // The shooter that owns the template; copied onto each fired copy.
    std::weak_ptr<ShooterBase> shooter;
    // Raised once just before a finished copy destroys its object.
    engine::Event<FireworkEmitterController&> onDestroyCallback;

    // ---- Launching ----
    void Init();
    void Fire();
    void FireWithTargetPosition(const glm::vec3& targetPos);
    void FireWidhTargetVelocity(const glm::vec3& velocity);

    // ---- Effect data ----
    // Applies a level record's details to the nodes they name (unknown node names are skipped).
    void SetData(const InformFire& data);
    // The particle system of a node below the launcher, or null.
    engine::ParticleSystem* GetParticleSystem(const std::string& nodeName) const;

    // The point nudged by offsetWhenClamp towards the view when the main camera's viewport x of it is
    // <= 0 (or >= 1); once only, so it may stay outside. Unchanged without a main camera.
    glm::vec3 ClampXInViewport(const glm::vec3& worldPos, float offsetWhenClamp) const;
    // The largest fireTime of a playable burst, raised to the trail's endTime when there is a trail.
    float CalculateTotalDuration() const;
    FireworkExplodeInfo GetExplodeInfo() const { return FireworkExplodeInfo{controlByPlayer}; }

    bool isFire() const { return m_IsFire; }
    bool isAllEmitted() const { return m_IsAllEmitted; }
    const glm::vec3& currentVelocity() const { return m_CurrentVelocity; }

    // ---- Per-frame steps (Update runs them while in flight) ----
    void Movement(float deltaTime);
    void ExecuteFire();
    void CheckFinish();

protected:
    void Awake() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void _DoFire(const glm::vec3& velocity);
    void _OnEmitterEmit(FireworkEmitter& emitter, const glm::vec3& pos,
                        const FireworkExplodeInfo& explodeInfo);

    bool m_IsFire = false;
    double m_FireTime = 0.0;
    glm::vec3 m_CurrentVelocity{0.0f};
    bool m_IsAllEmitted = false;
    bool m_IsInit = false;
    std::unordered_map<std::string, engine::Handle<engine::ParticleSystem>> m_ParticleSystemMap;
};
