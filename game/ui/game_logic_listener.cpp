/*
 * Routes game events to the shooters, clouds and windows, and keeps the start record and the
 * latest letter for others to read. OnInit subscribes the handlers, brings up the managers and
 * fills the hooks that other modules call; OnDestroy undoes the subscriptions and hooks. The start
 * record comes first: OnInitGameDataSuc stores it and sets up the shooters, and OnStartGame later
 * reads it to begin shooting. Window show and hide events run beside this and add or remove
 * pausers by name.
 */
#include "game/ui/game_logic_listener.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/routine/routine_scheduler.h"
#include "framework/sound/sound_manager.h"
#include "framework/touch/touch_detector.h"
#include "framework/window/ui_manager.h"
#include "framework/window/ui_window_context_data.h"
#include "game/clouds/cloud_auto_destroy_all.h"
#include "game/clouds/cloud_spawner.h"
#include "game/data/manager/data_mgr.h"
#include "game/fireworks/shooter_manager.h"
#include "game/flow/data_response.h"
#include "game/flow/game_helper.h"
#include "game/sdk/ad_manager.h"
#include "game/ui/game_windows.h"
#include "game/ui/message_tips.h"

namespace {

// The window's class name: the shooter manager's key for it as a pauser.
std::string PauserName(const BaseWindow& window) {
    // The name is worked out afresh on show and on hide, so it must depend on the window's type
    // alone; a name that changed in between would leave the first pauser in place and the shooters
    // paused.
    if (dynamic_cast<const Panel_Mail*>(&window) != nullptr) {
        return "Panel_Mail";
    }
    if (dynamic_cast<const Panel_PickLetter*>(&window) != nullptr) {
        return "Panel_PickLetter";
    }
    if (dynamic_cast<const Panel_PollLetter*>(&window) != nullptr) {
        return "Panel_PollLetter";
    }
    if (dynamic_cast<const Panel_PostCard*>(&window) != nullptr) {
        return "Panel_PostCard";
    }
    if (dynamic_cast<const Panel_OfflineReward*>(&window) != nullptr) {
        return "Panel_OfflineReward";
    }
    if (dynamic_cast<const Panel_MailCollection*>(&window) != nullptr) {
        return "Panel_MailCollection";
    }
    // Another letter panel: its own kind of pauser.
    return "BaseLetterPanel";
}

}  // namespace

void GameLogicListener::InstallHooks() {
    DataMgrHooks& hooks = DataMgr::Hooks();
    // The capture is evaluated before the assignment, so `previous` holds the earlier hook.
    // Reading hooks.initGameLogic inside the body instead would find this same lambda and recurse
    // without end.
    hooks.initGameLogic = [previous = hooks.initGameLogic] {
        GameLogicListener::Instance();
        if (previous) {
            previous();
        }
    };
}

std::string GameLogicListener::CollectTextKey(CollectEarningsType type) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // collect type. LvUp, and a value outside the enum, reach the level-up text below.
    switch (type) {
        case CollectEarningsType::OffLine:
            return "You received from Offline Benefits";
        case CollectEarningsType::Letter:
        case CollectEarningsType::PostCard:
        case CollectEarningsType::PollLetter:
            return "You received from the letter";
        case CollectEarningsType::LvUp:
            break;
    }
    return "You received when you level up";
}

float GameLogicListener::CollectDelay(CollectEarningsType type) {
    // PollLetter shares its text with the other letters but not their wait: it takes the default
    // 0, as OffLine and LvUp do, and so its window shows at once.
    switch (type) {
        case CollectEarningsType::Letter:
            return kLetterCollectDelay;
        case CollectEarningsType::PostCard:
            return kPostCardCollectDelay;
        default:
            return 0.0f;
    }
}

UIWindowData GameLogicListener::CollectWindowData(const CollectEarningsMsg& msg) {
    auto data = std::make_shared<UIWindowContextData>();
    // Both entries are looked up by plain string, so a change of spelling here must be matched
    // where the window reads them; the compiler cannot catch a mismatch.
    data->SetItem("content", CollectTextKey(msg.CollectType));
    data->SetItem("earning", msg.EarningsValue);
    return data;
}

bool GameLogicListener::IsPausingWindow(const BaseWindow& window) {
    // The first test also matches classes derived from BaseLetterPanel, so a new letter panel
    // pauses the shooters without a change here. The other two windows are named one by one, as a
    // further pausing window of another base would have to be.
    return dynamic_cast<const BaseLetterPanel*>(&window) != nullptr ||
           dynamic_cast<const Panel_OfflineReward*>(&window) != nullptr ||
           dynamic_cast<const Panel_MailCollection*>(&window) != nullptr;
}

