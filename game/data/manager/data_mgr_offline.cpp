// Going to the background and coming back: the leave time, the offline check and its reward, the
// online time count; and what the data manager tells the native side (daily activity, banner).

#include <exception>
#include <string>
#include <utility>

#include "game/data/big_value.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_clock.h"
#include "game/flow/game_flow_state.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/sdk_event_mgr.h"
#include "game/sdk/sdk_manager.h"

namespace {

constexpr std::int64_t kTicksPerDay = std::int64_t{86400} * 10'000'000;
constexpr std::string_view kMailCollectionWindow = "Panel_MailCollection";

}  // namespace

// ---- Background and return ----

void DataMgr::OnApplicationPause(bool paused) {
    GameStateChange(paused);
}

void DataMgr::GameStateChange(bool pause) {
    if (!EnterGameFlag::IsSet() || mArchive == nullptr || pause == mGameStateFlag) {
        return;
    }
    const std::int64_t now = GameClock::NowTicks();
    if (pause) {
        // Count the time in the foreground up to now, then stop counting until the return.
        MoveOnlineCount(now);
    }
    mGameStateFlag = pause;
    DataResponse::onApplicationPauseBefore.Raise(pause);
    if (pause) {
        // A check still waiting for a video settles its absence now: left running it would pay again
        // on the next return, and the next leave time would lose this absence.
        if (mOffReturnCheck.IsRunning()) {
            mOffReturnCheck.Stop();
            OffReturnReal();
        }
        mArchive->LeaveTime = now;
        Save();
    } else {
        mOnlineCountedTo = now;
        OffReturn();
    }
    DataResponse::onApplicationPauseAfter.Raise(pause);
}

// ---- The offline check ----

void DataMgr::OffReturn() {
    if (!EnterGameFlag::IsSet() || !EconomyReady()) {
        return;
    }
    mOffReturnCheck.Stop();
    if (AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey)) {
        OffReturnReal();
        return;
    }
    mOffReturnCheck =
        engine::StartRoutine(*this, OffReturnWait(), engine::RoutineOptions().KeepWhileInactive());
}

engine::Routine DataMgr::OffReturnWait() {
    for (int check = 0; check < kOfflineVideoChecks; ++check) {
        co_await engine::WaitForSeconds{1.0};
        if (AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey)) {
            break;
        }
    }
    OffReturnReal();
}

void DataMgr::OffReturnReal() {
    if (!EconomyReady()) {
        return;
    }
    Archive& archive = *mArchive;
    const std::int64_t now = GameClock::NowTicks();
    mOffLineTime = static_cast<int>(archive.CountLeavelTime(now));
    OffLineEarningsMsg msg{archive.CountLavelEarnings(now), mOffLineTime, archive.OffLineEarningsTimesReal};
    archive.OffLineAllTime += mOffLineTime;
    // The absence is paid once: a later start without a pause (after a crash) must not pay it again,
    // nor the time played since.
    archive.LeaveTime = now;
    if (!DataResponse::onOffLineEarnings.HasSubscribers() || msg.OffLineEarnings == "0") {
        return;
    }
    if (msg.Seconds < kOfflineWindowSeconds) {
        AddAllGold(msg.OffLineEarnings);
        return;
    }
    // The window shows only the newest reward: one announced earlier and never collected is paid
    // plainly first, so no earned money is lost.
    if (!mUnpaidOffline.empty()) {
        Debuger::LogWarning("offline reward replaced before it was collected, paid plainly: ",
                            mUnpaidOffline);
        AddAllGold(std::exchange(mUnpaidOffline, std::string()));
    }
    mUnpaidOffline = msg.OffLineEarnings;
    GameFlowState::SetCurState(GameState::OffReturn);
    DataResponse::onOffLineEarnings.Raise(msg);
}

void DataMgr::OnOfflineEarningsCollect(engine::Object* sender, const OfflineEarningCollectArgs* args) {
    (void)sender;
    if (args == nullptr || !EconomyReady()) {
        return;
    }
    GameFlowState::SetCurState(GameState::Normal);
    mUnpaidOffline.clear();
    Archive& archive = *mArchive;
    std::string value = args->offLineEarnings;
    if (args->isVideoCollect) {
        try {
            value = BigValue(value) * BigValue(std::to_string(args->multiple));
        } catch (const std::exception& error) {
            Debuger::LogError("offline reward error: ", error.what());
            value = "0";
        }
        archive.OffLineEarningsTimesReal = 2;
        SetVideoCount(mVideoCount + 1);
    } else if (args->offlineTotalTime >= kOfflineOfferStepSeconds) {
        archive.OffLineEarningsTimesReal = std::min(archive.OffLineEarningsTimesReal + 1, kOfflineMaxOffer);
    }
    AddAllGold(value);
    if (IsCloudsOver) {
        IsCloudsOver = false;
        if (const auto& cloudOver = Hooks().cloudOver) {
            cloudOver();
        }
    }
    if (!mEnterSDKFlag) {
        return;
    }
    mEnterSDKFlag = false;
    const std::string coType = args->isVideoCollect ? std::to_string(args->multiple)
                               : AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey) ? "1"
                                                                                        : "0";
    SDKParams params;
    params.Add(SDKEnterType::off_time_once, mOffLineTime)
        .Add(SDKEnterType::co_type, coType)
        .Add(SDKEnterType::ad_ready,
             std::string(AdManager::CanShowInterstitialAD(AppConst::AdInterstitialOffLineKey) ? "yes" : "no"))
        .Add(SDKEnterType::from, std::string(SDKManager::Instance()->GetEnterType() != 0 ? "app" : "push"));
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        events->SendEnter(params);
    }
    if (DataResponse::onClickCollect.HasSubscribers()) {
        DataResponse::onClickCollect.Raise(CollectEarningsMsg{value, CollectEarningsType::OffLine});
    }
}

// ---- Windows ----

void DataMgr::OnWindowShow(std::string_view windowName) {
    if (windowName != kMailCollectionWindow || mArchive == nullptr) {
        return;
    }
    SDKParams params;
    params.Add(SDKSelc::clec_open, mArchive->PlayerLv);
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        events->SendSelc(params);
    }
}

void DataMgr::OnWindowHide(std::string_view windowName) {
    if (windowName != kMailCollectionWindow || mArchive == nullptr) {
        return;
    }
    mArchive->CleanLetterNew();
    mArchive->CleanPostCardNew();
    Save();
}

// ---- Native side ----

void DataMgr::OnSDKInit() {
    // A returning player's record is read only after the tables; until then its leave time is unknown.
    if (!GameFlags::IsNewer() && !mGameDataReady) {
        mActiveDayPending = true;
        return;
    }
    CheckActiveDay();
}

void DataMgr::CheckActiveDay() {
    mActiveDayPending = false;
    const std::int64_t leave = mArchive != nullptr ? mArchive->LeaveTime : 0;
    const bool otherDay = leave / kTicksPerDay != GameClock::NowTicks() / kTicksPerDay;
    if (GameFlags::IsNewer() || otherDay) {
        SDKManager::Instance()->SendProperty("activeDay", "1", SDKPropertyType::SetAddedProperty);
    }
}

void DataMgr::PlayBanner() {
    SDKManager* bridge = SDKManager::Instance();
    if (bridge->IsCanShowBanner()) {
        bridge->ShowOrHideBannerAD(true, SDKTargetLayout::ADPOS_BOTTOM);
    }
}
