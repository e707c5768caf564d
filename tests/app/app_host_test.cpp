/*
 * Drives RunApp headless with a tiny scene and checks how many frames it steps, how it ends and
 * what the script callback can see. Each test fills the fixture's AppOptions and passes a
 * GameSetup whose build adds a Recorder to the scene. Recorder reports through static members,
 * which SetUp points at the current fixture before a run, and the test compares them once RunApp
 * has returned.
 */
#include "app/app_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/event_source.h"
#include "tests/engine/storage/temp_data_folder.h"

namespace {

// Records what the app host does to the scene.
class Recorder : public engine::Component {
public:
    // Must point at a live vector before a Recorder is paused, resumed or destroyed, since those
    // callbacks write through it.
    static inline std::vector<std::string>* journal = nullptr;
    static inline int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
    void OnDestroy() override { journal->push_back("destroy"); }
};

class AppHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal = &journal;
        Recorder::updates = 0;
        options.headless = true;
        options.dataDir = dataFolder.Path().string();
        options.seed = 7;
    }

    GameSetup RecordingSetup() {
        GameSetup setup;
        setup.build = [](engine::Runtime&) {
            engine::GameObject::Create("recorder")->AddComponent<Recorder>();
        };
        return setup;
    }

    testing_support::TempDataFolder dataFolder;
    std::vector<std::string> journal;
    AppOptions options;
};

TEST_F(AppHostTest, HeadlessRunsTheGivenFramesAndLeavesThroughThePausePath) {
    options.frames = 300;
    EXPECT_EQ(RunApp(options, RecordingSetup()), 0);
    EXPECT_EQ(Recorder::updates, 300);  // built before the loop, so it starts and updates in frame 1
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "destroy"}));
}

TEST_F(AppHostTest, SecondsCountTheRuntimesTimeAtItsTargetFrameRate) {
    options.seconds = 2.0;
    GameSetup setup = RecordingSetup();
    int frames = 0;
    // Replaces the build from RecordingSetup so the rate is set before the first frame: 2.0 s at
    // 45 frames per second gives 90 frames, where 60 would give 120.
    setup.build = [&](engine::Runtime& runtime) {
        runtime.time().SetTargetFrameRate(45);
        engine::GameObject::Create("recorder")->AddComponent<Recorder>();
    };
    setup.script = [&](engine::Runtime&, engine::HeadlessEventSource&) { ++frames; };
    EXPECT_EQ(RunApp(options, setup), 0);
    EXPECT_EQ(frames, 90);
}

TEST_F(AppHostTest, ScriptedEventsReachInputAndAQuitEventEndsTheRun) {
    options.frames = 100;
    GameSetup setup = RecordingSetup();
    int framesSeen = 0;
    bool sawTouch = false;
    setup.script = [&](engine::Runtime& runtime, engine::HeadlessEventSource& source) {
        ++framesSeen;
        if (framesSeen == 2) {
            source.Inject(engine::PointerEvent{0, engine::PointerAction::Down, 100, 200});
        }
        // The touch injected during script call 2 is looked for one call later, once a frame has
        // passed.
        if (framesSeen == 3) {
            sawTouch = engine::Input::Of(runtime).touchCount() == 1;
        }
        // The quit goes in during call 5 and no sixth call may follow, although 100 frames were
        // asked for.
        if (framesSeen == 5) {
            source.Inject(engine::QuitEvent{});
        }
    };
    EXPECT_EQ(RunApp(options, setup), 0);
    EXPECT_TRUE(sawTouch);
    EXPECT_EQ(framesSeen, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "destroy"}));
}

TEST(HeadlessFrameSeconds, UsesTheTargetOrSixty) {
    EXPECT_DOUBLE_EQ(HeadlessFrameSeconds(45), 1.0 / 45);
    // Zero and negative targets both fall back to 60.
    EXPECT_DOUBLE_EQ(HeadlessFrameSeconds(-1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(HeadlessFrameSeconds(0), 1.0 / 60);
}

}  // namespace
