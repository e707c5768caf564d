// The app's headless run of the game: the start-up spine reaches "Start Game!", and leaving saves the
// record through the pause path.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/app_host.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "framework/settings/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/game_flow_state.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/data/manager/data_fixture.h"
#include "tests/game/support/game_statics.h"

namespace {

using game_test::ResetGameStatics;

// The parameter chooses whether the run has the simulated native side. Statics outlive a test
// within the process, so they are reset both before and after each run.
class GameRunTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ResetGameStatics(); }
    void TearDown() override {
        // The fixture's members are destroyed after TearDown, so the reporter is off before the
        // data folder goes away.
        engine::DisableCrashReporter();
        ResetGameStatics();
    }
    data_test::TempDataFolder folder;
    testing_support::DebugerCapture log;
};

TEST_P(GameRunTest, AHeadlessRunStartsTheGameAndSavesWhenItEnds) {
    const bool simulatedNative = GetParam();
    AppOptions options;
    options.headless = true;
    options.seconds = 3.0;
    options.seed = 5;
    // The run writes into the fixture's folder, which is where the archive is read back below.
    options.dataDir = folder.Path().string();
    GameSetup setup;
    setup.build = [simulatedNative](engine::Runtime& runtime) {
        GameBootOptions game;
        game.assets = AssetRoot();
        game.simulatedNative = simulatedNative;
        game.lockstepLoading = true;
        BuildGameScene(runtime, game);
    };
    // The game's start step sets warnings only; this run reads every line.
    setup.script = [](engine::Runtime&, engine::HeadlessEventSource&) {
        // Set again on each script call, because a single call before the run would be overwritten
        // by the start step and "Start Game!" could go uncaptured.
        Debuger::SetDebugLevel(DebugLevel::LOG);
    };
    ASSERT_EQ(RunApp(options, setup), 0);

    EXPECT_EQ(log.Count("Start Game!"), 1);
    const std::string copy = SettingsStore::Get().GetString(AppConst::ArchiveKey);
    // Stops here on an empty record, since the LeaveTime search below would find nothing in it and
    // pass.
    ASSERT_FALSE(copy.empty());
    // Binary mode keeps the scrambled bytes free of newline translation.
    std::ifstream file(folder.ArchiveFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string text = std::move(bytes).str();
    std::vector<std::uint8_t> scrambled(text.begin(), text.end());
    // Works in place and turns the file's bytes back into plain text, which must equal the
    // settings copy exactly.
    ScrambleBytes(scrambled);
    EXPECT_EQ(std::string(scrambled.begin(), scrambled.end()), copy);
    // Left through the pause path: the leave time is recorded.
    EXPECT_EQ(copy.find("\"LeaveTime\":0,"), std::string::npos) << copy;
    // Checks both directions: the file must exist with the simulated side and must be absent
    // without it.
    EXPECT_EQ(std::filesystem::exists(folder.Path() / "native" / "analytics.jsonl"), simulatedNative);
}

INSTANTIATE_TEST_SUITE_P(NativeSides, GameRunTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Gives the two instances readable names in place of the default
                             // index suffixes.
                             return std::string(param.param ? "Simulated" : "NoNative");
                         });

}  // namespace
