/*
 * Checks seeded random numbers for repeatability, for bounds and for how bad arguments are
 * handled. Sequences are compared between generators with equal and different seeds, and bounds
 * are tested by drawing thousands of values. Bad requests are observed through a log sink, since
 * they still return a usable value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    engine::RandomGenerator a(42);
    engine::RandomGenerator b(42);
    engine::RandomGenerator c(43);
    std::vector<int> fromA;
    std::vector<int> fromB;
    std::vector<int> fromC;
    for (int i = 0; i < 32; ++i) {
        fromA.push_back(a.Range(0, 1000000));
        fromB.push_back(b.Range(0, 1000000));
        fromC.push_back(c.Range(0, 1000000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // The sequence of a seed is part of the replay format: it must never change.
    engine::RandomGenerator fixed(1);
    EXPECT_EQ(fixed.NextU64(), 0xb3f2af6d0fc710c5ull);

    engine::Random::Seed(7);
    const int first = engine::Random::Range(1, 100);
    // Seeding again restarts the shared generator, so the first draw after it must repeat.
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Range(1, 100), first);
}

TEST(Random, RangesStayInBoundsAndReachTheirEnds) {
    engine::RandomGenerator rng(3);
    struct IntCase {
        int lo, hi;
    };
    for (const IntCase c : {IntCase{1, 6}, IntCase{-3, 3}, IntCase{5, 5}, IntCase{1, 100}}) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = rng.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // With the bounds already asserted, the count proves that each value came up: -3..3 needs
        // 3 - (-3) + 1 = 7 distinct values. For 1..100, 4000 even draws give about 40 hits per
        // value.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
    }
    // This range holds 2^32 values, a count that fits neither int nor a 32-bit unsigned.
    const int full = rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)full;  // the widest range must not overflow (UBSan watches)

    float lowest = 10.0f;
    for (int i = 0; i < 4000; ++i) {
        const float v = rng.Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LT(v, 1.5f);
        lowest = std::min(lowest, v);
        const std::size_t index = rng.Index(3);
        ASSERT_LT(index, 3u);
    }
    // About 1% of even draws fall below 0.51, some 40 of the 4000, so a miss means the low end is
    // not reached.
    EXPECT_LT(lowest, 0.51f);
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, BadRangesAreLoggedAndRepaired) {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    engine::RandomGenerator rng(5);
    const int v = rng.Range(10, 1);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 10);
    EXPECT_EQ(rng.Index(0), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"CORE: random range [10, 1] is reversed; using it swapped",
                                               "CORE: random index asked for an empty range; using 0"}));
}

}  // namespace