void GameLogicListener::OnInit() {
    using Self = GameLogicListener;
    // The returned subscriptions are kept together because each is bound to this object; OnDestroy
    // clears the list to end them all.
    m_DataSubscriptions.push_back(DataResponse::onInitGameDataSuc.Subscribe(this, &Self::OnInitGameDataSuc));
    m_DataSubscriptions.push_back(DataResponse::onStartGame.Subscribe(this, &Self::OnStartGame));
    m_DataSubscriptions.push_back(DataResponse::onLvUpComplete.Subscribe(this, &Self::OnLvUpComplete));
    m_DataSubscriptions.push_back(DataResponse::onLockComplete.Subscribe(this, &Self::OnLockComplete));
    m_DataSubscriptions.push_back(DataResponse::onOffLineEarnings.Subscribe(this, &Self::OnOffLineEarnings));
    m_DataSubscriptions.push_back(DataResponse::onSpeedState.Subscribe(this, &Self::OnSpeedState));
    m_DataSubscriptions.push_back(DataResponse::onSpeed.Subscribe(this, &Self::OnSpeed));
    m_DataSubscriptions.push_back(DataResponse::onLotteryLetter.Subscribe(this, &Self::OnLotteryLetter));
    m_DataSubscriptions.push_back(
        DataResponse::onTriggerCloudShow.Subscribe(this, &Self::OnTriggerCloudShow));
    m_DataSubscriptions.push_back(DataResponse::onClickCollect.Subscribe(this, &Self::OnClickCollect));
    m_DataSubscriptions.push_back(DataResponse::onTriggerCommend.Subscribe(this, &Self::OnTriggerCommend));
    m_DataSubscriptions.push_back(DataResponse::onFaoritesShow.Subscribe(this, &Self::OnFaoritesShow));

    // These calls are made for their effect of bringing the managers into being; only the window
    // manager's pointer is used afterwards.
    TouchDetector::CreateMain();
    UIManager* windows = UIManager::Instance();
    SoundManager::Instance();
    AdManager::Instance();
    CloudSpawner::Instance();

    if (windows != nullptr) {
        m_WindowShow = windows->onWindowShowImmediate.Subscribe(this, &Self::OnWindowShow);
        m_WindowHide = windows->onWindowHideImmediate.Subscribe(this, &Self::OnWindowHide);
    }

    // The framework cannot see the game's helpers, so the connection is made here.
    GameHelper::Hooks().applySoundSetting = &SoundManager::ApplySoundSetting;
    // Asks only for an existing data manager, so a level query never creates one. Without a
    // manager or an archive the level reads as 0.
    CloudSpawner::Hooks().playerLevel = [] {
        DataMgr* data = DataMgr::InstanceNotAutoCreate();
        const Archive* archive = data != nullptr ? data->GetArchive() : nullptr;
        return archive != nullptr ? archive->PlayerLv : 0;
    };
    // IsGuideShown() returns a reference to a stored function, which is why it can be assigned.
    // With no window manager the answer is false.
    CloudAutoDestroyAll::IsGuideShown() = [] {
        const UIManager* manager = UIManager::InstanceNotAutoCreate();
        return manager != nullptr && manager->IsWindowShown<Panel_Guide>();
    };
    // Comes after applySoundSetting is filled, so that the refresh has a sound manager function to
    // reach.
    GameHelper::RefreshSoundSetting();

    gameObject()->SetDontDestroyOnLoad();
}

void GameLogicListener::OnDestroy() {
    SceneSingleton<GameLogicListener>::OnDestroy();
    m_DataSubscriptions.clear();
    m_WindowShow.Unsubscribe();
    m_WindowHide.Unsubscribe();
    // The hooks live outside this object and would outlast it, so they are emptied here; code that
    // calls them has to allow for an empty function.
    GameHelper::Hooks().applySoundSetting = nullptr;
    CloudSpawner::Hooks().playerLevel = nullptr;
    CloudAutoDestroyAll::IsGuideShown() = nullptr;
}

void GameLogicListener::OnInitGameDataSuc(const GameStartMsg& msg) {
    // Stored before any window is shown, so that gameStartData() already answers while the windows
    // below are being opened.
    m_GameStartData = msg;
    // Instance() is used here, while the other handlers take only a shooter manager that already
    // exists.
    ShooterManager* shooters = ShooterManager::Instance();
    if (shooters != nullptr) {
        // The shooters are built before the level records are pushed, as those records are meant
        // for them.
        shooters->InitShooters(msg);
        for (const InformFire& data : msg.FireList) {
            shooters->PushNewData(data);
        }
    }
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    // std::any holds its own copy of the record, and a reader must cast to exactly GameStartMsg to
    // get it back.
    windows->ShowWindow<Panel_Game>(std::make_shared<UIWindowContextData>("", std::any(msg)));
    windows->ShowWindow<Panel_NumEff>();
    windows->PreLoadWindow<Panel_PollLetter>();
    windows->PreLoadWindow<Panel_PostCard>();
    windows->PreLoadWindow<Panel_Mail>();
    windows->PreLoadWindow<Panel_PickLetter>();
    windows->PreLoadWindow<Panel_MailCollection>();
}

