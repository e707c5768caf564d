/*
 * Pins down how GameRandom turns whole-number draws into chances, lottery picks and ranges. A
 * scripted source stands in for the engine's generator, so a case can choose the draw right at a
 * boundary and also see which bounds were asked for. GameRandom::Shared is one object for the
 * whole program, so the fixture takes the script out again after a case. The last test goes
 * without the script and relies on seeding instead.
 */
#include "game/flow/game_random.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

// Answers the pushed draws in order and counts the draws made.
class Script final : public GameRandom::Source {
public:
    // The bounds are noted even when no value is left, in which case the minimum is the answer.
    // Values are not checked against the bounds.
    int Range(int min, int max) override {
        ranges.push_back({min, max});
        const int value = values.empty() ? min : values.front();
        if (!values.empty()) {
            values.pop_front();
        }
        return value;
    }
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;
};

class GameRandomTest : public ::testing::Test {
protected:
    void SetUp() override { GameRandom::Shared().SetSource(&script); }
    // The shared object holds a pointer to a member of this fixture, so it has to let go before
    // the fixture is destroyed.
    void TearDown() override { GameRandom::Shared().SetSource(nullptr); }
    GameRandom& random = GameRandom::Shared();
    Script script;
};

struct ProbCase {
    int percent;
    std::optional<int> scale;  // the draw's upper end; none: no draw at all
    int lastTrue;              // the highest draw that succeeds
};

// 10 -> 11 of 100, 35 -> 3501 of 10000 (the +1 bias); single precision makes 39 give 3900, not 3901.
// Nothing never succeeds; 100 and more always do, without a draw.
TEST_F(GameRandomTest, ProbJudgerFollowsItsThresholdTable) {
    const ProbCase cases[] = {{10, 100, 11},         {50, 100, 51},         {35, 10000, 3501},
                              {39, 10000, 3900},     {7, 10000, 701},       {99, 10000, 9901},
                              {0, std::nullopt, 0},  {-5, std::nullopt, 0}, {100, std::nullopt, 0},
                              {250, std::nullopt, 0}};
    for (const ProbCase& c : cases) {
        SCOPED_TRACE(c.percent);
        script.ranges.clear();
        if (!c.scale) {
            // Rows without a scale are decided by the percentage alone: 0 and -5 fail, 100 and 250
            // succeed.
            EXPECT_EQ(random.ProbJudger(c.percent), c.percent >= 100);
            EXPECT_TRUE(script.ranges.empty());
            continue;
        }
        // Tries the threshold from both sides: for 10 percent, a draw of 11 succeeds and 12 fails.
        script.values = {c.lastTrue, c.lastTrue + 1};
        EXPECT_TRUE(random.ProbJudger(c.percent));
        // The expected value would be true only if the limit reached the top of the scale. The
        // rows here stay below it, so the second draw has to fail.
        EXPECT_EQ(random.ProbJudger(c.percent), c.lastTrue + 1 > *c.scale);
        ASSERT_EQ(script.ranges.size(), 2u);
        EXPECT_EQ(script.ranges[0], (std::pair<int, int>{1, *c.scale}));
    }
}

struct LotteryCase {
    std::vector<int> weights;
    int draw;
    std::optional<int> picked;
};

// The first target wins up to and including its weight plus one: weight 50 covers the draws 1 to
// 51, and even weight 0 still wins on draw 1. Weights 30, 30 and 0 add up to 60, so a draw of 70
// picks nothing.
TEST_F(GameRandomTest, LotteryPicksByInclusiveIntervals) {
    const std::vector<int> targets3 = {10, 20, 30};
    const LotteryCase cases[] = {
        {{50, 50, 0}, 51, 10},           {{50, 50, 0}, 52, 20},   {{70, 30, 0}, 71, 10},
        {{70, 30, 0}, 72, 20},           {{0, 100, 0}, 1, 10},    {{0, 100, 0}, 2, 20},
        {{30, 30, 0}, 70, std::nullopt}, {{30, 30, 40}, 100, 30},
    };
    for (const LotteryCase& c : cases) {
        SCOPED_TRACE(c.draw);
        script.values = {c.draw};
        script.ranges.clear();
        EXPECT_EQ(random.Lottery<int>(targets3, c.weights), c.picked);
        // The draw runs from 1 to 100 whatever the weights add up to, and there is just one per
        // lottery.
        EXPECT_EQ(script.ranges, (std::vector<std::pair<int, int>>{{1, 100}}));
    }
}

TEST_F(GameRandomTest, LotteryWithoutTargetsOrWithMismatchedWeightsFails) {
    testing_support::DebugerCapture log;
    const std::vector<int> none;
    const std::vector<int> two = {1, 2};
    EXPECT_EQ(random.Lottery<int>(none, none), std::nullopt);
    EXPECT_EQ(random.Lottery<int>(none), std::nullopt);
    EXPECT_EQ(random.Lottery<int>(two, std::vector<int>{100}), std::nullopt);
    // These failures are found before anything is drawn, so they do not shift the random sequence.
    EXPECT_TRUE(script.ranges.empty());
    EXPECT_TRUE(log.Contains("lottery weights do not match the targets: 1 for 2"));
    // Without weights the draw is an index from 0 to 1, so 1 picks the second target, whose value
    // is 2.
    script.values = {1};
    EXPECT_EQ(random.Lottery<int>(two), 2);
    EXPECT_EQ(script.ranges.back(), (std::pair<int, int>{0, 1}));
}

TEST_F(GameRandomTest, RangesIncludeBothEnds) {
    // A float range is drawn in steps from 0 to 1 << 24, which stand for its lower and upper end.
    // The 3 is for the integer range, whose swapped ends are put in order and drawn as 2 to 4.
    script.values = {0, 1 << 24, 3};
    EXPECT_FLOAT_EQ(random.RangeFloat(0.85f, 1.11f), 0.85f);
    EXPECT_FLOAT_EQ(random.RangeFloat(0.85f, 1.11f), 1.11f);
    EXPECT_EQ(random.RangeInt(4, 2), 3);
    EXPECT_EQ(script.ranges.back(), (std::pair<int, int>{2, 4}));
}

// Without a script the draws come from engine::Random: the same seed gives the same answers.
TEST(GameRandom, DrawsRepeatForTheSameSeed) {
    std::vector<bool> first;
    std::vector<bool> second;
    for (std::vector<bool>* run : {&first, &second}) {
        // Seeding inside the loop puts the generator back to the same state before the second run.
        engine::Random::Seed(99);
        for (int i = 0; i < 50; ++i) {
            run->push_back(GameRandom::Shared().ProbJudger(35));
        }
    }
    EXPECT_EQ(first, second);
}

}  // namespace
