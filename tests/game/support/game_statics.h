#pragma once
// Test helper: puts the game's process-wide state back as a fresh process has it (the player flags,
// the entered-game flag, the flow state, the data manager's hooks, the app constants the game
// changes at run time and the native side's init result), so one test's game does not leak into the
// next. Main thread only; call it with no game running.

#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/game_flow_state.h"
#include "game/sdk/sdk_manager.h"

namespace game_test {

inline void ResetGameStatics() {
    GameFlags::SetNewer(false);
    GameFlags::SetLockAD(false);
    EnterGameFlag::Set(false);
    GameFlowState::Reset();
    DataMgr::Hooks() = {};
    AppConst::GameVerison = "alpha";
    AppConst::AdInterstitialBoostCD = 0;
    AppConst::AdInterstitialBoostTimeCD = 0;
    AppConst::AdInterstitialOffLineCD = 0;
    AppConst::AdInterstitialOffLineTimeCD = 60;
    SDKManager::SDKInitResult.clear();
}

}  // namespace game_test
