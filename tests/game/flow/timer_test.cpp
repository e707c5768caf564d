/*
 * Steps a Timer through frames of a fixed length and checks its ticks, its end and the values it
 * reports. The fixture puts the timer on an object in a small runtime, Begin starts a countdown
 * that records into ticks and completions, and Frames moves time on. The tests cover both modes,
 * per frame and per whole second, as well as pausing, stopping, restarting and unusual targets.
 */
#include "game/flow/timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

constexpr double kFrame = 0.25;  // exact in binary, so the countdowns below come out exact

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder = runtime.scene().CreateGameObject("holder");
        timer = holder->AddComponent<Timer>();
        runtime.Step(kFrame);  // the timer starts; its per-frame steps follow
    }

    // Starts a countdown that records every tick and the end.
    void Begin(float target, bool frame, bool destroyed = false) {
        timer->StartCountTime(
            target, [this](float remain) { ticks.push_back(remain); }, [this] { ++completions; }, destroyed,
            frame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(kFrame);
        }
    }

    engine::Runtime runtime;
    engine::GameObject* holder = nullptr;
    Timer* timer = nullptr;
    std::vector<float> ticks;
    int completions = 0;
};

TEST_F(TimerTest, PerFrameModeTicksOncePerFrameWithTheValueBeforeTheStep) {
    Begin(1.0f, true);
    // Four frames use up 1.0 s, but each tick carries the value before its step, so 0 is not
    // reported and the end takes a fifth frame.
    Frames(4);
    EXPECT_EQ(ticks, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(timer->IsRunning());
    Frames(1);  // the first frame that finds 0 ends it
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(timer->IsComplete());
    EXPECT_EQ(ticks.size(), 4u);
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, WholeSecondModeStartedAtThreeReportsTwoOneZeroAndEndsWithTheZero) {
    Begin(3.0f, false);
    std::vector<int> completedAtTick;
    // Replaces the end callback given by Begin and notes how many ticks had come by then: 3 means
    // that the end follows the tick with 0.
    timer->TimeComplete = [&] { completedAtTick.push_back(static_cast<int>(ticks.size())); };
    Frames(3);
    EXPECT_TRUE(ticks.empty());  // 0.75 s so far
    // 3 + 9 = 12 frames of 0.25 s make the full 3 s.
    Frames(9);
    EXPECT_EQ(ticks, (std::vector<float>{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(completedAtTick, (std::vector<int>{3}));
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerTest, TimeScaleZeroFreezesWithoutEndingAndPauseHolds) {
    Begin(0.5f, true);
    runtime.time().SetTimeScale(0.0);
    Frames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), 0.5f);
    runtime.time().SetTimeScale(1.0);
    timer->Pause();
    const std::size_t before = ticks.size();
    Frames(5);
    EXPECT_EQ(ticks.size(), before);
    timer->Resume();
    // Two frames use up the 0.5 s and the third ends the countdown.
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, NotRunningReadsMinusOneAndZero) {
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), -1.0f);
    EXPECT_FLOAT_EQ(timer->GetRemainTimeRatio(), 0.0f);
    Begin(2.0f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), 1.5f);
    // 1.5 s left of 2.0 s gives 0.75.
    EXPECT_FLOAT_EQ(timer->GetRemainTimeRatio(), 0.75f);
    timer->Stop(0);
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), -1.0f);
    EXPECT_FLOAT_EQ(timer->GetRemainTimeRatio(), 0.0f);
    Frames(3);
    EXPECT_EQ(completions, 0);  // Stop calls nothing
}

TEST_F(TimerTest, AZeroTargetHasRatioZeroAndEndsOnItsFirstFrame) {
    Begin(0.0f, true);
    EXPECT_TRUE(timer->IsRunning());
    // The ratio must not become 0 / 0 here.
    EXPECT_FLOAT_EQ(timer->GetRemainTimeRatio(), 0.0f);
    Frames(1);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, NegativeTargetRunsPracticallyForeverAndARunningTimerIgnoresAStart) {
    Begin(-1.0f, true);
    EXPECT_EQ(timer->GetRemainTime(), std::numeric_limits<float>::max());
    // A step of 0.25 is far below the precision of a float this large, so the value stays exactly
    // at the maximum.
    Frames(10);
    timer->StartCountTime(1.0f, nullptr, nullptr, false, true);
    EXPECT_EQ(timer->GetRemainTime(), std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(timer->GetRemainTimeRatio(), 1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerTest, AFinishedTimerStartsAgainAndKeepsItsCallbacksWhenNoneAreGiven) {
    Begin(0.25f, true);
    Frames(2);
    ASSERT_EQ(completions, 1);
    // Null callbacks leave the earlier ones in place, so both counts go on from the first run.
    timer->StartCountTime(0.25f, nullptr, nullptr, false, true);
    Frames(2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(ticks, (std::vector<float>{0.25f, 0.25f}));
}

TEST_F(TimerTest, DestroyedOptionRemovesTheObjectAtTheEndAndStartKeepsItAcrossLoads) {
    EXPECT_TRUE(holder->dontDestroyOnLoad());
    // The handle reads null once the object is destroyed, while the plain holder pointer would
    // dangle.
    const engine::Handle<engine::GameObject> handle = holder;
    Begin(0.25f, true, /*destroyed=*/true);
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
