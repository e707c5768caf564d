/*
 * Expands a 64-bit seed into four state words and derives integer and float draws from one 64-bit
 * step. Integer draws may take several steps because of rejection, while a float takes exactly
 * one. Every step changes the state, so the number and order of calls decide what later callers
 * get.
 */
#include "engine/core/random.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // The mixing is one-to-one and its counter differs each time, so the four words are distinct.
    // That rules out the all-zero state, which NextU64 could never leave.
    for (auto& word : mState) {
        word = SplitMix(seed);
    }
}

std::uint64_t RandomGenerator::NextU64() {
    const std::uint64_t result = Rotl(mState[1] * 5, 7) * 9;
    const std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 45);
    return result;
}

// For a bound of 10 the limit is 2^64 - 6, a multiple of 10, and the six largest raw values are
// redrawn. A zero bound would divide by zero; both callers pass at least 1.
std::uint64_t RandomGenerator::Below(std::uint64_t bound) {
    // Draws in the last partial block of `bound` values would favour small results; they are redrawn.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t r = NextU64();
    while (r >= limit) {
        r = NextU64();
    }
    return r % bound;
}

int RandomGenerator::Range(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive) {
        LogLine(LogSeverity::Warning, "CORE: random range [" + std::to_string(minInclusive) + ", " +
                                          std::to_string(maxInclusive) + "] is reversed; using it swapped");
        std::swap(minInclusive, maxInclusive);
    }
    // Widening before subtracting keeps the full int range from overflowing. For [1, 100] the span
    // is 100 and Below yields 0 to 99.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) -
                                                          static_cast<std::int64_t>(minInclusive)) +
                               1;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float RandomGenerator::Value() {
    // A float holds the top 24 bits exactly, so the largest result is 16777215/16777216, still
    // below 1.
    return static_cast<float>(NextU64() >> 40) * 0x1.0p-24f;
}

float RandomGenerator::Range(float minInclusive, float maxExclusive) {
    const float value = minInclusive + (maxExclusive - minInclusive) * Value();
    // Rounding can land exactly on the excluded end; fold that case back to the start.
    return value == maxExclusive ? minInclusive : value;
}

std::size_t RandomGenerator::Index(std::size_t count) {
    if (count == 0) {
        LogLine(LogSeverity::Error, "CORE: random index asked for an empty range; using 0");
        return 0;
    }
    return static_cast<std::size_t>(Below(count));
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace engine
