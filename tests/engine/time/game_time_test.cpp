/*
 * Drives the frame time by hand with chosen deltas, and the frame stepper with a manual clock, so
 * the checks need no real waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/clock.h"
#include "engine/time/game_time.h"

namespace {

TEST(GameTime, ScaledTimeFollowsTheScaleAndUnscaledDoesNot) {
    engine::GameTime time;
    EXPECT_EQ(time.frameCount(), 0);
    time.BeginFrame(0.5);
    time.SetTimeScale(2.0);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.5) << "a new scale applies from the next frame";
    time.BeginFrame(0.25);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), 0.25);
    time.SetTimeScale(0.0);
    time.BeginFrame(1.0);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.0);
    // Scaled time adds 0.5 + 0.5 + 0 = 1, while unscaled time adds 0.5 + 0.25 + 1 = 1.75.
    EXPECT_DOUBLE_EQ(time.time(), 1.0);
    EXPECT_DOUBLE_EQ(time.unscaledTime(), 1.75);
    EXPECT_EQ(time.frameCount(), 3);
}

TEST(GameTime, BadValuesBecomeSaneOnes) {
    engine::GameTime time;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double scale;
        double expected;
    };
    for (const Case c : {Case{-1.0, 0.0}, Case{nan, 0.0}, Case{0.5, 0.5}}) {
        time.SetTimeScale(c.scale);
        EXPECT_EQ(time.timeScale(), c.expected);
    }
    time.SetTimeScale(1.0);
    // Negative and NaN deltas add no time, but both still count as frames.
    time.BeginFrame(-3.0);
    time.BeginFrame(nan);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_EQ(time.frameCount(), 2);

    time.SetVSyncCount(9);
    EXPECT_EQ(time.vSyncCount(), 4);
    // Zero is turned into -1, while a positive rate such as 45 is kept.
    time.SetTargetFrameRate(0);
    EXPECT_EQ(time.targetFrameRate(), -1);
    time.SetTargetFrameRate(45);
    EXPECT_EQ(time.targetFrameRate(), 45);

    // The cap limits only the scaled delta; the unscaled one still reports all five seconds.
    time.SetMaximumDeltaTime(0.1);
    time.BeginFrame(5.0);
    EXPECT_DOUBLE_EQ(time.deltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), 5.0);
}

TEST(Clock, StepperMeasuresFramesFromAClock) {
    engine::ManualClock clock(10.0);
    engine::FrameStepper stepper(clock);
    // The first call only sets the starting point, so the clock's initial 10 seconds are not
    // reported.
    EXPECT_EQ(stepper.Next(), 0.0);
    clock.Advance(0.25);
    EXPECT_EQ(stepper.Next(), 0.25);
    // A clock that runs backwards gives a zero step, not a negative one.
    clock.Advance(-1.0);
    EXPECT_EQ(stepper.Next(), 0.0);

    engine::SteadyClock steady;
    const double a = steady.Now();
    EXPECT_GE(steady.Now(), a);
}

}  // namespace
