#pragma once
// Panel_Game: the main window of the game screen: the scrolling bottom row (one card per firework,
// the speed-up boosters, the collection entry), the money and role level bars at the top, the mail
// and settings buttons, the hold-to-shoot bar, the focused-firework label and the no-banner label.
//
//   UIManager::Instance()->ShowWindow<Panel_Game>(std::make_shared<UIWindowContextData>("", startMsg));
//
// It turns clicks into GameResponse::UI events (onLevelUpClick, onFireworkUnlockClick,
// onBoosterClick, onRoleLevelUpClick; each only with a subscriber, the panel as sender) and
// DataResponse events into updates of its items.
//
// Contracts:
// - Opened once by the game logic listener with the GameStartMsg as data; the first show with such a
//   data fills the row (later shows, or other data, fill nothing). Every show asks the ad manager for
//   the current state of "interstitial_speedup" and "rewardvideo" and shows lb_NoBanner exactly when
//   no banner can be shown.
// - Buttons by object name: "btn_mail" shows Panel_Mail, "btn_setting" Panel_Setting,
//   "btn_levelup_role" (the level bar's) raises onRoleLevelUpClick; others do nothing.
// - Boosters (BoosterItem, ids in hierarchy order; one with multiple 2, one with 3) are hidden until
//   speed-ups are open. While no boost runs, ad readiness sets them Normal or Inactive (2: the
//   interstitial, 3: the video); during a boost those reports are ignored, and when it ends every
//   booster is Normal again and both states are asked for at once (an ad that went away meanwhile is
//   shown as such).
// - First-unlock guide: when the game starts with the first firework locked, after the entry
//   animation has ended, Panel_Guide is shown (its focus mask on the first card) and the
//   row stops scrolling. The guide ends when that firework is unlocked (a successful unlock, not the
//   click: a refused unlock keeps it). Without the guide window nothing changes.
// - Labels whose object name starts with "txt_" (and lb_NoBanner) hold a text key in the layout and
//   are localised when the panel is created.
// - Data events naming a firework or booster the panel has no item for are ignored.
// - Subscriptions are made in OnInit and removed in OnDestroyWindow; so are the MailPanelHooks the
//   letter and mail windows use (its collection entry, EnableCollectItem, EnableNewFirework).
//   Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"
#include "game/flow/data_response_msgs.h"
#include "game/flow/game_response_args.h"
#include "game/ui/booster_item.h"
#include "game/ui/collection_item.h"
#include "game/ui/firework_item.h"
#include "game/ui/game_score_bar.h"
#include "game/ui/item_layout_processor.h"
#include "game/ui/level_bar.h"
#include "game/ui/shoot_ctrl_status_bar.h"
#include "game/ui/tween_player.h"

class Panel_Game : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Game";
    static constexpr float kBoosterGap = 10.0f;
    static constexpr float kBoosterMoveDelay = 0.3f;
    static constexpr float kTipDuration = 1.5f;
    static constexpr float kTipFade = 0.5f;

    enum class BoostState { None = 0, _2 = 1, _3 = 2 };

    // ---- Layout references ----
    engine::Handle<FireworkItem> PF_Item;
    engine::Handle<engine::Transform> itemHolder;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<ItemLayoutProcessor> layout;
    engine::Handle<engine::Transform> boosterItemAppearPos;
    engine::Handle<engine::Text> lb_NoBanner;
    engine::Handle<engine::Text> lb_CurrentSelectedFirework;

    // ---- For other windows ----
    // A letter granted `fireName`: its card becomes obtained and the next one the teaser.
    void EnableNewFirework(const std::string& fireName);
    // A postcard was drawn: the collection entry appears (once) and comes into view.
    void EnableCollectItem();
    CollectionItem* GetCollectionItem() const { return m_CollectionItem.Get(); }
    void ScrollToCollectionItem();
    void SetMailButtonShow(bool show);
    bool m_IsBoosting() const { return m_BoostState != BoostState::None; }

    // ---- State, for tests and tools ----
    const std::vector<engine::Handle<FireworkItem>>& Items() const { return m_ItemList; }
    FireworkItem* FindItem(std::string_view nameID) const;
    const std::vector<engine::Handle<BoosterItem>>& Boosters() const { return m_BoosterItemList; }
    BoostState boostState() const { return m_BoostState; }
    bool HasFillData() const { return m_HasFillData; }
    bool IsGuideShow() const { return m_IsGuideShow; }
    GameScoreBar* scoreBar() const { return m_GameScoreBar.Get(); }
    LevelBar* levelBar() const { return m_LevelBar.Get(); }
    engine::GameObject* mailButton() const { return m_BtnMail.Get(); }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnDestroyWindow() override;

private:
    // panel_game.cpp
    void Subscribe();
    void FillData(const GameStartMsg& msg);
    void RefreshItemButtons(const std::string& allValue);
    int RoleLv() const;
    std::string AllGold() const;
    void OnItemLevelUpClick(FireworkItem* item);
    void OnItemUnlockClick(FireworkItem* item);
    void OnItemFocusClick(FireworkItem* item);
    void ShowFocusLabel(bool show);
    void OnShootCtrlBegin();
    void OnShootCtrlEnd();
    void OnStartGame();
    void StartFirstUnlockGuide();
    void EndFirstUnlockGuide();
    void OnLvUpComplete(const InformFire& msg);
    void OnLockComplete(const UnLockMsg& msg);
    void OnAllValueChange(const All& msg);
    void OnClickLvUp(const LvUpMsg& msg);
    void OnFireworkExplode(const FireworkExplodeArgs* args);
    void ShowTip(std::string_view key);

    // panel_game_boosters.cpp
    void OnBoosterClick(BoosterItem* booster);
    void OnInterstitialState(bool available);
    void OnVideoState(bool available);
    void SetBoostersOfMultiple(int multiple, bool available);
    void OnUnLockSpeed();
    void OnSpeedState(const SpeedStateMsg& msg);
    void OnSpeed(const SpeedMsg& msg);
    void CheckAdStatesNow();

    std::vector<engine::Handle<BoosterItem>> m_BoosterItemList;
    std::vector<engine::Handle<FireworkItem>> m_ItemList;
    engine::Handle<CollectionItem> m_CollectionItem;
    engine::Handle<GameScoreBar> m_GameScoreBar;
    engine::Handle<LevelBar> m_LevelBar;
    engine::Handle<engine::GameObject> m_BtnMail;
    engine::Handle<ShootCtrlStatusBar> m_ShootCtrlStatusBar;
    engine::Handle<TweenPlayer> m_TweenPlayer;
    bool m_IsShootCtrlStatusBarBegin = false;
    bool m_HasFillData = false;
    BoostState m_BoostState = BoostState::None;
    bool m_IsGuideShow = false;
    bool m_StartGuideAfterEntry = false;
    std::string m_GuideFirework;
    int m_StartRoleLv = 1;
    std::string m_LastAllValue = "0";

    std::vector<engine::Subscription> m_Subscriptions;
    std::uint64_t m_InterstitialListener = 0;
    std::uint64_t m_VideoListener = 0;
};
