/*
 * Builds one small rotation per frame and multiplies it into the transform.
 */
#include "game/fireworks/firework_particle_rotator.h"

#include "engine/core/transform.h"
#include "engine/time/game_time.h"

void FireworkParticleRotator::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    const glm::quat step = engine::Transform::EulerToQuat(rotateSpeed * dt);
    engine::Transform* t = transform();
    // Quaternion order matters: step on the right follows the object's own axes, on the left the
    // world's.
    if (rotateRelativeTo == Space::Self) {
        t->SetLocalRotation(t->localRotation() * step);
    } else {
        t->SetRotation(step * t->rotation());
    }
}
