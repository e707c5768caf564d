#pragma once
// The settings of a particle system, grouped in modules as the effect data names them (main, emission,
// shape, colour and size over lifetime, velocity over lifetime, limit velocity, trails, renderer).
// Every field is a plain setting that may be changed at any time; a change applies from the next
// emission (start values) or the next frame (lifetime modules, renderer).
//
// Units: seconds, world units (a local-space system: units of its transform), degrees, particles.
// Shape conventions (in the system's local space): Cone and Hemisphere open along +Z, Circle lies in
// the XY plane, Edge runs along X and emits towards +Y, Box emits towards +Z. A 2-D effect seen down
// the Z axis therefore usually uses Sphere, Circle or Edge, or a Cone turned with `shape.rotation`.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/particles/gradient.h"
#include "engine/particles/min_max_curve.h"

namespace engine {

class Material;

enum class SimulationSpace : std::uint8_t {
    Local,  // particles move with the system's transform
    World,  // particles stay where they were emitted
};

struct MainModule {
    // Length of one emission cycle, seconds (at least 0.05).
    float duration = 5.0f;
    // Start a new cycle at the end of each one; otherwise emission ends after one cycle.
    bool loop = true;
    // Seconds from Play to the start of emission, picked at Play. The system counts as alive meanwhile.
    MinMaxCurve startDelay = 0.0f;
    // Start values of each particle, picked at its emission; the curve modes run over the cycle.
    MinMaxCurve startLifetime = 5.0f;  // seconds
    MinMaxCurve startSpeed = 5.0f;     // units per second along the shape's direction
    MinMaxCurve startSize = 1.0f;      // units, the billboard's edge
    MinMaxCurve startRotation = 0.0f;  // degrees, counter-clockwise as the camera sees it
    MinMaxGradient startColor = Color(1.0f);
    // Multiple of the particle world's gravity (ParticleWorld::gravity) acting on every particle.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Multiplies the frame step of this system (2 runs twice as fast).
    float simulationSpeed = 1.0f;
    // Run on unscaled time (keeps going while the game's time scale is 0).
    bool useUnscaledTime = false;
    // Play whenever the component becomes enabled on an active object.
    bool playOnAwake = true;
    // Live particles at most; emission beyond it is dropped. The pool is sized to it (at most
    // kMaxParticlesLimit).
    int maxParticles = 1000;
    // Draw a fresh seed from engine::Random at every Play; otherwise use randomSeed.
    bool autoRandomSeed = true;
    std::uint64_t randomSeed = 0;
};

inline constexpr int kMaxParticlesLimit = 100000;

struct Burst {
    // Seconds into the cycle of the first emission.
    float time = 0.0f;
    // Particles per emission: a constant, or a random whole number between two constants (inclusive).
    MinMaxCurve count = 30.0f;
    // Emissions of this burst per cycle; 0 repeats it until the cycle ends.
    int cycleCount = 1;
    // Seconds between the emissions of one burst (at least 0.01).
    float repeatInterval = 0.01f;
    // Chance 0..1 that each emission happens.
    float probability = 1.0f;
};

class EmissionModule {
public:
    static constexpr int kMaxBursts = 8;

    bool enabled = true;
    // Particles per second, over the cycle.
    MinMaxCurve rateOverTime = 10.0f;

    int burstCount() const { return mBurstCount; }
    // Keeps the first `count` bursts (0..kMaxBursts; outside is clamped, logged); bursts added at the
    // end are copies of the last one, or default bursts when there was none.
    void SetBurstCount(int count);
    void SetBursts(std::initializer_list<Burst> bursts);
    // Out of range: a default burst (logged) / ignored (logged).
    Burst GetBurst(int index) const;
    void SetBurst(int index, const Burst& burst);

private:
    std::array<Burst, kMaxBursts> mBursts{};
    int mBurstCount = 0;
};

enum class ShapeType : std::uint8_t { Sphere, Hemisphere, Cone, Circle, Edge, Box };

enum class ArcMode : std::uint8_t {
    Random,       // each particle at a random angle of the arc
    BurstSpread,  // the particles of one burst (or Emit call) spread evenly (rings, even shells)
};

struct ShapeModule {
    // Off: every particle starts at the origin moving along +Z.
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    // Share of the radius particles start in, from the outside: 0 the surface or rim, 1 the whole.
    float radiusThickness = 1.0f;
    // Cone: how far directions lean out from the axis at the rim, degrees (0..90).
    float angle = 25.0f;
    // Circle and Cone: the part of the full turn used, degrees, starting at +X.
    float arc = 360.0f;
    ArcMode arcMode = ArcMode::Random;
    // Placement of the shape in the system's local space: scale, then rotation (Euler degrees, Z then
    // X then Y), then position. The scale also scales directions.
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    // 0..1: blend directions towards straight out from the system's origin.
    float sphericalDirectionAmount = 0.0f;
    // 0..1: blend directions towards a random direction.
    float randomDirectionAmount = 0.0f;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    // Multiplies the start colour, over the particle's life.
    Gradient color;
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    // Multiplies the start size, over the particle's life.
    MinMaxCurve size = 1.0f;
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    // Extra velocity, units per second, over the particle's life (it moves particles without changing
    // their own velocity).
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.0f;
    SimulationSpace space = SimulationSpace::Local;
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    // Speed cap, units per second, over the particle's life.
    MinMaxCurve limit = 1.0f;
    // 0..1: share of the speed above the cap removed in 1/30 s (1 caps at once, 0 never).
    float dampen = 1.0f;
    // Per second: the velocity shrinks by the factor exp(-drag * seconds).
    float drag = 0.0f;
};

struct TrailModule {
    bool enabled = false;
    // Share 0..1 of the particles that leave a trail (picked at emission).
    float ratio = 1.0f;
    // Seconds each point of a trail lasts, picked per particle at emission.
    MinMaxCurve lifetime = 1.0f;
    // Width, units, from the head (0) to the tail (1) of the trail.
    MinMaxCurve widthOverTrail = 1.0f;
    // Multiply the width by the particle's current size.
    bool sizeAffectsWidth = true;
    // Multiply the trail colour by the particle's current colour.
    bool inheritParticleColor = true;
    // Colour from the head (0) to the tail (1).
    Gradient colorOverTrail;
};

enum class ParticleRenderMode : std::uint8_t {
    Billboard,  // a square facing the camera
    // Stretched along the velocity as the camera sees it (spark streaks): the texture's u runs from
    // the tail (0) to the head (1), v across.
    StretchedBillboard,
};

struct RendererModule {
    bool enabled = true;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    // Shared by reference (copies of the node draw with the same material objects). Nothing is drawn
    // without a material; trails need trailMaterial.
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> trailMaterial;
    // Stretched billboards: length = size * lengthScale + speed * velocityScale, width = size.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

}  // namespace engine