void GameLogicListener::OnStartGame() {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // An empty record means the start event came before the game data, and then nothing is
    // started.
    if (shooters == nullptr || !m_GameStartData) {
        return;
    }
    for (const FireworkMsg& firework : m_GameStartData->AllFireworks) {
        // Fireworks still locked are passed over here; OnLockComplete starts each one when its
        // unlock succeeds.
        if (firework.IsUnLock) {
            shooters->StartShoot(firework.FireworkName);
        }
    }
}

void GameLogicListener::OnLvUpComplete(const InformFire& msg) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    if (msg.IsSuc && shooters != nullptr) {
        shooters->PushNewData(msg);
    }
}

void GameLogicListener::OnLockComplete(const UnLockMsg& msg) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    if (msg.IsSuc && shooters != nullptr) {
        shooters->StartShoot(msg.FireName);
    }
}

void GameLogicListener::OnOffLineEarnings(const OffLineEarningsMsg& msg) {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    auto data = std::make_shared<UIWindowContextData>("", std::any(msg));
    if (windows->IsWindowShown<Panel_OfflineReward>()) {
        windows->ResetWindow<Panel_OfflineReward>(std::move(data));
    } else {
        // The routine takes the data by value, so it lives in the coroutine's own frame after this
        // handler has returned and its local pointer is gone.
        engine::StartRoutine(*this, ShowOfflineRewardAfterDelay(std::move(data)));
    }
}

engine::Routine GameLogicListener::ShowOfflineRewardAfterDelay(UIWindowData data) {
    co_await engine::WaitForSeconds{kOfflineRewardDelay};
    // Fetched again after the wait, since a pointer taken before it could be out of date. For
    // offers at 0.0 and 0.3 s, the first opens the window at 0.5 and the second resets it at 0.8,
    // or opens it anew if it was closed by then.
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        co_return;
    }
    // A second offer that came within the delay finds the window opened by the first: showing again
    // would be ignored and this offer lost, so the open window takes it.
    if (windows->IsWindowShown<Panel_OfflineReward>()) {
        windows->ResetWindow<Panel_OfflineReward>(std::move(data));
    } else {
        windows->ShowWindow<Panel_OfflineReward>(std::move(data));
    }
}

void GameLogicListener::OnSpeedState(const SpeedStateMsg& msg) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    if (msg.IsSuc && shooters != nullptr) {
        shooters->SetBoostMultiple(msg.Multiple);
    }
}

void GameLogicListener::OnSpeed(const SpeedMsg& msg) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // Ticks before the last one change nothing, so the multiple set by OnSpeedState holds until a
    // message carries IsSpeedOver.
    if (msg.IsSpeedOver && shooters != nullptr) {
        shooters->SetBoostMultiple(1);
    }
}

void GameLogicListener::OnLotteryLetter(const LetterMsg& msg) {
    // Stored before the window is shown because ShowWindow is given no data here; the letter can
    // be read through letterData(). A later letter replaces this one.
    m_LetterData = msg;
    if (UIManager* windows = UIManager::Instance()) {
        windows->ShowWindow<Panel_PickLetter>();
    }
}

void GameLogicListener::OnTriggerCloudShow(const CloudMsg& msg) {
    if (CloudSpawner* spawner = CloudSpawner::InstanceNotAutoCreate()) {
        spawner->SpawnClouds(msg.Clouds);
    }
}

void GameLogicListener::OnClickCollect(const CollectEarningsMsg& msg) {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    UIWindowData data = CollectWindowData(msg);
    const float delay = CollectDelay(msg.CollectType);
    // The data is moved into just one of the two calls. A Letter gives 0.9 and takes the delayed
    // path; LvUp gives 0 and shows its window directly.
    if (delay > 0.0f) {
        windows->ShowWindowDelay<Panel_CollectEarnings>(delay, std::move(data));
    } else {
        windows->ShowWindow<Panel_CollectEarnings>(std::move(data));
    }
}

void GameLogicListener::OnTriggerCommend(const TriggerCommendMsg& msg) {
    (void)msg;
    if (UIManager* windows = UIManager::Instance()) {
        windows->ShowWindow<Panel_CommentRemind>();
    }
}

void GameLogicListener::OnFaoritesShow(const FaoritesMsg& msg) {
    MessageTips::Show(msg.Content, 1.5f, 0.5f, 0.5f);
}

void GameLogicListener::OnWindowShow(BaseWindow* window) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // The null test has to come first, because IsPausingWindow and PauserName take a reference.
    if (window != nullptr && shooters != nullptr && IsPausingWindow(*window)) {
        shooters->AddPauser(PauserName(*window));
    }
}

void GameLogicListener::OnWindowHide(BaseWindow* window) {
    ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    // Uses the same test and the same naming as OnWindowShow, so a pauser added there is removed
    // here under the same key. The two handlers must be changed together.
    if (window != nullptr && shooters != nullptr && IsPausingWindow(*window)) {
        shooters->RemovePauser(PauserName(*window));
    }
}
