/*
 * Checks the multiplication of a big whole number by a float factor. Both entry points run on the
 * same cases: one returns an optional, the other a plain value with "-1" for failure. They must
 * agree on success and log the same line on failure.
 */
#include "game/data/game_ex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"

namespace {

class GameExTest : public ::testing::Test {
protected:
    // A new fixture object is made for every test, so no test sees the log lines of another.
    LogCapture log;
};

// The factor is first rounded to two decimals, then the product is cut toward zero. 0.004 becomes
// 0, so 100 gives 0; -1 times 0.5 is -0.5 and gives 0.
TEST_F(GameExTest, MultipliesByTheRoundedFactor) {
    struct Case {
        std::string value;
        float ft;
        std::string result;
    };
    const Case cases[] = {
        {"100", 0.35f, "35"},
        {"100", 0.004f, "0"},
        {"100", 1.0f, "100"},
        {"100", 2.0f, "200"},
        {"100", 1.33f, "133"},
        {"12345", 0.35f, "4320"},  // 4320.75 truncated
        {"10", 0.7f, "7"},
        {"0", 1.33f, "0"},
        {"99", 0.01f, "0"},
        {"0012", 1.004f, "12"},  // rounds to 1: the text unchanged
        // The factor is rounded as the float it is: 0.015f is just below 0.015, 0.025f just above 0.025.
        {"1000", 0.015f, "10"},
        {"1000", 0.025f, "30"},
        {"1000", 0.125f, "120"},  // an exact half goes to the even neighbour
        {"1" + std::string(30, '0'), 1.5f, "15" + std::string(29, '0')},
        {"-100", 0.35f, "-35"},
        {"-1", 0.5f, "0"},
        {"100", -0.35f, "-35"},
        // Whole factors beyond 2^23 use every digit of the float.
        {"5", 1e10f, "50000000000"},
        {"3", 1.5e20f, "450000009018394804224"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameEx::BigValueMultiplyDecimal(BigValue(c.value), c.ft), c.result)
            << c.value << " x " << c.ft;
        EXPECT_EQ(GameEx::TryBigValueMultiplyDecimal(BigValue(c.value), c.ft), c.result);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameExTest, FailureLogsAndIsDistinguishable) {
    struct Case {
        std::string value;
        float ft;
        std::string line;
    };
    const Case cases[] = {
        {"1-2", 0.35f, "BigValue count error: 0.35"},
        {"-", 2.0f, "BigValue count error: 2"},
        {"100", std::numeric_limits<float>::quiet_NaN(), "BigValue count error: NaN"},
        {"100", std::numeric_limits<float>::infinity(), "BigValue count error: Infinity"},
        {"100", -std::numeric_limits<float>::infinity(), "BigValue count error: -Infinity"},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so that the two lines expected below come from the two calls of
        // this case.
        log.Clear();
        EXPECT_EQ(GameEx::TryBigValueMultiplyDecimal(BigValue(c.value), c.ft), std::nullopt);
        // "-1" could also be a real product; just the optional form tells the two apart.
        EXPECT_EQ(GameEx::BigValueMultiplyDecimal(BigValue(c.value), c.ft), "-1");
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{c.line, c.line})) << c.value;
    }
}

}  // namespace
