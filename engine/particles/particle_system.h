#pragma once
// ParticleSystem: a component that emits, simulates and draws particles on the CPU.
//
//   auto* ps = node->AddComponent<engine::ParticleSystem>();
//   ps->main().startLifetime = engine::MinMaxCurve(1.0f, 1.6f);
//   ps->emission().rateOverTime = 0.0f;
//   ps->emission().SetBursts({{0.0f, 120.0f}});
//   ps->shape().shapeType = engine::ShapeType::Sphere;
//   ps->renderer().material = additiveSpark;
//   ps->Play();                         // this system and every system below it
//   if (!ps->IsAlive()) { ... }         // nothing left to show, here or below
//
// Playing: Play starts the start delay, then cycles of `main().duration` seconds with emission over
// time and bursts; a looping system repeats cycles, a non-looping one stops emitting after one and stops
// playing once its last particle has died. Stop ends emission at once and lets live particles finish
// their lives (StopEmittingAndClear also removes them). Pause freezes particles and emission; Play
// resumes. Clear removes live particles and keeps the play state. Every control call with
// `withChildren` acts on the systems of the whole subtree (through objects without one), each system on
// its own times.
//
// Contracts:
// - IsAlive: the system (and with children, any system below) has live particles or will still emit:
//   true from Play, through the start delay, until emission has ended and the last particle has died.
// - A node marked not playable (its object tagged kNotPlayableTag, see SetPlayable) does not play, and
//   neither does anything below it when it is played with children; its systems stay as they are.
// - Play has no effect on a system that is disabled or on an object that is not active in the
//   hierarchy. Disabling the component or deactivating the object stops the system and removes its
//   particles. While enabled and active, the runtime's ParticleWorld advances it once per frame.
// - Deterministic: every random pick comes from the system's own generator, seeded at each Play that
//   starts a stopped system (from engine::Random, or main().randomSeed).
// - Memory: the particle pool (and, with trails, the trail pool) is sized to maxParticles when the
//   system first needs it or when maxParticles changes; emission and simulation never allocate.
// - Copies (Instantiate) copy every setting and share the materials; a copy starts stopped and empty.
// - Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/gfx/mesh.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_modules.h"

namespace engine {

class DrawList;
class ParticleWorld;

enum class StopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

// The camera's axes in world space, which billboards face.
struct BillboardBasis {
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // From a camera's view matrix (world to view).
    static BillboardBasis FromView(const glm::mat4& view);
};

class ParticleSystem : public Component {
public:
    static constexpr bool kCopyable = true;
    // The tag that marks a node not playable, and the tag SetPlayable(true) gives back.
    static constexpr std::string_view kNotPlayableTag = "inactive";
    static constexpr std::string_view kPlayableTag = "Untagged";
    // Points each particle's trail keeps (spread over the trail's lifetime).
    static constexpr int kTrailPoints = 16;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    MainModule& main() { return mSettings.main; }
    const MainModule& main() const { return mSettings.main; }
    EmissionModule& emission() { return mSettings.emission; }
    const EmissionModule& emission() const { return mSettings.emission; }
    ShapeModule& shape() { return mSettings.shape; }
    const ShapeModule& shape() const { return mSettings.shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return mSettings.colorOverLifetime; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return mSettings.colorOverLifetime; }
    SizeOverLifetimeModule& sizeOverLifetime() { return mSettings.sizeOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return mSettings.sizeOverLifetime; }
    VelocityOverLifetimeModule& velocityOverLifetime() { return mSettings.velocityOverLifetime; }
    const VelocityOverLifetimeModule& velocityOverLifetime() const { return mSettings.velocityOverLifetime; }
    LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() { return mSettings.limitVelocity; }
    const LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() const {
        return mSettings.limitVelocity;
    }
    TrailModule& trails() { return mSettings.trails; }
    const TrailModule& trails() const { return mSettings.trails; }
    RendererModule& renderer() { return mSettings.renderer; }
    const RendererModule& renderer() const { return mSettings.renderer; }

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;
    // Emits `count` particles at once from the shape, whatever the play state (they then live out their
    // lives). Ignored on a disabled or inactive system.
    void Emit(int count);

    // Played and not stopped: from Play until Stop, or until a non-looping system's last particle died.
    bool isPlaying() const { return mPlaying; }
    bool isPaused() const { return mPaused; }
    // Will still emit (counts the start delay); false after Stop or the end of a non-looping cycle.
    bool isEmitting() const { return mEmitting; }
    bool isStopped() const { return !mPlaying && !mPaused; }
    int particleCount() const { return mCount; }
    // Seconds into the current cycle (0 during the start delay).
    double time() const { return mTime; }
    // Seconds of start delay still to run.
    double remainingStartDelay() const { return mDelayRemaining; }

    bool IsPlayable() const;
    // Tags the object kNotPlayableTag (false) or kPlayableTag (true).
    void SetPlayable(bool playable);

