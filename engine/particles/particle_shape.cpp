/*
 * Turns a shape's settings into start points and unit directions for new particles. Sample first
 * gets a raw point in the shape's own axes from SampleRaw, then applies scale, rotation and
 * position, and last bends the direction outward or at random. The helpers above the class code
 * keep random points uniform over an area or volume, or place the particles of a burst at even
 * steps. All randomness comes from the caller's generator, and the number of values drawn depends
 * on the settings.
 */
#include "engine/particles/particle_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kDegreesToRadians = 0.0174532925199f;
constexpr float kGoldenAngle = 2.39996322973f;  // radians between neighbours of a Fibonacci spiral

// Bands of equal height on a sphere have equal area, so a uniform z with a uniform angle covers
// the sphere evenly, without crowding at the poles.
glm::vec3 RandomUnit(RandomGenerator& random) {
    const float z = random.Value() * 2.0f - 1.0f;
    const float phi = random.Value() * kTwoPi;
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(phi), s * std::sin(phi), z};
}

// A point of a Fibonacci spiral: n points spread evenly over the sphere (or the +Z half of it).
glm::vec3 SpreadUnit(int index, int count, bool hemisphere) {
    // The half step keeps points off the poles: four points on a full sphere get z = 0.75, 0.25,
    // -0.25 and -0.75.
    const float f = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float z = hemisphere ? 1.0f - f : 1.0f - 2.0f * f;
    const float phi = static_cast<float>(index) * kGoldenAngle;
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(phi), s * std::sin(phi), z};
}

float Thickness(const ShapeModule& shape) {
    return std::clamp(shape.radiusThickness, 0.0f, 1.0f);
}

// Share of the radius for points spread evenly over the area of a ring of a disc.
float DiscFraction(RandomGenerator& random, float thickness) {
    const float inner = 1.0f - thickness;
    // Area grows with the square of the radius, so the pick is made between squares. A thickness
    // of 0.5 gives low = 0.25 and results from 0.5 to 1; a thickness of 0 gives the rim.
    const float low = inner * inner;
    return std::sqrt(low + (1.0f - low) * random.Value());
}

// Share of the radius for points spread evenly over the volume of a shell of a ball.
float BallFraction(RandomGenerator& random, float thickness) {
    const float inner = 1.0f - thickness;
    const float low = inner * inner * inner;
    return std::cbrt(low + (1.0f - low) * random.Value());
}

// A count of 0, which emission over time passes, means random placement even in BurstSpread mode.
bool Spreads(const ShapeModule& shape, int count) {
    return count > 0 && shape.arcMode == ArcMode::BurstSpread;
}

// Where along a span of [0, 1] the index-th of count evenly spread points lies. A closed loop (a
// full turn) leaves the last gap to the first point; an open span has points at both ends.
float SpreadFraction(int index, int count, bool closed) {
    if (closed) {
        return static_cast<float>(index) / static_cast<float>(count);
    }
    // Five points lie at 0, 0.25, 0.5, 0.75 and 1; a single one goes to the middle, which also
    // avoids a division by zero.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.5f;
}

float ArcAngle(const ShapeModule& shape, RandomGenerator& random, int index, int count) {
    const float arcDegrees = std::clamp(shape.arc, 0.0f, 360.0f);
    const float f =
        Spreads(shape, count) ? SpreadFraction(index, count, arcDegrees >= 360.0f) : random.Value();
    return arcDegrees * kDegreesToRadians * f;
}

glm::vec3 NormalizeOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

}  // namespace

// Keeps a reference, so the module must outlive the sampler. The rotation matrix is computed once
// here and does not follow later changes to the module.
ShapeSampler::ShapeSampler(const ShapeModule& shape) : mShape(shape) {
    mTransformed = shape.rotation != glm::vec3(0.0f);
    if (mTransformed) {
        mRotation = glm::mat3_cast(Transform::EulerToQuat(shape.rotation));
    }
}

