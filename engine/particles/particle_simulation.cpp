// ParticleSystem: emission over time and bursts, and the motion of live particles.
//
// A step of dt seconds first moves and ages the particles that already live, then emits. Particles
// emitted during the step are placed at the instant they were due (emission over time at even steps of
// 1 / rate, bursts at their times) and then moved on to the end of the step, and a world-space system
// emits along the path its transform took during the frame, so a fast emitter leaves an even stream
// instead of clumps at each frame's position.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_random.h"
#include "engine/particles/particle_shape.h"
#include "engine/particles/particle_system.h"

namespace engine {
namespace {

constexpr double kMinDuration = 0.05;
constexpr double kMinRepeatInterval = 0.01;
// Absorbs the rounding of summed frame steps, so that a burst at 0.5 s fires in the frame that reaches
// 0.5 s and 60 frames of 1/60 s at 10 per second emit exactly 10.
constexpr double kTimeEpsilon = 1e-6;
// A step longer than this many cycles (a stall of many seconds) emits only the last ones.
constexpr int kMaxCyclesPerStep = 64;

int RoundCount(float value) {
    return value > 0.0f ? static_cast<int>(std::lround(value)) : 0;
}

}  // namespace

void ParticleSystem::EnsurePools() {
    const int asked = mSettings.main.maxParticles;
    const int wanted = std::clamp(asked, 0, kMaxParticlesLimit);
    if (wanted != asked && !mCapWarned) {
        mCapWarned = true;
        LogLine(LogSeverity::Warning, "PARTICLES: maxParticles " + std::to_string(asked) + " on '" + name() +
                                          "' is outside 0.." + std::to_string(kMaxParticlesLimit) +
                                          "; using " + std::to_string(wanted));
    }
    const bool trailsOn = mSettings.trails.enabled;
    const auto capacity = static_cast<std::size_t>(wanted);
    if (wanted != mCapacity) {
        mCount = std::min(mCount, wanted);
        mParticles.resize(capacity);
        mParticles.shrink_to_fit();
        mCapacity = wanted;
    }
    if (trailsOn && mTrails.size() != capacity) {
        // Particles alive when trails come on (or the pool changes) start without one.
        mTrails.assign(capacity, TrailState{});
        mTrailSamples.assign(capacity * kTrailPoints, TrailSample{});
    } else if (!trailsOn && !mTrails.empty()) {
        std::vector<TrailState>().swap(mTrails);
        std::vector<TrailSample>().swap(mTrailSamples);
    }
}

ParticleSystem::EmitterFrame ParticleSystem::CurrentEmitterFrame() const {
    EmitterFrame frame;
    const Transform& t = *transform();
    const glm::mat4& m = t.localToWorldMatrix();
    frame.endPosition = glm::vec3(m[3]);
    frame.startPosition = mHasLastPosition ? mLastEmitterPosition : frame.endPosition;
    frame.linear = glm::mat3(m);
    frame.rotation = glm::mat3_cast(t.rotation());
    return frame;
}

ParticleSystem::StepContext ParticleSystem::MakeStepContext(const glm::vec3& worldGravity) const {
    StepContext context;
    const bool local = mSettings.main.simulationSpace == SimulationSpace::Local;
    const glm::vec3 gravity = worldGravity * mSettings.main.gravityModifier;
    const glm::mat3 linear(transform()->localToWorldMatrix());
    // A transform scaled to nothing has no local space to speak of; gravity and world-space extra
    // velocity then do nothing there.
    const bool invertible = std::abs(glm::determinant(linear)) > 1e-12f;
    const glm::mat3 toLocal = invertible ? glm::inverse(linear) : glm::mat3(0.0f);
    context.gravity = local ? toLocal * gravity : gravity;
    const VelocityOverLifetimeModule& vol = mSettings.velocityOverLifetime;
    const bool volLocal = vol.space == SimulationSpace::Local;
    if (vol.enabled && volLocal != local) {
        context.volConverts = true;
        context.volToSimulation = local ? toLocal : linear;
    }
    return context;
}

ParticleSystem::StepFactors ParticleSystem::Factors(float dt) const {
    StepFactors f;
    f.dt = dt;
    const LimitVelocityOverLifetimeModule& limit = mSettings.limitVelocity;
    if (limit.enabled) {
        f.dragFactor = limit.drag > 0.0f ? std::exp(-limit.drag * dt) : 1.0f;
        const float dampen = std::clamp(limit.dampen, 0.0f, 1.0f);
        f.dampenKeep = dampen >= 1.0f ? 0.0f : std::pow(1.0f - dampen, dt * 30.0f);
    }
    return f;
}

void ParticleSystem::Integrate(Particle& p, const StepFactors& step, const StepContext& context) const {
    const float dt = step.dt;
    const float t = p.NormalizedAge();
    glm::vec3 extra(0.0f);
    const VelocityOverLifetimeModule& vol = mSettings.velocityOverLifetime;
    if (vol.enabled) {
        extra = {vol.x.Evaluate(t, particle_random::Pick(p.seed, particle_random::kVelocityX)),
                 vol.y.Evaluate(t, particle_random::Pick(p.seed, particle_random::kVelocityY)),
                 vol.z.Evaluate(t, particle_random::Pick(p.seed, particle_random::kVelocityZ))};
        if (context.volConverts) {
            extra = context.volToSimulation * extra;
        }
    }
    // Exact for constant acceleration, so trajectories do not depend on the frame rate.
    p.position += (p.velocity + extra) * dt + context.gravity * (0.5f * dt * dt);
    p.velocity += context.gravity * dt;
    const LimitVelocityOverLifetimeModule& limit = mSettings.limitVelocity;
    if (limit.enabled) {
        p.velocity *= step.dragFactor;
        const float cap = std::max(
            0.0f, limit.limit.Evaluate(t, particle_random::Pick(p.seed, particle_random::kLimitVelocity)));
        const float speed = glm::length(p.velocity);
        if (speed > cap) {
            const float kept = cap + (speed - cap) * step.dampenKeep;
            p.velocity *= kept / speed;
        }
    }
    p.age += dt;
}

void ParticleSystem::RemoveAt(int index) {
    const int last = mCount - 1;
    if (index != last) {
        const auto to = static_cast<std::size_t>(index);
        const auto from = static_cast<std::size_t>(last);
        mParticles[to] = mParticles[from];
        if (!mTrails.empty()) {
            mTrails[to] = mTrails[from];
            std::copy_n(mTrailSamples.begin() + static_cast<std::ptrdiff_t>(from * kTrailPoints),
                        kTrailPoints, mTrailSamples.begin() + static_cast<std::ptrdiff_t>(to * kTrailPoints));
        }
    }
    mCount = last;
}

void ParticleSystem::Advance(float deltaTime, const glm::vec3& gravity) {
    if (mPaused || transform() == nullptr) {
        return;
    }
    if (!mEmitting && mCount == 0) {
        mPlaying = false;
        return;
    }
    const float dt = deltaTime * std::max(0.0f, mSettings.main.simulationSpeed);
    if (!(dt > 0.0f)) {
        return;  // time stands still (a time scale of 0): nothing moves, nothing is emitted
    }
    EnsurePools();
    const StepContext context = MakeStepContext(gravity);
    const StepFactors step = Factors(dt);
    const bool trailsOn = !mTrails.empty();
    for (int i = 0; i < mCount;) {
        Particle& p = mParticles[static_cast<std::size_t>(i)];
        Integrate(p, step, context);
        if (p.age >= p.startLifetime) {
            RemoveAt(i);
            continue;
        }
        if (trailsOn) {
            RecordTrail(i);
        }
        ++i;
    }
    if (mEmitting) {
        const EmitterFrame frame = CurrentEmitterFrame();
        EmitOverStep(dt, frame, context);
        mLastEmitterPosition = frame.endPosition;
        mHasLastPosition = true;
    }
    if (!mEmitting && mCount == 0) {
        mPlaying = false;
    }
}

void ParticleSystem::EmitOverStep(double deltaTime, const EmitterFrame& frame, const StepContext& context) {
    double remaining = deltaTime;
    double frameStart = 0.0;  // where in the step the current stretch of cycle time begins
    if (mDelayRemaining > 0.0) {
        const double used = std::min(mDelayRemaining, remaining);
        mDelayRemaining -= used;
        remaining -= used;
        frameStart += used;
        if (mDelayRemaining > kTimeEpsilon) {
            return;
        }
        mDelayRemaining = 0.0;
    }
    const double duration = std::max(kMinDuration, static_cast<double>(mSettings.main.duration));
    for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
        // The duration may have been shortened below the time already run in this cycle.
        const double t0 = std::min(mTime, duration);
        const double t1 = std::min(t0 + remaining, duration);
        EmitWindow(t0, t1, frameStart, deltaTime, frame, context);
        remaining -= t1 - t0;
        frameStart += t1 - t0;
        mTime = t1;
        if (t1 < duration - kTimeEpsilon) {
            return;
        }
        if (!mSettings.main.loop) {
            mTime = duration;
            mEmitting = false;
            return;
        }
        mTime = 0.0;
        mRateAccumulator = 0.0;
        for (int i = 0; i < mSettings.emission.burstCount(); ++i) {
            mBursts[static_cast<std::size_t>(i)] =
                BurstState{std::max(0.0, static_cast<double>(mSettings.emission.GetBurst(i).time)), 0};
        }
        if (remaining <= kTimeEpsilon) {
            return;
        }
    }
}

