// A boost bought from the main panel in the booted game on the desktop: the game manager, the data
// manager and the simulated native side as the app boots them, the real tables and layouts. A tap on
// the triple-speed booster plays the simulated rewarded video; when it has been watched the boost runs
// and the booster counts it down.

#include <gtest/gtest.h>

#include "game/boot/game_boot.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_flow_state.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/native_side.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/panel_game.h"
#include "tests/game/data/manager/data_fixture.h"
#include "tests/game/ui/panel_game_fixture.h"

namespace {

using panel_test::Deref;

class PanelGameBoost : public panel_test::PanelGameTest {
protected:
    void TearDown() override {
        runtime.reset();
        NativeSide::Install(nullptr);
        DataMgr::Hooks() = {};
        GameFlowState::Reset();
        GameFlags::SetNewer(false);
        EnterGameFlag::Set(false);
    }
    data_test::TempDataFolder folder;
};

TEST_F(PanelGameBoost, TheTripleBoosterPlaysTheSimulatedVideoAndThenBoosts) {
    GameLogicListener::InstallHooks();
    GameBootOptions options;
    options.assets = std::filesystem::path(FW_SOURCE_DIR) / "assets";
    options.lockstepLoading = true;
    SimulatedNativeConfig config;
    config.videoLoadSeconds = 0.5;
    config.videoPlaySeconds = 1.0;
    options.nativeConfig = config;
    BuildGameScene(*runtime, options);
    for (int i = 0; i < 600 && windows->GetWindow<Panel_Game>() == nullptr; ++i) {
        Step();
    }
    Panel_Game& panel = Deref(windows->GetWindow<Panel_Game>());
    Run(2.0);
    // A new player is led to the first unlock, whose mask holds back every other touch; this test is
    // about the boosters.
    windows->HideWindow<Panel_Guide>(false);

    DataResponse::onUnLockSpeed.Raise(nullptr);  // the speed-ups open (a role level does it in play)
    Run(2.0);
    BoosterItem& x3 = Deref(panel.Boosters().at(1).Get());
    ASSERT_EQ(x3.boostMultiple, 3);
    ASSERT_TRUE(AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey));
    Deref(panel.scrollRect.Get()).SetHorizontalNormalizedPosition(1.0f);
    Step();
    Tap(*Deref(x3.btnBooster.Get()).gameObject());
    EXPECT_TRUE(AdManager::IsInVideo());
    Run(2.0);  // the video plays, then the boost starts
    EXPECT_FALSE(AdManager::IsInVideo());
    EXPECT_EQ(panel.boostState(), Panel_Game::BoostState::_3);
    EXPECT_EQ(x3.CurrentState(), BoosterItem::State::Boosting);
    EXPECT_TRUE(Deref(x3.lb_timeCountdown.Get()).gameObject()->activeSelf());
}

}  // namespace