ShapeSample ShapeSampler::SampleRaw(RandomGenerator& random, int index, int count) const {
    const ShapeModule& s = mShape;
    const float radius = std::max(0.0f, s.radius);
    ShapeSample out;
    switch (s.shapeType) {
        case ShapeType::Sphere:
        case ShapeType::Hemisphere: {
            const bool half = s.shapeType == ShapeType::Hemisphere;
            glm::vec3 dir = Spreads(s, count) ? SpreadUnit(index, count, half) : RandomUnit(random);
            if (half) {
                // Mirrors the lower half upwards, which keeps random directions uniform over the
                // half sphere.
                dir.z = std::abs(dir.z);
            }
            // Even spreading covers only the direction; the distance from the centre stays random
            // unless the thickness is 0.
            out.position = dir * (radius * BallFraction(random, Thickness(s)));
            out.direction = dir;
            break;
        }
        case ShapeType::Cone: {
            const float phi = ArcAngle(s, random, index, count);
            const float f = DiscFraction(random, Thickness(s));
            // The lean grows with the distance from the axis: with an angle of 25 degrees, a
            // particle halfway out leans 12.5 and one on the axis goes straight along +Z.
            const float lean = std::clamp(s.angle, 0.0f, 90.0f) * kDegreesToRadians * f;
            const float c = std::cos(phi);
            const float n = std::sin(phi);
            out.position = {radius * f * c, radius * f * n, 0.0f};
            out.direction = {std::sin(lean) * c, std::sin(lean) * n, std::cos(lean)};
            break;
        }
        case ShapeType::Circle: {
            const float phi = ArcAngle(s, random, index, count);
            const float f = DiscFraction(random, Thickness(s));
            const glm::vec3 outward{std::cos(phi), std::sin(phi), 0.0f};
            out.position = outward * (radius * f);
            out.direction = outward;
            break;
        }
        case ShapeType::Edge: {
            const float f = Spreads(s, count) ? SpreadFraction(index, count, false) : random.Value();
            out.position = {radius * (2.0f * f - 1.0f), 0.0f, 0.0f};
            out.direction = {0.0f, 1.0f, 0.0f};
            break;
        }
        case ShapeType::Box: {
            // A unit cube around the origin, sized by the shape's scale; the radius and burst
            // spreading have no effect here.
            const float x = random.Value() - 0.5f;
            const float y = random.Value() - 0.5f;
            const float z = random.Value() - 0.5f;
            out.position = {x, y, z};
            out.direction = {0.0f, 0.0f, 1.0f};
            break;
        }
    }
    return out;
}

ShapeSample ShapeSampler::Sample(RandomGenerator& random, int index, int count) const {
    const ShapeModule& s = mShape;
    if (!s.enabled) {
        return ShapeSample{};
    }
    ShapeSample out = SampleRaw(random, index, count);
    out.position *= s.scale;
    // An uneven scale tilts the direction and changes its length, so it is normalized again; if
    // the scale flattens it to nothing, the unscaled direction stays.
    out.direction = NormalizeOr(out.direction * s.scale, out.direction);
    if (mTransformed) {
        out.position = mRotation * out.position;
        out.direction = mRotation * out.direction;
    }
    out.position += s.position;
    if (s.sphericalDirectionAmount > 0.0f) {
        // Taken after the shape's position is added, so outward is measured from the system's
        // origin and not from the shape's centre.
        const glm::vec3 outward = NormalizeOr(out.position, out.direction);
        const float amount = std::min(1.0f, s.sphericalDirectionAmount);
        // Opposite directions blended by half cancel out; the outward direction then stands in, so
        // the result keeps unit length.
        out.direction = NormalizeOr(out.direction + (outward - out.direction) * amount, outward);
    }
    if (s.randomDirectionAmount > 0.0f) {
        const glm::vec3 any = RandomUnit(random);
        const float amount = std::min(1.0f, s.randomDirectionAmount);
        out.direction = NormalizeOr(out.direction + (any - out.direction) * amount, any);
    }
    return out;
}

}  // namespace engine
