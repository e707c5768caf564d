#pragma once
// GameLogicListener: turns what the data side announces into shooter, cloud and window actions. A scene
// singleton that survives scene loads; the data manager creates it at the start of its game-ready step
// (DataMgr::Hooks().initGameLogic, installed by InstallHooks), before the game data ready event.
//
//   GameLogicListener::InstallHooks();        // at boot, before the data manager gets ready
//
// What each event does:
//   onInitGameDataSuc   keep the start record; build the shooters from it and hand them its level
//                       records; show Panel_Game (the record as data) and Panel_NumEff; preload the
//                       letter and collection windows
//   onStartGame         start the shooter of every unlocked firework, in the record's order
//   onLvUpComplete      a successful level: its record goes to the shooters' queue
//   onLockComplete      a successful unlock starts that firework's shooter
//   onOffLineEarnings   Panel_OfflineReward after 0.5 s, or reset in place when it is shown; when it
//                       is shown by then (an earlier offer opened it), it is reset with this offer
//   onSpeedState        a successful boost sets the shooters' multiple
//   onSpeed             the boost's last tick sets the multiple back to 1
//   onLotteryLetter     keep the letter; show Panel_PickLetter
//   onTriggerCloudShow  spawn the wave of clouds
//   onClickCollect      Panel_CollectEarnings with "content" (a text key by collect type) and
//                       "earning"; after 0.9 s for a letter, 1.45 s for a postcard, else at once
//   onTriggerCommend    Panel_CommentRemind
//   onFaoritesShow      the tip line, 1.5 s with 0.5 s fades
// Shooters and the cloud spawner are never created here for an event: without them it is dropped.
//
// The shooters pause while any letter panel, Panel_OfflineReward or Panel_MailCollection is shown, and
// resume only when none is any more (each window is a pauser of the shooter manager). A letter hands
// over to its reading panel by showing it before hiding itself, so the shooters stay paused through it.
//
// Initialisation also makes the main touch detector and the window, sound, ad and cloud managers,
// connects the sound setting to the sound manager and applies it, and tells the cloud side how to
// ask for the role level and whether the guide is shown. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/routine/routine.h"
#include "framework/singleton/scene_singleton.h"
#include "framework/window/ui_window_context_data.h"
#include "game/flow/data_response_msgs.h"

class BaseWindow;

class GameLogicListener : public SceneSingleton<GameLogicListener> {
public:
    static constexpr float kOfflineRewardDelay = 0.5f;
    static constexpr float kLetterCollectDelay = 0.9f;
    static constexpr float kPostCardCollectDelay = 1.45f;

    // Makes the data manager create and initialise the listener at the start of its game-ready step
    // (any earlier initGameLogic hook still runs after it).
    static void InstallHooks();

    // The letter most recently drawn; null before the first.
    const LetterMsg* letterData() const { return m_LetterData ? &*m_LetterData : nullptr; }
    void SetLetterData(const LetterMsg& letter) { m_LetterData = letter; }
    // The start record of the game; null before the game data is ready.
    const GameStartMsg* gameStartData() const { return m_GameStartData ? &*m_GameStartData : nullptr; }
    void SetGameStartData(const GameStartMsg& data) { m_GameStartData = data; }

    // The collect window's text key for a collect type ("You received ...").
    static std::string CollectTextKey(CollectEarningsType type);
    // Seconds before the collect window shows for a collect type (0: at once).
    static float CollectDelay(CollectEarningsType type);
    // The collect window's data: "content" = CollectTextKey, "earning" = the amount (a digit text).
    static UIWindowData CollectWindowData(const CollectEarningsMsg& msg);
    // Whether the shooters pause while this window is shown.
    static bool IsPausingWindow(const BaseWindow& window);

    void OnInitGameDataSuc(const GameStartMsg& msg);
    void OnStartGame();
    void OnLvUpComplete(const InformFire& msg);
    void OnLockComplete(const UnLockMsg& msg);
    void OnOffLineEarnings(const OffLineEarningsMsg& msg);
    void OnSpeedState(const SpeedStateMsg& msg);
    void OnSpeed(const SpeedMsg& msg);
    void OnLotteryLetter(const LetterMsg& msg);
    void OnTriggerCloudShow(const CloudMsg& msg);
    void OnClickCollect(const CollectEarningsMsg& msg);
    void OnTriggerCommend(const TriggerCommendMsg& msg);
    void OnFaoritesShow(const FaoritesMsg& msg);
    void OnWindowShow(BaseWindow* window);
    void OnWindowHide(BaseWindow* window);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    engine::Routine ShowOfflineRewardAfterDelay(UIWindowData data);

    std::optional<LetterMsg> m_LetterData;
    std::optional<GameStartMsg> m_GameStartData;
    std::vector<engine::Subscription> m_DataSubscriptions;
    engine::Subscription m_WindowShow;
    engine::Subscription m_WindowHide;
};
