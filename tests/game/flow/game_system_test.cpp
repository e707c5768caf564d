/*
 * Checks how the game is paused and resumed, both by direct calls and when the application goes to
 * the background. The runtime is a member, so it exists before SetUp fetches the singleton and
 * starts counting its pause and resume signals. The cases then step time by hand and compare the
 * time scale, the signals and a running countdown.
 */
#include "game/flow/game_system.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "framework/app_flags/object_flags.h"
#include "game/flow/timer.h"

namespace {

class GameSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set to true first, so that the false found later must come from the system's own setup.
        ApplicationFlags::SetRunInBackground(true);
        system = GameSystem::Instance();
        system->onPauseGame.Add([this] { ++pauses; });
        system->onResumeGame.Add([this] { ++resumes; });
    }

    engine::Runtime runtime;
    GameSystem* system = nullptr;
    int pauses = 0;
    int resumes = 0;
};

TEST_F(GameSystemTest, InitKeepsItAcrossLoadsHiddenAndStopsRunningInTheBackground) {
    EXPECT_EQ(system->gameObject()->name(), "[GameSystem]");
    EXPECT_TRUE(system->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(IsHiddenInHierarchy(*system->gameObject()));
    EXPECT_FALSE(ApplicationFlags::RunInBackground());
    ApplicationFlags::SetRunInBackground(true);
    system->InitSystem();
    EXPECT_FALSE(ApplicationFlags::RunInBackground());
}

TEST_F(GameSystemTest, PauseAndResumeRaiseOncePerChange) {
    // Resuming a game that is not paused raises nothing, just as a second pause or resume does
    // below.
    system->ResumeGame();
    EXPECT_EQ(resumes, 0);
    system->PauseGame();
    system->PauseGame();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(system->IsPause());
    EXPECT_EQ(runtime.time().timeScale(), 0.0);
    system->ResumeGame();
    system->ResumeGame();
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(system->IsPause());
    EXPECT_EQ(runtime.time().timeScale(), 1.0);
}

TEST_F(GameSystemTest, TheAppGoingToTheBackgroundFreezesCountdowns) {
    Timer* timer = runtime.scene().CreateGameObject("boost")->AddComponent<Timer>();
    runtime.Step(0.25);
    int ended = 0;
    timer->StartCountTime(
        0.5f, nullptr, [&] { ++ended; }, false, true);
    runtime.SetApplicationPaused(true);
    EXPECT_EQ(pauses, 1);
    // These frames add up to 2.5 s, five times the countdown, yet none of it may be taken off.
    for (int i = 0; i < 10; ++i) {
        runtime.Step(0.25);
    }
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(timer->GetRemainTime(), 0.5f);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(resumes, 1);
    // 0.75 s cover the untouched 0.5 s, and the extra frame shows that the end is reported once.
    for (int i = 0; i < 3; ++i) {
        runtime.Step(0.25);
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(GameSystemTest, TimeScaleIsNeverNegativeAndFrameRateIsPassedOn) {
    struct Case {
        float requested;
        double expected;
    };
    // A negative scale becomes 0, while 2 and 0.5 pass through unchanged.
    for (const Case c : {Case{2.0f, 2.0}, Case{-1.0f, 0.0}, Case{0.5f, 0.5}}) {
        system->SetTimeScale(c.requested);
        EXPECT_EQ(runtime.time().timeScale(), c.expected);
    }
    system->SetFrameRate(45);
    EXPECT_EQ(runtime.time().targetFrameRate(), 45);
}

}  // namespace
