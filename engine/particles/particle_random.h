#pragma once
// Per-particle random picks of the lifetime modules, derived from the particle's seed so that a
// particle keeps the same pick for its whole life. Internal to engine/particles.
//
// One generator per system: main thread only.

#include <cstdint>

namespace engine::particle_random {

// What each pick is for, so that the picks of one particle are independent of each other.
enum Channel : std::uint32_t {
    kSizeOverLifetime = 1,
    kVelocityX,
    kVelocityY,
    kVelocityZ,
    kLimitVelocity,
    kTrailWidth,
};

// Uniform in [0, 1).
inline float Pick(std::uint32_t seed, Channel channel) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(channel) * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * 0x1.0p-24f;
}

}  // namespace engine::particle_random
