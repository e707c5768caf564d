/*
 * Plays the desktop game frame by frame over the simulated native side and checks ads, log files
 * and removal from the game's end. A test calls the ad manager, a logger or the bridge, steps the
 * runtime where time must pass, then reads callbacks, the pause state or files. Start comes first
 * in each test, because it creates the runtime, side and bridge the rest relies on.
 */
#include "game/sdk/desktop/desktop_native_side.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/log/game_log.h"
#include "game/flow/data_response.h"
#include "game/flow/game_system.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"
#include "game/sdk/sdk_event_mgr.h"
#include "tests/game/sdk/desktop/desktop_fixture.h"

namespace {

using sdk_test::DesktopGame;

TEST_F(DesktopGame, ARewardedVideoPausesTheGameAndPaysOnceInEitherOrder) {
    for (const SimulatedAnswerOrder order :
         {SimulatedAnswerOrder::AfterResume, SimulatedAnswerOrder::BeforeResume}) {
        Start(order);
        ASSERT_TRUE(RunUntil([] { return AdManager::CanWatchVideoAD("rewardvideo"); }));
        std::vector<bool> results;
        AdManager::WatchVideoAD("rewardvideo", [&](bool watched) { results.push_back(watched); });

        runtime->Step(0.1);
        EXPECT_TRUE(runtime->applicationPaused());
        EXPECT_EQ(runtime->time().timeScale(), 0.0);  // the game's countdowns are frozen
        const double gameTime = runtime->time().time();
        // Waits for both facts, since the answer may arrive while the game is still paused or only
        // after it resumes. The 2 s video fits well within the 5 s limit.
        ASSERT_TRUE(RunUntil([&] { return !results.empty() && !runtime->applicationPaused(); }, 5.0));
        // One more frame gives a second payment the chance to show up in the results.
        runtime->Step(0.1);
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_FALSE(AdManager::IsInVideo());
        EXPECT_NEAR(runtime->time().time(), gameTime + 0.2, 0.25);  // real seconds passed, game time hardly
        EXPECT_EQ(runtime->time().timeScale(), 1.0);
        // Start replaces the runtime before the side, so the old side must go first. The
        // framework's own TearDown later finds both pointers empty.
        TearDown();
    }
}

TEST_F(DesktopGame, AnInterstitialFinishesWhenTheGameComesBack) {
    Start(SimulatedAnswerOrder::AfterResume);
    ASSERT_TRUE(RunUntil([] { return AdManager::CanShowInterstitialAD("interstitial_speedup"); }));
    std::vector<bool> results;
    AdManager::ShowInterstitialAD("interstitial_speedup", 0, 0,
                                  [&](bool shown) { results.push_back(shown); });
    runtime->Step(0.1);
    EXPECT_TRUE(runtime->applicationPaused());
    EXPECT_FALSE(AdManager::IsCheckingInterstitial());  // covered within its second
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 3.0));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(runtime->applicationPaused());
}

TEST_F(DesktopGame, AnalyticsAndGameLogLinesLandInTheDataFolder) {
    Start(SimulatedAnswerOrder::AfterResume);
    SDKEventMgr::Instance()->SendSelc(SDKParams{}.Add(SDKSelc::celc_check, 2));
    GameLog::Log("archive saved");
    std::ifstream analytics(folder.Path() / "native/analytics.jsonl");
    std::string line;
    // Only the first line is read, so no other event may precede this one. The side is still
    // running, so the line must reach the file without a shutdown.
    ASSERT_TRUE(std::getline(analytics, line));
    EXPECT_NE(line.find(R"("event":"letter_clec","params":{"celc_check":2})"), std::string::npos) << line;
    std::ifstream device(folder.Path() / "native/device.log");
    ASSERT_TRUE(std::getline(device, line));
    EXPECT_NE(line.find("archive saved"), std::string::npos) << line;
}

TEST_F(DesktopGame, TheSideLeavesWithItsObject) {
    Start(SimulatedAnswerOrder::AfterResume);
    EXPECT_EQ(NativeSide::Installed(), native->SharedSide());
    EXPECT_EQ(bridge->GetAppVersion(), engine::kAppVersion);
    // Only the side's owner goes; the runtime lives on for the step below.
    native.reset();
    EXPECT_EQ(NativeSide::Installed(), nullptr);
    runtime->Step(0.1);  // no tick of a side that is gone
}

}  // namespace
