// ParticleSystem: the points each particle's trail keeps.
//
// Every particle with a trail owns kTrailPoints slots of a ring. A point is recorded whenever the
// particle has aged by 1 / (kTrailPoints - 2) of the trail's lifetime since the last one, so the ring
// always spans the whole lifetime; points older than the lifetime are dropped, except the newest of
// them, which the mesh needs to end the trail exactly at its lifetime.
#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSystem::StartTrail(int index, float lifetime) {
    TrailState& state = mTrails[static_cast<std::size_t>(index)];
    state = TrailState{};
    if (lifetime <= 0.0f) {
        return;
    }
    state.lifetime = lifetime;
    const Particle& p = mParticles[static_cast<std::size_t>(index)];
    mTrailSamples[static_cast<std::size_t>(index) * kTrailPoints] = TrailSample{p.position, p.age};
    state.lastPointAge = p.age;
    state.count = 1;
}

void ParticleSystem::RecordTrail(int index) {
    TrailState& state = mTrails[static_cast<std::size_t>(index)];
    if (state.lifetime <= 0.0f) {
        return;
    }
    const Particle& p = mParticles[static_cast<std::size_t>(index)];
    TrailSample* ring = &mTrailSamples[static_cast<std::size_t>(index) * kTrailPoints];
    constexpr int kRing = kTrailPoints;
    if (p.age - state.lastPointAge >= state.lifetime / static_cast<float>(kRing - 2)) {
        const int slot = (state.first + state.count) % kRing;
        ring[slot] = TrailSample{p.position, p.age};
        state.lastPointAge = p.age;
        if (state.count == kRing) {
            state.first = static_cast<std::uint16_t>((state.first + 1) % kRing);
        } else {
            ++state.count;
        }
    }
    // Drop the oldest point while the one after it has expired too.
    while (state.count >= 2 && p.age - ring[(state.first + 1) % kRing].age >= state.lifetime) {
        state.first = static_cast<std::uint16_t>((state.first + 1) % kRing);
        --state.count;
    }
}

int ParticleSystem::TrailPointCount(int particleIndex) const {
    if (mTrails.empty() || particleIndex < 0 || particleIndex >= mCount) {
        return 0;
    }
    return mTrails[static_cast<std::size_t>(particleIndex)].count;
}

glm::vec3 ParticleSystem::TrailPoint(int particleIndex, int pointIndex) const {
    const int count = TrailPointCount(particleIndex);
    if (pointIndex < 0 || pointIndex >= count) {
        return glm::vec3(0.0f);
    }
    const TrailState& state = mTrails[static_cast<std::size_t>(particleIndex)];
    const int slot = (state.first + state.count - 1 - pointIndex) % kTrailPoints;
    return mTrailSamples[static_cast<std::size_t>(particleIndex) * kTrailPoints +
                         static_cast<std::size_t>(slot)]
        .position;
}

}  // namespace engine
