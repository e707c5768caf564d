// The main panel's boosters over the desktop's simulated native side: the rewarded video loads after a
// while, which makes the triple-speed booster ready, and keeps it ready through a double-speed boost.

#include <gtest/gtest.h>

#include <vector>

#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/desktop_native_side.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_manager.h"
#include "game/ui/panel_game.h"
#include "tests/game/data/manager/data_fixture.h"
#include "tests/game/ui/panel_game_fixture.h"

namespace {

using panel_test::Deref;

// TearDown does its own work instead of calling the base one: the runtime goes first while the
// native side it was installed with still exists, then the native side, and last the process-wide
// registration is cleared so that it does not carry over into the next test.
class PanelGameAds : public panel_test::PanelGameTest {
protected:
    void SetUp() override {
        PanelGameTest::SetUp();
        SimulatedNativeConfig config;
        config.videoLoadSeconds = 0.5;
        config.interstitialLoadSeconds = 0.5;
        // Needs the runtime the base SetUp has just made, and comes before InitSDKManager so that
        // the SDK starts with a native side in place.
        native = DesktopNativeSide::Install(*runtime, config);
        Deref(SDKManager::Instance()).InitSDKManager();
    }
    void TearDown() override {
        runtime.reset();
        native.reset();
        NativeSide::Install(nullptr);
    }
    data_test::TempDataFolder folder;
    std::unique_ptr<DesktopNativeSide> native;
};

TEST_F(PanelGameAds, TheVideoBoosterIsReadyOnceAVideoLoadedAndStaysReadyThroughADoubleBoost) {
    GameStartMsg msg = panel_test::StartRecord();
    msg.IsOpenSpeedUp = true;
    Panel_Game& panel = Open(msg, false);
    BoosterItem& x2 = Deref(panel.Boosters().at(0).Get());
    BoosterItem& x3 = Deref(panel.Boosters().at(1).Get());
    // Two seconds leave ample room for the half-second loads and also cover the entry, which Open
    // was told not to wait for.
    Run(2.0);
    ASSERT_TRUE(AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey));
    Deref(AdManager::Instance()).CheckVideoStateNow(AppConst::AdRewardVideoKey);
    Deref(AdManager::Instance()).CheckInterstitialADStateNow(AppConst::AdInterstitialBoostKey);
    EXPECT_EQ(x3.CurrentState(), BoosterItem::State::Normal);

    // Raised directly, with the id of the double booster, so no ad has to be watched to start this
    // boost.
    DataResponse::onSpeedState.Raise(SpeedStateMsg{x2.id, 2, true});
    EXPECT_EQ(x2.CurrentState(), BoosterItem::State::Boosting);
    EXPECT_EQ(x3.CurrentState(), BoosterItem::State::Normal);
    // The triple booster can still be pressed during the double boost.
    std::vector<BoosterClickArgs> clicks;
    engine::Subscription s = GameResponse::UI::onBoosterClick.Subscribe(
        [&](engine::Object*, const BoosterClickArgs* args) { clicks.push_back(*args); });
    // Three shown cards put the first booster at 30 + 3 * 324 = 1002 on a 1080 wide screen, so the
    // row is scrolled to its end before the tap.
    Deref(panel.scrollRect.Get()).SetHorizontalNormalizedPosition(1.0f);
    Step();
    const glm::vec2 at = ScreenOf(*Deref(x3.btnBooster.Get()).gameObject());
    Feed(engine::PointerAction::Down, at);
    Step();
    Feed(engine::PointerAction::Up, at);
    Step();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, x3.id);
    EXPECT_EQ(clicks[0].multiple, 3);
    EXPECT_FLOAT_EQ(clicks[0].duration, static_cast<float>(x3.boosterDuration));
    EXPECT_EQ(clicks[0].currentClickState, ClickState::Normal);
}

}  // namespace