    // The live particles, in simulation space. Valid until the next Advance, Emit or Clear.
    std::span<const Particle> particles() const {
        return {mParticles.data(), static_cast<std::size_t>(mCount)};
    }
    // A simulation-space position in world space.
    glm::vec3 ToWorld(const glm::vec3& position) const;
    // A particle's current size and colour (start values times the lifetime modules).
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    // Trail points of a particle, newest first, in simulation space (the head, the particle itself, is
    // not included). Empty without a trail.
    int TrailPointCount(int particleIndex) const;
    glm::vec3 TrailPoint(int particleIndex, int pointIndex) const;

    // One step of `deltaTime` seconds of game time (simulationSpeed is applied here) under `gravity`
    // (world units per second squared). ParticleWorld calls it every frame; tests and tools may too.
    void Advance(float deltaTime, const glm::vec3& gravity);
    // Adds this system's particles (and trails) to `list` as camera-facing quads, one mesh draw for
    // the particles and one for the trails. The meshes belong to the system and stay valid until its
    // next AppendDraws or its destruction.
    void AppendDraws(DrawList& list, const BillboardBasis& basis);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleWorld;

    struct Settings {
        MainModule main;
        EmissionModule emission;
        ShapeModule shape;
        ColorOverLifetimeModule colorOverLifetime;
        SizeOverLifetimeModule sizeOverLifetime;
        VelocityOverLifetimeModule velocityOverLifetime;
        LimitVelocityOverLifetimeModule limitVelocity;
        TrailModule trails;
        RendererModule renderer;
    };
    struct BurstState {
        double nextTime = 0.0;
        int emitted = 0;
    };
    // One frame of the emitter's motion, for emission spread over the frame.
    struct EmitterFrame {
        glm::vec3 startPosition{0.0f};
        glm::vec3 endPosition{0.0f};
        glm::mat3 linear{1.0f};    // rotation and scale of the transform at the end of the frame
        glm::mat3 rotation{1.0f};  // rotation only
    };
    // What every particle's step needs, worked out once per step.
    struct StepContext {
        glm::vec3 gravity{0.0f};  // simulation space, already times gravityModifier
        glm::mat3 volToSimulation{1.0f};
        bool volConverts = false;
    };
    struct TrailState {
        float lifetime = 0.0f;  // 0: this particle has no trail
        float lastPointAge = 0.0f;
        std::uint16_t first = 0;
        std::uint16_t count = 0;
    };
    struct TrailSample {
        glm::vec3 position;
        float age;  // the particle's age when it was recorded
    };

    // Factors of one step of dt seconds.
    struct StepFactors {
        float dt = 0.0f;
        float dragFactor = 1.0f;  // velocity multiplier from drag
        float dampenKeep = 0.0f;  // share of the speed above the limit that is kept
    };

    bool CanRun() const;
    bool IsPlayableInHierarchy() const;
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void ClearSelf();

    // particle_simulation.cpp
    void EnsurePools();
    void EmitOverStep(double deltaTime, const EmitterFrame& frame, const StepContext& context);
    void EmitWindow(double t0, double t1, double frameStart, double deltaTime, const EmitterFrame& frame,
                    const StepContext& context);
    // Emits `count` particles at the same instant, `age` seconds before the end of the step.
    void EmitGroup(int count, double cycleTime, float age, float frameFraction, const EmitterFrame& frame,
                   const StepContext& context, bool spread);
    StepFactors Factors(float dt) const;
    void Integrate(Particle& p, const StepFactors& step, const StepContext& context) const;
    void RemoveAt(int index);
    EmitterFrame CurrentEmitterFrame() const;
    StepContext MakeStepContext(const glm::vec3& worldGravity) const;

    // particle_trails.cpp
    void StartTrail(int index, float lifetime);
    void RecordTrail(int index);

    // particle_draw.cpp
    void BuildParticleMesh(const BillboardBasis& basis, const glm::mat4& toWorld, bool local);
    void BuildTrailMesh(const BillboardBasis& basis, const glm::mat4& toWorld, bool local);

    Settings mSettings;

    // Runtime state: never copied.
    ParticleWorld* mWorld = nullptr;
    std::vector<Particle> mParticles;        // capacity-sized pool; the first mCount are live
    std::vector<TrailState> mTrails;         // per pool slot, when trails are on
    std::vector<TrailSample> mTrailSamples;  // kTrailPoints per pool slot
    int mCount = 0;
    int mCapacity = 0;
    RandomGenerator mRandom;
    double mTime = 0.0;
    double mDelayRemaining = 0.0;
    double mRateAccumulator = 0.0;
    std::array<BurstState, EmissionModule::kMaxBursts> mBursts{};
    glm::vec3 mLastEmitterPosition{0.0f};
    bool mHasLastPosition = false;
    bool mPlaying = false;
    bool mEmitting = false;
    bool mPaused = false;
    bool mCapWarned = false;
    Mesh mMesh;
    Mesh mTrailMesh;
};

}  // namespace engine
