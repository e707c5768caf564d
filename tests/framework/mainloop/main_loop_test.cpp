/*
 * Checks the queue that lets any thread hand work to the main thread. Actions are added through a
 * static call, wait in order, and run when the next runtime step reaches the loop object. The
 * tests therefore follow one pattern: dispatch, step a frame, then look at what ran. The loop must
 * have been created and have had its starting frame first, which the fixture takes care of.
 */
#include "framework/mainloop/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "framework/app_flags/object_flags.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

using testing_support::DebugerCapture;

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::Init();
        runtime.Step(0.02);  // the loop starts: its first pass comes with the next frame
    }

    engine::Runtime runtime;
};

TEST_F(MainLoopTest, InitCreatesOneHiddenPersistentLoop) {
    MainLoop* loop = MainLoop::instance();
    ASSERT_NE(loop, nullptr);
    engine::GameObject* go = loop->gameObject();
    EXPECT_EQ(go->name(), "[MainLoop]");
    EXPECT_TRUE(IsHiddenInHierarchy(*go));
    EXPECT_TRUE(go->dontDestroyOnLoad());
    MainLoop::Init();
    // A second Init keeps the existing loop.
    EXPECT_EQ(MainLoop::instance(), loop);
    EXPECT_EQ(runtime.scene().FindObjectsOfType<MainLoop>().size(), 1u);
}

TEST_F(MainLoopTest, WorkerActionsRunOnTheMainThreadInTheNextFrameInOrder) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            // `i` is captured by value because it will have changed by the time the action runs.
            // The vectors need no lock, since the actions that write to them run on the main
            // thread.
            MainLoop::DispatchMainQueue([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first makes sure that all 50 actions are waiting, so an empty `order` shows that
    // none ran on the worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    runtime.Step(0.02);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], mainThread);
    }
    EXPECT_EQ(MainLoop::PendingCount(), 0u);
}

TEST_F(MainLoopTest, ManyThreadsAtOnceLoseNothing) {
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    // A plain int is enough: workers only queue the increments, and the steps on this thread carry
    // them out.
    int ran = 0;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                MainLoop::DispatchMainQueue([&] { ++ran; });
            }
            // Counted after a worker's last dispatch, so at 4 everything has been handed in.
            finished.fetch_add(1);
        });
    }
    // Frames run while the workers hand actions in.
    while (finished.load() < 4) {
        runtime.Step(0.001);
    }
    for (auto& w : workers) {
        w.join();
    }
    // Picks up actions that arrived after the last frame of the loop above had emptied the queue;
    // 4 * 250 = 1000.
    runtime.Step(0.001);
    EXPECT_EQ(ran, 1000);
}

TEST_F(MainLoopTest, AnActionHandedInDuringThePassRunsInThatPass) {
    std::vector<std::string> order;
    MainLoop::DispatchMainQueue([&] {
        order.push_back("first");
        MainLoop::instance()->Enqueue([&] { order.push_back("nested"); });
    });
    MainLoop::DispatchMainQueue([&] { order.push_back("second"); });
    runtime.Step(0.02);
    // The nested action joins the end of the queue, behind "second", but does not wait for another
    // frame.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "nested"}));
}

TEST_F(MainLoopTest, AThrowingActionIsLoggedAndTheQueueStillEmpties) {
    DebugerCapture log;
    int ran = 0;
    MainLoop::DispatchMainQueue([] { throw std::runtime_error("boom"); });
    MainLoop::DispatchMainQueue([&] { ++ran; });
    // An empty action must not stop the pass or keep the queue from emptying.
    MainLoop::DispatchMainQueue(nullptr);
    runtime.Step(0.02);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "MainLoop: an action threw: boom"));
    // Another frame shows that the throwing action was taken off the queue and is not tried again.
    runtime.Step(0.02);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(MainLoopTest, DestroyingTheLoopDropsWhatIsWaiting) {
    DebugerCapture log;
    bool ran = false;
    MainLoop::DispatchMainQueue([&] { ran = true; });
    engine::DestroyImmediate(MainLoop::instance()->gameObject());
    EXPECT_EQ(MainLoop::PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("1 actions waiting"));
    MainLoop::Init();
    // As in the fixture, the new loop starts in this frame and makes its first pass in the next,
    // so two are needed before the check means anything.
    runtime.Step(0.02);
    runtime.Step(0.02);
    EXPECT_FALSE(ran);
}

}  // namespace
