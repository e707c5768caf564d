#pragma once
// FireworkEmitter: one burst of a launcher, a particle node of the launcher that is copied, played and
// given an explosion at `fireTime` seconds after launch. FireworkTrail: the launcher's optional trail
// node, switched on at `startTime` and off at `endTime`.
//
// Both are records inside FireworkEmitterController. Copying one (as copying the launcher does) copies
// the settings only: the copy starts not emitted, not first, without a spawned copy or a callback.
//
// Main thread only.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "game/flow/firework_explode_info.h"

class FireworkEmitterController;

// The axes a spin turns about.
enum class Space { Self = 0, World = 1 };

class FireworkEmitter {
public:
    using EmitCallback = std::function<void(FireworkEmitter&, const glm::vec3&, const FireworkExplodeInfo&)>;

    FireworkEmitter() = default;
    FireworkEmitter(const FireworkEmitter& other);
    FireworkEmitter& operator=(const FireworkEmitter& other);

    // The burst node: a descendant of the launcher, normally inactive in the template.
    engine::Handle<engine::ParticleSystem> target;
    // Seconds after launch at which the burst is spawned.
    float fireTime = 0.0f;
    // The burst copy spins by rotateSpeed (degrees per second per axis) about rotateSpace's axes.
    bool bRotate = false;
    glm::vec3 rotateSpeed{0.0f};
    Space rotateSpace = Space::Self;

    // Set by the launcher when it initialises; called at the end of Emit.
    EmitCallback onEmit;
    // The launcher's burst with the smallest fireTime (the earliest in the list on a tie).
    bool isFirst = false;

    // The target's name, or "" without a target.
    std::string nodeName() const;
    // A target exists and its object is not tagged "inactive".
    bool canPlay() const;
    bool HasEmitted() const { return m_HasEmitted; }
    // The spawned burst copy (null before Emit or once it is gone).
    engine::ParticleSystem* firedTarget() const { return m_FiredTarget.Get(); }

    // Spawns the burst once `passedTime` (seconds since launch) reaches fireTime, where the launcher
    // is now.
    void Update(double passedTime, FireworkEmitterController& emitterController);
    // Copies the target at `position` with the target's rotation, places the copy under the particle
    // holder, plays it with its children, starts its explosion, plays a burst sound and calls onEmit.
    void Emit(const glm::vec3& position, const FireworkExplodeInfo& explodeInfo);
    // Playable and either not spawned yet or its copy still exists and is alive (children included).
    bool CheckAlive() const;

private:
    bool m_HasEmitted = false;
    engine::Handle<engine::ParticleSystem> m_FiredTarget;
};

class FireworkTrail {
public:
    FireworkTrail() = default;
    FireworkTrail(const FireworkTrail& other);
    FireworkTrail& operator=(const FireworkTrail& other);

    engine::Handle<engine::GameObject> target;
    float startTime = 0.0f;  // seconds after launch
    float endTime = 0.0f;

    // Before it started: at startTime the target is activated and its particle systems played. After:
    // at endTime their emission stops and the trail is finished.
    void Update(double passedTime);
    bool CheckAlive() const { return !m_Finish; }

private:
    bool m_HasEmitted = false;
    bool m_Finish = false;
};
