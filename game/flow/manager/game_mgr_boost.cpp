// The two speed boosts: 2x bought with an interstitial, 3x with a rewarded video, each counted down by
// its own Timer on the manager's object.

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "framework/log/debuger.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_clock.h"
#include "game/flow/manager/game_mgr.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/sdk_event_mgr.h"

namespace {

// The analytics code of the booster button's state.
std::string ActivityCode(ClickState state) {
    switch (state) {
        case ClickState::Normal:
            return "2";
        case ClickState::NoVideo:
            return "4";
        case ClickState::Boosting:
            return "3";
        case ClickState::NoInterstitialAD:
            return "0";
    }
    // Reached only by a value outside the four enumerators, which is reported with the same code
    // as NoInterstitialAD.
    return "0";
}

// std::to_chars writes the shortest text that reads back as the same float, independent of the
// locale: 60.0f gives "60" and 0.5f gives "0.5". It adds no terminator, so the string is built
// from the range up to end.
std::string FloatText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Stores the multiple as text in the save record; without a data manager or an archive the value
// is silently dropped.
void SetMuValue(std::string value) {
    if (DataMgr* data = DataMgr::Instance()) {
        if (Archive* archive = data->GetArchive()) {
            archive->MuValue = std::move(value);
        }
    }
}

// A timer that was never created, or has since been destroyed, counts as not running.
bool IsRunning(const engine::Handle<Timer>& timer) {
    const Timer* t = timer.Get();
    return t != nullptr && t->IsRunning();
}

}  // namespace

void GameMgr::OnBoosterClick(engine::Object* sender, const BoosterClickArgs* args) {
    (void)sender;
    if (args == nullptr) {
        return;
    }
    // The ad callbacks bring back only a bool, so the id and duration wait in these fields until
    // the result arrives. One pair serves both boosts: a later click replaces the id that an
    // already running countdown puts in its messages.
    mSpeedID = args->id;
    mDuration = args->duration;
    const engine::Handle<GameMgr> self(this);
    // A multiple of 3 asks for the rewarded video and 2 for the interstitial. Any other value
    // shows no ad, yet is still recorded and reported below.
    if (args->multiple == 3) {
        AdManager::WatchVideoAD(AppConst::AdRewardVideoKey, [self](bool watched) {
            if (GameMgr* game = self.Get()) {
                game->OnTripleCallBack(watched);
            }
        });
    } else if (args->multiple == 2) {
        AdManager::ShowInterstitialAD(AppConst::AdInterstitialBoostKey, AppConst::AdInterstitialBoostCD,
                                      AppConst::AdInterstitialBoostTimeCD, [self](bool shown) {
                                          if (GameMgr* game = self.Get()) {
                                              game->OnTwiceCallBack(shown);
                                          }
                                      });
    }
    SetMuValue(std::to_string(args->multiple));
    SDKParams params;
    params.Add(SDKAdBoostType::b_type, std::to_string(args->multiple))
        .Add(SDKAdBoostType::activity, ActivityCode(args->currentClickState))
        // Clamped like every other duration: a clock set back gives 0, not a negative time.
        .Add(SDKAdBoostType::on_time, DataMgr::CountTimeStep(EnterGameTime(), GameClock::NowTicks()));
    if (SDKEventMgr* events = SDKEventMgr::Instance()) {
        events->SendAdBoost(params);
    }
}

void GameMgr::OnTwiceCallBack(bool shown) {
    (void)shown;  // an interstitial that covered the game counts, whatever it reported
    // The timer must start before AnnounceRunningBoost, which judges by the running timers. If 3x
    // is already running, listeners hear 2 from the next line and then 3 again, so 3 stays in
    // force.
    TirggerTwiceSpeedTimer(mDuration);
    DataResponse::onSpeedState.Raise(SpeedStateMsg{mSpeedID, 2, true});
    AnnounceRunningBoost(2);
}

void GameMgr::OnTripleCallBack(bool watched) {
    if (!watched) {
        return;
    }
    // A running 2x is stopped and its end announced before 3x starts. The other way round, the 2x
    // end message would arrive after the 3x announcement.
    if (IsRunning(mTwiceSpeedTimer)) {
        mTwiceSpeedTimer->Stop(0);
        OnTwiceComplete();
    }
    TirggerTripleSpeedTimer(mDuration);
    // Nothing has to be announced again after this message, since 3 is the largest multiple
    // CurrentSpeedMultiple can return.
    DataResponse::onSpeedState.Raise(SpeedStateMsg{mSpeedID, 3, true});
    if (DataMgr* data = DataMgr::Instance()) {
        data->SetVideoCount(data->VideoCount() + 1);
    }
}

