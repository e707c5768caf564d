#pragma once
// One live particle, as ParticleSystem::particles() shows it. Positions and velocities are in the
// system's simulation space (its transform's local space, or the world).
//
// Plain values and pure functions: any thread.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/gfx/color.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    // The particle's own velocity, units per second (velocity over lifetime comes on top).
    glm::vec3 velocity{0.0f};
    Color startColor{1.0f};
    float startSize = 1.0f;
    float rotation = 0.0f;       // degrees
    float startLifetime = 1.0f;  // seconds
    float age = 0.0f;            // seconds since emission
    // Fixed at emission; the per-particle random picks of the lifetime modules derive from it.
    std::uint32_t seed = 0;

    // Age over lifetime, 0 at emission, 1 at death.
    float NormalizedAge() const { return startLifetime > 0.0f ? age / startLifetime : 1.0f; }
};

}  // namespace engine
