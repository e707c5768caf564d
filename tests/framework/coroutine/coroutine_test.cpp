/*
 * Checks how coroutines are created, started, paused, stopped and reported, and when delayed
 * actions run. A test hands a routine to the controller, gets back an info object that controls
 * it, and then steps the runtime by hand, so every resume falls in a known frame. Most tests use a
 * routine that writes one number per frame, which makes the vector a record of the frames it was
 * driven in. The controller is reached through a static accessor, so a runtime must exist before
 * it is asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/routine/routine.h"
#include "framework/app_flags/object_flags.h"
#include "framework/coroutine/coroutine_controller.h"
#include "framework/coroutine/coroutine_info.h"

namespace {

// Seconds per frame; the expected frame numbers in the delay table are worked out from it.
constexpr double kFrame = 0.1;

// Writes one step per frame into `steps`, `count` times.
engine::Routine Counting(std::vector<int>& steps, int count) {
    // The first number is written before the first wait, so after a start and n frames there are n
    // + 1 entries, up to `count`. The vector is held by reference across the waits and must
    // outlive the frames that drive the routine.
    for (int i = 0; i < count; ++i) {
        steps.push_back(i);
        co_await engine::NextFrame{};
    }
}

class CoroutineTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(CoroutineTest, ControllerIsAHiddenPersistentSceneSingleton) {
    CoroutineController* controller = CoroutineController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->name(), "[CoroutineController]");
    EXPECT_TRUE(controller->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(IsHiddenInHierarchy(*controller->gameObject()));
}

TEST_F(CoroutineTest, DelayDoActionOnGameAndRealTime) {
    struct Case {
        float delay;
        bool realtime;
        double timeScale;
        int expectedFrame;  // the frame (1-based, frames of kFrame s) in which the action runs
    };
    // 0.25 s is passed in the third 0.1 s frame. At half speed a frame counts 0.05 s, so it takes
    // five. Real time ignores the scale, and a zero or negative delay runs in the first frame, not
    // inside the call.
    const Case cases[] = {
        {0.25f, false, 1.0, 3}, {0.25f, true, 1.0, 3},  {0.25f, true, 0.0, 3},
        {0.0f, false, 1.0, 1},  {-5.0f, false, 1.0, 1}, {0.25f, false, 0.5, 5},
    };
    for (const Case& c : cases) {
        // A runtime of its own for each case keeps time scale and pending delays apart. Only this
        // one is stepped, so the controller must belong to it.
        engine::Runtime local;
        local.time().SetTimeScale(c.timeScale);
        int ranIn = 0;
        int frame = 0;
        // `frame` is captured by reference, so the action records the frame in which it runs. A
        // result of 0 means it ran too early or not at all.
        CoroutineController::Instance()->DelayDoAction(c.delay, c.realtime, [&] { ranIn = frame; });
        for (frame = 1; frame <= 8; ++frame) {
            local.Step(kFrame);
        }
        EXPECT_EQ(ranIn, c.expectedFrame)
            << "delay " << c.delay << " realtime " << c.realtime << " scale " << c.timeScale;
    }
}

TEST_F(CoroutineTest, GameTimeDelayWaitsWhileTheGameIsPaused) {
    bool ran = false;
    CoroutineController::Instance()->DelayDoAction(0.1f, [&] { ran = true; });
    runtime.time().SetTimeScale(0.0);
    // Ten frames make 1 s of real time, ten times the delay, so only the stopped game time can be
    // holding the action back.
    for (int i = 0; i < 10; ++i) {
        runtime.Step(kFrame);
    }
    EXPECT_FALSE(ran);
    runtime.time().SetTimeScale(1.0);
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_TRUE(ran);
}

TEST_F(CoroutineTest, CreateCoroutineRefusesAnEmptyRoutineAndDoesNotStart) {
    // An empty routine gives null rather than an info with nothing to drive.
    EXPECT_EQ(CoroutineController::CreateCoroutine(engine::Routine{}), nullptr);
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 3));
    ASSERT_NE(info, nullptr);
    runtime.Step(kFrame);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(info->isRunning());
}

TEST_F(CoroutineTest, RunsToTheEndAndReportsOnce) {
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 3));
    int finished = 0;
    info->onFinished.Add([&] {
        ++finished;
        // The run already counts as over when the handlers are called.
        EXPECT_FALSE(info->isRunning());
    });
    EXPECT_TRUE(info->Start().IsRunning());
    EXPECT_TRUE(info->isRunning());
    // Start drives the routine up to its first wait at once, without a frame.
    EXPECT_EQ(steps, (std::vector<int>{0}));
    // The routine ends in the third frame; the two extra ones show that the end is not reported
    // again.
    for (int i = 0; i < 5; ++i) {
        runtime.Step(kFrame);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(info->isRunning());
}

TEST_F(CoroutineTest, PauseHoldsAndUnpauseGoesOn) {
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 5));
    info->Start();
    info->Pause();
    EXPECT_TRUE(info->isPaused());
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    // Just the 0 written by Start: the two paused frames add nothing.
    EXPECT_EQ(steps.size(), 1u);
    info->Unpause();
    runtime.Step(kFrame);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_TRUE(info->isRunning());
}

TEST_F(CoroutineTest, PausedBeforeStartHoldsTheFirstStep) {
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 2));
    info->Pause();
    info->Start();
    runtime.Step(kFrame);
    // Without the pause, Start alone would already have written the 0.
    EXPECT_TRUE(steps.empty());
    info->Unpause();
    runtime.Step(kFrame);
    EXPECT_EQ(steps, (std::vector<int>{0}));
}

TEST_F(CoroutineTest, StopEndsTheRunReportsItAndARestartDrivesNothing) {
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 10));
    int finished = 0;
    info->onFinished.Add([&] { ++finished; });
    const engine::RoutineHandle handle = info->Start();
    runtime.Step(kFrame);
    info->Stop();
    EXPECT_FALSE(info->isRunning());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(finished, 1);
    // The stopped routine is gone: starting again drives nothing, so it never has two drivers.
    EXPECT_FALSE(info->Start().IsRunning());
    EXPECT_FALSE(info->isRunning());
    for (int i = 0; i < 3; ++i) {
        runtime.Step(kFrame);
    }
    // 0 came from Start and 1 from the single frame before Stop; the frames after the restart add
    // nothing.
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineTest, StartWhileRunningGivesNoSecondRun) {
    std::vector<int> steps;
    auto info = CoroutineController::CreateCoroutine(Counting(steps, 3));
    EXPECT_TRUE(info->Start().IsRunning());
    // The refused start returns a handle that is not running, while the first run goes on
    // undisturbed.
    EXPECT_FALSE(info->Start().IsRunning());
    runtime.Step(kFrame);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
}

TEST_F(CoroutineTest, ControllerDestroyedEndsTheRunAndAnInfoDestroyedFirstIsNotCalled) {
    std::vector<int> steps;
    auto reported = CoroutineController::CreateCoroutine(Counting(steps, 10));
    auto dropped = CoroutineController::CreateCoroutine(Counting(steps, 10));
    int finished = 0;
    reported->onFinished.Add([&] { ++finished; });
    reported->Start();
    dropped->Start();
    dropped.reset();  // its routine goes on, unreported
    runtime.Step(kFrame);
    // Both routines write to the same vector: two entries from the starts and two from the frame,
    // so the one without an info was still driven.
    EXPECT_EQ(steps.size(), 4u);
    // Destroying the controller counts as an end of the run, so the remaining info must report it.
    engine::DestroyImmediate(CoroutineController::Instance()->gameObject());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(reported->isRunning());
}

}  // namespace