Timer* GameMgr::StartBoostTimer(engine::Handle<Timer>& slot, float time, void (GameMgr::*onTick)(float),
                                void (GameMgr::*onComplete)()) {
    // The timer is added on first use and then kept in the slot for later boosts. It is read again
    // below because adding the component may fail.
    if (slot.Get() == nullptr) {
        slot = gameObject()->AddComponent<Timer>();
    }
    Timer* timer = slot.Get();
    // A countdown in progress is neither restarted nor extended: with 20 seconds left, a new
    // request for 60 leaves 20.
    if (timer != nullptr && !timer->IsRunning()) {
        // The manager may go before its timer does: the callbacks reach it through a handle.
        const engine::Handle<GameMgr> self(this);
        timer->StartCountTime(
            time,
            [self, onTick](float remain) {
                if (GameMgr* game = self.Get()) {
                    (game->*onTick)(remain);
                }
            },
            [self, onComplete] {
                if (GameMgr* game = self.Get()) {
                    (game->*onComplete)();
                }
            },
            false, true);
    }
    return timer;
}

void GameMgr::TirggerTwiceSpeedTimer(float time) {
    const Timer* timer =
        StartBoostTimer(mTwiceSpeedTimer, time, &GameMgr::OnTwiceTick, &GameMgr::OnTwiceComplete);
    // Written after every start attempt, successful or not; when no timer could be added it shows
    // IsRunning=False.
    Debuger::LogError("TwiceSpeedTimer State: Time=", FloatText(time),
                      ", IsRunning=", timer != nullptr && timer->IsRunning() ? "True" : "False");
}

void GameMgr::TirggerTripleSpeedTimer(float time) {
    StartBoostTimer(mTripleSpeedTimer, time, &GameMgr::OnTripleTick, &GameMgr::OnTripleComplete);
}

void GameMgr::OnTwiceTick(float remain) {
    DataResponse::onSpeed.Raise(SpeedMsg{mSpeedID, 2, remain, false});
}

void GameMgr::OnTripleTick(float remain) {
    DataResponse::onSpeed.Raise(SpeedMsg{mSpeedID, 3, remain, false});
}

void GameMgr::OnTwiceComplete() {
    // A remaining time of 0 with the last field true marks the end; the ticks send that field as
    // false.
    DataResponse::onSpeed.Raise(SpeedMsg{mSpeedID, 2, 0.0f, true});
    // The stored multiple is cleared before the other boost is looked for. If 3x is still running,
    // AnnounceRunningBoost then writes "3"; in the opposite order the "0" would wipe that out.
    SetMuValue("0");
    AnnounceRunningBoost(1);
}

void GameMgr::OnTripleComplete() {
    DataResponse::onSpeed.Raise(SpeedMsg{mSpeedID, 3, 0.0f, true});
    SetMuValue("0");
    // This relies on the finished timer no longer reading as running when its end callback is
    // called. With 2x still counting, CurrentSpeedMultiple then gives 2, so listeners are told 2
    // and "2" is stored.
    AnnounceRunningBoost(1);
}

int GameMgr::CurrentSpeedMultiple() const {
    if (IsRunning(mTripleSpeedTimer)) {
        return 3;
    }
    return IsRunning(mTwiceSpeedTimer) ? 2 : 1;
}

void GameMgr::AnnounceRunningBoost(int announced) {
    // Listeners take the multiple of the last message. When the smaller boost starts while the larger
    // runs, or either ends while the other runs, the boost still in force is told again, so neither
    // undoes the other.
    const int multiple = CurrentSpeedMultiple();
    // With 2 announced while 3x runs, 3 differs from 2 and is sent. With 2 announced and only 2x
    // running, the values match and nothing is sent. After an end with no boost left the multiple
    // is 1, which is never announced here.
    if (multiple > 1 && multiple != announced) {
        DataResponse::onSpeedState.Raise(SpeedStateMsg{mSpeedID, multiple, true});
        SetMuValue(std::to_string(multiple));
    }
}

void GameMgr::OnShooterPause(engine::Object* sender, const ShooterPauseOrResumeArgs* args) {
    (void)sender;
    if (args == nullptr) {
        return;
    }
    // Both countdowns can be active together, so both are paused or resumed; a boost that was
    // never started has no timer and is skipped.
    for (Timer* timer : {mTwiceSpeedTimer.Get(), mTripleSpeedTimer.Get()}) {
        if (timer == nullptr) {
            continue;
        }
        if (args->isPauseState) {
            timer->Pause();
        } else {
            timer->Resume();
        }
    }
}