void ParticleSystem::EmitWindow(double t0, double t1, double frameStart, double deltaTime,
                                const EmitterFrame& frame, const StepContext& context) {
    const EmissionModule& emission = mSettings.emission;
    if (!emission.enabled) {
        return;
    }
    const double duration = std::max(kMinDuration, static_cast<double>(mSettings.main.duration));
    // Where an instant of cycle time lies in the step: its share of the step and the age it reaches by
    // the step's end.
    const auto place = [&](double cycleTime, float& fraction, float& age) {
        const double inStep = frameStart + (cycleTime - t0);
        fraction = deltaTime > 0.0 ? static_cast<float>(std::clamp(inStep / deltaTime, 0.0, 1.0)) : 1.0f;
        age = static_cast<float>(std::max(0.0, deltaTime - inStep));
    };
    float fraction = 1.0f;
    float age = 0.0f;

    const float rate = emission.rateOverTime.Evaluate(static_cast<float>(t0 / duration), mRandom.Value());
    if (rate > 0.0f && t1 > t0) {
        const double before = mRateAccumulator;
        mRateAccumulator += static_cast<double>(rate) * (t1 - t0);
        const auto due = static_cast<int>(std::floor(mRateAccumulator + kTimeEpsilon));
        mRateAccumulator -= due;
        for (int k = 0; k < due; ++k) {
            // Each particle is due on its own instant; only bursts spread over the arc.
            const double at = std::clamp(t0 + (k + 1 - before) / rate, t0, t1);
            place(at, fraction, age);
            EmitGroup(1, at, age, fraction, frame, context, false);
        }
    }

    for (int i = 0; i < emission.burstCount(); ++i) {
        const Burst burst = emission.GetBurst(i);
        BurstState& state = mBursts[static_cast<std::size_t>(i)];
        while ((burst.cycleCount <= 0 || state.emitted < burst.cycleCount) && state.nextTime < duration &&
               state.nextTime <= t1 + kTimeEpsilon) {
            const double at = std::max(state.nextTime, t0);
            int count = 0;
            if (burst.count.mode == CurveMode::TwoConstants) {
                const int low = RoundCount(std::min(burst.count.constantMin, burst.count.constantMax));
                const int high = RoundCount(std::max(burst.count.constantMin, burst.count.constantMax));
                count = mRandom.Range(low, high);
            } else {
                count = RoundCount(burst.count.Evaluate(static_cast<float>(at / duration), 1.0f));
            }
            const bool happens = burst.probability >= 1.0f || mRandom.Value() < burst.probability;
            if (happens && count > 0) {
                place(at, fraction, age);
                EmitGroup(count, at, age, fraction, frame, context, true);
            }
            ++state.emitted;
            state.nextTime += std::max(kMinRepeatInterval, static_cast<double>(burst.repeatInterval));
        }
    }
}

