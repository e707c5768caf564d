#pragma once
// A small seeded random generator for the art tools (PCG32).
//
// The standard library's distributions differ between implementations, so the generators draw every
// random number through this class to get the same pictures on every machine for the same seed.

#include <cstdint>

namespace art {

class Rng {
public:
    explicit Rng(uint64_t seed) : mState(0), mInc((seed << 1u) | 1u) {
        NextU32();
        mState += seed ^ 0x853c49e6748fea9bull;
        NextU32();
    }

    uint32_t NextU32() {
        const uint64_t old = mState;
        mState = old * 6364136223846793005ull + mInc;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    float Next01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

    // Uniform integer in [lo, hi] (both included); hi must not be below lo.
    int RangeInt(int lo, int hi) {
        const auto span = static_cast<uint32_t>(hi - lo + 1);
        return lo + static_cast<int>(NextU32() % span);
    }

private:
    uint64_t mState;
    uint64_t mInc;
};

// Derives an independent seed for a named part of a picture, so adding a feature to one generator
// does not shift the random numbers of another.
constexpr uint64_t SubSeed(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// A stateless hash of integer coordinates to [0, 1), for per-pixel dither and sparkle.
inline float Hash01(uint32_t x, uint32_t y, uint32_t salt) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace art
