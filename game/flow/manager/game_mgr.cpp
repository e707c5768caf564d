// The game manager's start-up, its hooks into the data manager, and the relays.

#include "game/flow/manager/game_mgr.h"

#include "engine/core/game_object.h"
#include "engine/crash/crash_reporter.h"
#include "engine/time/game_time.h"
#include "engine/ui/animation/animator.h"
#include "framework/log/debuger.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/game_clock.h"
#include "game/flow/game_response.h"
#include "game/flow/game_system.h"
#include "game/flow/manager/game_start_state.h"
#include "game/sdk/sdk_manager.h"

void GameMgr::Start() {
    SystemLan = engine::GetSystemLanguage();
    GameSystem* system = GameSystem::Instance();
    engine::Time::SetVSyncCount(0);
    engine::Time::SetTargetFrameRate(kFrameRate);
    GameFlags::SetLockAD(false);
    GameFlowState::SetCurState(GameState::Normal);
    Debuger::SetDebugLevel(DebugLevel::WARNING);
    Debuger::SetEnableDebugTime(true);

    // The hooks go in before InitGameData, so the data manager finds them filled from the moment
    // loading begins.
    InstallDataHooks();
    if (DataMgr* data = DataMgr::Instance()) {
        data->InitGameData(SystemLan);
    }
    SDKManager::Instance()->InitSDKManager();
    engine::EnableCrashReporter();
    if (system != nullptr) {
        system->Init();
    }

    GameStartState::RegisterBehaviour();
    if (engine::GameObject* opening = engine::GameObject::Find(kOpeningObjectName)) {
        mAnimator = opening->GetComponent<engine::Animator>();
    }
    // This time is the starting point for the on_time value that OnBoosterClick reports.
    // Subscribing comes last, so no event handler of this manager runs before the data, the bridge
    // and the opening lookup have been dealt with.
    GameFlowState::SetEnterGameTime(GameClock::NowTicks());
    Subscribe();
}

// The hooks live in DataMgr's static table and can outlast this object. Those that need the
// manager therefore capture a handle, which reads as null once the manager is gone, and the call
// then does nothing. Any hook added here must also be cleared in OnDestroy.
void GameMgr::InstallDataHooks() {
    DataMgrHooks& hooks = DataMgr::Hooks();
    hooks.getAppVersion = [] { return SDKManager::Instance()->GetAppVersion(); };
    hooks.startAnimator = [handle = engine::Handle<GameMgr>(this)] {
        if (GameMgr* game = handle.Get()) {
            game->StartAnimator();
        }
    };
    hooks.playBanner = [] {
        if (DataMgr* data = DataMgr::Instance()) {
            data->PlayBanner();
        }
    };
    // One place decides push: the player's setting together with the server's switch.
    hooks.setPush = [](bool on) { SDKManager::Instance()->ApplyPushSetting(on); };
    // This runs the letter draw that OnCloudOver put off during GameState::OffReturn. It passes no
    // arguments, which is fine because that handler ignores both of its parameters.
    hooks.cloudOver = [handle = engine::Handle<GameMgr>(this)] {
        if (GameMgr* game = handle.Get()) {
            game->OnCloudOver(game, nullptr);
        }
    };
}

// Each registration is held by its entry in mSubscriptions. Dropping a returned Subscription
// instead of storing it would leave the handler without the owner that OnDestroy relies on.
void GameMgr::Subscribe() {
    mSubscriptions.push_back(
        GameResponse::Firework::onAllCloudFinishDestroyed.Subscribe(this, &GameMgr::OnCloudOver));
    mSubscriptions.push_back(GameResponse::UI::onBoosterClick.Subscribe(this, &GameMgr::OnBoosterClick));
    mSubscriptions.push_back(GameResponse::UI::onLetterCollect.Subscribe(this, &GameMgr::OnMailCollect));
    mSubscriptions.push_back(GameResponse::UI::onRoleLevelUpClick.Subscribe(this, &GameMgr::OnLvUpClick));
    mSubscriptions.push_back(
        GameResponse::UI::onCommendOperation.Subscribe(this, &GameMgr::OnConfirmCommend));
    mSubscriptions.push_back(
        GameResponse::UI::onMailCollectionItemOpen.Subscribe(this, &GameMgr::OnMailCollectItemOpen));
    mSubscriptions.push_back(
        GameResponse::Firework::onShooterPauseOrResume.Subscribe(this, &GameMgr::OnShooterPause));
    mSubscriptions.push_back(
        GameResponse::Firework::onFireworkParticleRealExplode.Subscribe(this, &GameMgr::OnCombLogic));
}

void GameMgr::Update() {
    // Without an opening that can report its end, the game would never start: it starts as soon as
    // the data is ready.
    if (!mStarted && EnterGameFlag::IsSet() && !HasOpeningAnimator()) {
        // Set whatever StartGameOnce returns, so this fallback is tried once per manager. If the
        // game has already started in this run, StartGameOnce refuses by itself.
        mStarted = true;
        GameStartState::StartGameOnce();
    }
}

// Event registrations go first so that no event reaches a manager that is being torn down, then
// the static hooks are emptied, and the base class finishes last.
void GameMgr::OnDestroy() {
    mSubscriptions.clear();
    DataMgrHooks& hooks = DataMgr::Hooks();
    hooks.getAppVersion = nullptr;
    hooks.startAnimator = nullptr;
    hooks.playBanner = nullptr;
    hooks.setPush = nullptr;
    hooks.cloudOver = nullptr;
    PersistentSingleton<GameMgr>::OnDestroy();
}

// All three parts are needed: a live animator, a controller on it, and a GameStartState behaviour
// to notice the end of the opening. If one is missing the animation could never start the game,
// and Update takes over.
bool GameMgr::HasOpeningAnimator() const {
    engine::Animator* animator = mAnimator.Get();
    return animator != nullptr && animator->controller() != nullptr &&
           animator->GetBehaviour<GameStartState>() != nullptr;
}

void GameMgr::StartAnimator() {
    engine::Animator* animator = mAnimator.Get();
    if (animator == nullptr || !HasOpeningAnimator()) {
        Debuger::LogError("no start animator");
        return;
    }
    // The trigger only sets the animation going. The game itself starts later, when
    // GameStartState::OnStateUpdate sees the state reach its end.
    animator->SetTrigger(kEnterGameTrigger);
}

// ---- Relays ----

void GameMgr::OnLvUpClick(engine::Object* sender, const RoleLevelUpClickArgs* args) {
    (void)sender;
    (void)args;
    onGameMgrLvUp.Raise();
}

void GameMgr::OnConfirmCommend(engine::Object* sender, const CommendOperationArgs* args) {
    (void)sender;
    // The relay event carries a reference, so a raise without arguments has nothing to forward and
    // is dropped.
    if (args != nullptr) {
        onGuideComplete.Raise(*args);
    }
}

void GameMgr::OnCombLogic(engine::Object* sender, const FireworkParticleRealExplodeArgs* args) {
    (void)sender;
    if (args != nullptr) {
        onPlayerFireworksBoom.Raise(*args);
    }
}

#ifndef NDEBUG
void GameMgr::AddMoney() {
    if (DataMgr* data = DataMgr::Instance()) {
        data->AddMoney();
    }
}
#endif
