#pragma once
// GameMgr: the entry point of the game's own logic. Its start step sets the engine up, starts loading
// the tables and the save, initialises the native bridge, the crash reporter and the game system,
// finds the opening animation and subscribes to the UI and firework events. Afterwards it runs the two
// speed boosts, pays collected letters and asks for the next wave, draws a letter when the sky is
// clear, and relays three events to the data manager.
//
//   GameMgr* game = GameMgr::Instance();         // on the game's entry object, or created on demand
//   if (game->ProbJudger(35)) { ... }             // the game's one seedable generator
//
// Start-up order (the start step, once): device language; vsync 0 and 45 frames per second; speed-up
// closed and state Normal; logging at warnings with time stamps; DataMgr::InitGameData; the native
// bridge's InitSDKManager (the data manager hears its readiness at once); the crash reporter; the game
// system; the animator of "Biuding2d"; EnterGameTime = now; the eight subscriptions.
//
// Contracts:
// - A PersistentSingleton. Main thread only. The data manager's hooks for the parts above it (app
//   version, opening animation, banner, push, the postponed letter draw) are installed by the start
//   step and removed when the manager goes.
// - The opening: ReadyGame fires the trigger "EnterGame" of the animator of "Biuding2d", whose
//   opening state carries GameStartState; when that state reaches its end the game starts (once per
//   run). Without such an object, animator or behaviour ("no start animator" is logged), the opening
//   counts as finished as soon as the game data is ready.
// - Boosts run on Timers added to the manager's object (scaled game time: a paused game freezes them;
//   so does onShooterPauseOrResume). When both boosts run, the larger multiple stays announced until
//   it ends.
// - Collecting a letter always raises the next wave (onTriggerCloudShow, when anything listens),
//   whatever the letter holds; a payout that cannot be computed pays nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/storage/system_language.h"
#include "framework/singleton/persistent_singleton.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_mgr_relays.h"
#include "game/flow/game_random.h"
#include "game/flow/game_response_args.h"
#include "game/flow/timer.h"

namespace engine {
class Animator;
}

class GameMgr final : public PersistentSingleton<GameMgr> {
public:
    static constexpr std::string_view kOpeningObjectName = "Biuding2d";
    static constexpr std::string_view kEnterGameTrigger = "EnterGame";
    // The frame rate the game runs at (vsync off).
    static constexpr int kFrameRate = 45;

    // ---- State ----
    // No save file and no key-value copy existed at start-up (or a fresh record was made since).
    static bool IsNewer() { return GameFlags::IsNewer(); }
    // The speed-up buttons are open to the player.
    static bool IsLockAD() { return GameFlags::IsLockAD(); }
    static void SetLockAD(bool open) { GameFlags::SetLockAD(open); }
    // The game data is ready and the game has been entered.
    static bool IsEnterGame() { return EnterGameFlag::IsSet(); }
    // Local wall-clock ticks at which the app started.
    static std::int64_t EnterGameTime() { return GameFlowState::EnterGameTime(); }
    static GameState GameCurState() { return GameFlowState::CurState(); }
    static void SetGameCurState(GameState state) { GameFlowState::SetCurState(state); }
    // The device language, read by the start step.
    engine::SystemLanguage SystemLan = engine::SystemLanguage::Unknown;

    // The relays to the data manager.
    static inline engine::Event<>& onGameMgrLvUp = GameMgrRelays::onGameMgrLvUp;
    static inline engine::Event<const CommendOperationArgs&>& onGuideComplete =
        GameMgrRelays::onGuideComplete;
    static inline engine::Event<const FireworkParticleRealExplodeArgs&>& onPlayerFireworksBoom =
        GameMgrRelays::onPlayerFireworksBoom;

    // ---- Opening ----
    // Fires "EnterGame" on the opening animator; without one logs the error "no start animator".
    void StartAnimator();
    bool HasOpeningAnimator() const;

    // ---- Draws (GameRandom::Shared) ----
    bool ProbJudger(int prob) { return GameRandom::Shared().ProbJudger(prob); }
    template <class T>
    std::optional<T> Lottery(std::span<const T> targets, std::span<const int> prob) {
        return GameRandom::Shared().Lottery(targets, prob);
    }
    template <class T>
    std::optional<T> Lottery(std::span<const T> targets) {
        return GameRandom::Shared().Lottery(targets);
    }

    // ---- Boosts ----
    void OnBoosterClick(engine::Object* sender, const BoosterClickArgs* args);
    // The interstitial's result (any result starts 2x) and the rewarded video's (only true starts 3x).
    void OnTwiceCallBack(bool shown);
    void OnTripleCallBack(bool watched);
    // Start a boost countdown unless it is already running.
    void TirggerTwiceSpeedTimer(float time);
    void TirggerTripleSpeedTimer(float time);
    // Per-frame ticks with the remaining seconds, and the ends.
    void OnTwiceTick(float remain);
    void OnTripleTick(float remain);
    void OnTwiceComplete();
    void OnTripleComplete();
    void OnShooterPause(engine::Object* sender, const ShooterPauseOrResumeArgs* args);
    Timer* TwiceSpeedTimer() const { return mTwiceSpeedTimer.Get(); }
    Timer* TripleSpeedTimer() const { return mTripleSpeedTimer.Get(); }
    // The multiple that applies now: 3 while 3x runs, else 2 while 2x runs, else 1.
    int CurrentSpeedMultiple() const;

    // ---- Letters and waves ----
    void OnMailCollect(engine::Object* sender, const LetterCollectArgs* args);
    void OnCloudOver(engine::Object* sender, const AllCloudFinishDestroyedArgs* args);
    void OnMailCollectItemOpen(engine::Object* sender, const MailCollectionItemOpenArgs* args);

    // ---- Relays ----
    void OnLvUpClick(engine::Object* sender, const RoleLevelUpClickArgs* args);
    void OnConfirmCommend(engine::Object* sender, const CommendOperationArgs* args);
    void OnCombLogic(engine::Object* sender, const FireworkParticleRealExplodeArgs* args);

#ifndef NDEBUG
    // Developer cheat: six hours of earnings (DataMgr::AddMoney). Not in release builds.
    void AddMoney();
#endif

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InstallDataHooks();
    void Subscribe();
    // After a message about multiple `announced` (1 for an end): the boost in force, when another,
    // is announced again.
    void AnnounceRunningBoost(int announced);
    // The boost countdown in `slot` (added to this object when missing), started for `time` seconds with
    // the given tick and end unless it is already running. Null when no timer could be added.
    Timer* StartBoostTimer(engine::Handle<Timer>& slot, float time, void (GameMgr::*onTick)(float),
                           void (GameMgr::*onComplete)());

    engine::Handle<Timer> mTwiceSpeedTimer;
    engine::Handle<Timer> mTripleSpeedTimer;
    int mSpeedID = 0;
    float mDuration = 0;
    engine::Handle<engine::Animator> mAnimator;
    bool mStarted = false;
    std::vector<engine::Subscription> mSubscriptions;
};
