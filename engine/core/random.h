#pragma once
// Random numbers that repeat exactly for a given seed, on every platform.
//
//   engine::Random::Seed(42);                 // the app host seeds it (from --seed, or the clock)
//   int roll = engine::Random::Range(1, 100); // uniform in [1, 100]
//   float f = engine::Random::Range(0.5f, 1.5f);  // uniform in [0.5, 1.5)
//   std::size_t i = engine::Random::Index(list.size());  // uniform in [0, n)
//
// Random is the one process-wide generator that every draw of the game goes through, so a headless
// run with the same seed and inputs repeats exactly. RandomGenerator is the generator itself, for
// code (and tests) that want a private stream.
//
// Contracts:
// - The generator is xoshiro256** seeded through splitmix64; integer ranges use rejection, so every
//   value is equally likely; floats carry 24 random bits. The sequence for a seed never changes.
// - Range(int a, int b) includes both ends; a > b is treated as Range(b, a) (logged).
//   Range(float a, float b) returns values from a up to but excluding b (a when a == b).
//   Index(0) returns 0 (logged).
// - The default seed is fixed (kDefaultSeed), so an unseeded run is repeatable too.
// - Not thread-safe: draw on the main thread.

#include <cstddef>
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5EED5EED5EED5EEDull;

    explicit RandomGenerator(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    int Range(int minInclusive, int maxInclusive);
    float Range(float minInclusive, float maxExclusive);
    std::size_t Index(std::size_t count);
    // Uniform in [0, 1).
    float Value();

private:
    std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound), bound > 0

    std::uint64_t mState[4] = {};
};

class Random {
public:
    static void Seed(std::uint64_t seed) { Generator().Seed(seed); }
    static int Range(int minInclusive, int maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Range(float minInclusive, float maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static std::size_t Index(std::size_t count) { return Generator().Index(count); }
    static float Value() { return Generator().Value(); }
    static RandomGenerator& Generator();
};

}  // namespace engine