void ParticleSystem::EmitGroup(int count, double cycleTime, float age, float frameFraction,
                               const EmitterFrame& frame, const StepContext& context, bool spread) {
    const MainModule& main = mSettings.main;
    const TrailModule& trails = mSettings.trails;
    const bool world = main.simulationSpace == SimulationSpace::World;
    const bool trailsOn = !mTrails.empty();
    const double duration = std::max(kMinDuration, static_cast<double>(main.duration));
    const auto t = static_cast<float>(cycleTime / duration);
    const ShapeSampler sampler(mSettings.shape);
    const glm::vec3 origin = frame.startPosition + (frame.endPosition - frame.startPosition) * frameFraction;
    const StepFactors catchUp = Factors(age);
    for (int k = 0; k < count; ++k) {
        if (mCount >= mCapacity) {
            return;  // the cap: the rest of the emission is dropped
        }
        const ShapeSample shape = sampler.Sample(mRandom, k, spread ? count : 0);
        Particle p;
        const float lifetime = main.startLifetime.Evaluate(t, mRandom.Value());
        const float speed = main.startSpeed.Evaluate(t, mRandom.Value());
        p.startSize = main.startSize.Evaluate(t, mRandom.Value());
        p.rotation = main.startRotation.Evaluate(t, mRandom.Value());
        p.startColor = main.startColor.Evaluate(t, mRandom.Value());
        p.seed = static_cast<std::uint32_t>(mRandom.NextU64() >> 32);
        float trailLifetime = 0.0f;
        if (trailsOn) {
            const bool hasTrail = mRandom.Value() < trails.ratio;
            const float picked = trails.lifetime.Evaluate(t, mRandom.Value());
            trailLifetime = hasTrail ? std::max(0.0f, picked) : 0.0f;
        }
        if (!(lifetime > 0.0f) || age >= lifetime) {
            continue;  // would have died before the end of this step
        }
        p.startLifetime = lifetime;
        if (world) {
            p.position = origin + frame.linear * shape.position;
            p.velocity = frame.rotation * shape.direction * speed;
        } else {
            p.position = shape.position;
            p.velocity = shape.direction * speed;
        }
        const int index = mCount++;
        Particle& placed = mParticles[static_cast<std::size_t>(index)];
        placed = p;
        if (trailsOn) {
            StartTrail(index, trailLifetime);
        }
        if (age > 0.0f) {
            Integrate(placed, catchUp, context);
            if (trailsOn) {
                RecordTrail(index);
            }
        }
    }
}

}  // namespace engine
