#pragma once
// Start positions and directions from a ShapeModule, in the system's local space. Internal to
// engine/particles; the conventions of each shape are in particle_modules.h.
//
// Main thread only.

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/particles/particle_modules.h"

namespace engine {

class RandomGenerator;

struct ShapeSample {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class ShapeSampler {
public:
    // Reads the module once; sample many particles with it.
    explicit ShapeSampler(const ShapeModule& shape);

    // One start point. With spreadCount > 0 and ArcMode::BurstSpread, particle spreadIndex of
    // spreadCount is placed evenly instead of at random (around the arc of a Circle or Cone, along an
    // Edge, over the surface of a Sphere or Hemisphere).
    ShapeSample Sample(RandomGenerator& random, int spreadIndex = 0, int spreadCount = 0) const;

private:
    ShapeSample SampleRaw(RandomGenerator& random, int spreadIndex, int spreadCount) const;

    const ShapeModule& mShape;
    glm::mat3 mRotation{1.0f};
    bool mTransformed = false;
};

}  // namespace engine
