#pragma once
// FireworkItem: one firework's card in the main panel's bottom row: picture, name, level with its
// progress ring, earnings per second, the level-up button with its cost, and the locked and
// not-yet-obtained looks with the unlock button.
//
//   item->Set(fireworkMsg, informFire, roleLv, money);      // fill from the start record
//   item->SetIsGet(true, false);
//   item->onClickLevelUp = [](FireworkItem* item) { ... };  // also repeated while held
//
// Card states: hidden (not obtained, not the teaser) -> teaser (not obtained, pre-shown) -> obtained
// and locked (lockRoot) -> unlocked (unlockRoot) -> top level.
//
// Contracts:
// - Money amounts are BigValue digit texts; shown short (BigValueStringUtil::ToBigValueString) and
//   compared with BigValueStringUtil::IsBiggerAndEqual.
// - Sprites only show affordability ("btn-nomal" / "btn-grey"); the buttons stay clickable and the
//   data side decides. RefreshButtonState sets a sprite only when the image shows another one.
// - The ring: SetLv with smoothProgress glides the fill towards the new progress (rate
//   smoothLvProgress per second, never past it); with isProgressLevelUp it first sweeps the full ring
//   away in 0.5 s, during which the level-up button is disabled (its cost update does not re-enable
//   it before the sweep ends), then grows from empty.
// - Callbacks are set by the panel and receive the item; they may be set before the card is created.
// - The fields are references set by the card's layout; a missing one is skipped. The ring's
//   UIFillAmount is added to levelProgressBorder by the card itself (the widget is not copyable).
// Main thread only.

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "framework/uishader/ui_fill_amount.h"
#include "game/data/firework_msg.h"
#include "game/ui/base_item.h"
#include "game/ui/base_ui_effect.h"
#include "game/ui/firework_item_level_up_button.h"

struct InformFire;

class FireworkItem : public BaseItem {
public:
    using ItemCallback = std::function<void(FireworkItem*)>;
    static constexpr float kLevelUpSweepRate = 2.0f;  // the sweep takes 1 / rate seconds

    FireworkItem() = default;
    // Copies keep the layout's references and settings, not the callbacks or state.
    FireworkItem(const FireworkItem& other);

    // ---- Layout references ----
    engine::Handle<FireworkItemLevelUpButton> btnLevelUp;
    engine::Handle<engine::Button> btnUnlock;
    engine::Handle<engine::UIImage> levelProgressBorder;
    engine::Handle<engine::Text> lb_Lv, lb_NameID, lb_Earning, lb_LevelUpCost, lb_UnlockBtn;
    engine::Handle<engine::Text> lb_UnlockContent1_enable, lb_UnlockContent2_enable;
    engine::Handle<engine::Text> lb_UnlockContent1_disable, lb_UnlockContent2_disable;
    engine::Handle<engine::Text> lb_lock_notget_getLv;
    engine::Handle<engine::UIImage> icon_LevelUpCost, sp_firework;
    // The teaser's picture ("emitter_{0}_locked"); optional.
    engine::Handle<engine::UIImage> sp_firework_notget;
    engine::Handle<engine::GameObject> root_lock_get, root_lock_notget, focusEff;
    engine::Handle<engine::Transform> unlockRoot, lockRoot;
    engine::Handle<BaseUIEffect> levelUpEff, explosionEff;
    float smoothLvProgress = 4.0f;

    ItemCallback onClickLevelUp, onUnlockClick, onFocusClick;

    // ---- State ----
    const std::string& nameID() const { return m_NameID; }
    const std::string& LvCost() const { return m_LvCost; }
    const std::string& UnlockCost() const { return m_UnlockCost; }
    int AllowUnlockRoleLv() const { return m_AllowUnlockRoleLv; }
    int AllowGetRoleLv() const { return m_AllowGetRoleLv; }
    int currentLv() const { return m_CurrentLv; }
    bool IsFocus() const { return m_IsFocus; }
    bool IsLock() const { return m_IsLock; }
    bool IsGet() const { return m_IsGet; }
    bool IsMaxLevel() const { return m_IsMaxLevel; }
    bool IsSmoothingProgress() const { return m_UseSmoothLvProgress; }
    bool IsProgressLevelUp() const { return m_IsProgressLevelUp; }

    // fireInfo may be null: the ring then starts empty and the earnings read 0 (logged).
    void Set(const FireworkMsg& data, const InformFire* fireInfo, int curRoleLv,
             const std::string& currentTotalScore);
    void SetLv(int lv, float lvProgress, bool smoothProgress, bool isProgressLevelUp, bool isMax);
    void SetEarning(const std::string& earnings);
    void SetLevelUpCost(const std::string& cost, bool isMax);
    void SetLock(bool isLock, int curRoleLv, const std::string& currentTotalScore);
    void RefreshUnlockState(int curRoleLv, const std::string& currentTotalScore);
    void RefreshButtonState(int curRoleLv, const std::string& currentTotalScore);
    void SetFocus(bool isFocus);
    void SetIsGet(bool isGet, bool preShowIfNotGet);
    void PlayFireworkExplosionEff();

protected:
    void OnItemAwake() override { Init(); }
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    // Wires the buttons and finds the ring; once, when created or on first use (the panel fills a
    // card before its window is first activated).
    void Init();
    void SetLevelUpButtonEnabled(bool enabled);
    static void SetSpriteIfChanged(engine::UIImage* image, std::string_view sprite);

    engine::Handle<UIFillAmount> m_LevelProgressFillAmount;
    engine::Handle<engine::UIImage> m_UnlockBg;
    engine::Subscription m_UnlockClick;
    std::string m_NameID, m_LvCost, m_UnlockCost;
    int m_AllowUnlockRoleLv = 0;
    int m_AllowGetRoleLv = 0;
    int m_CurrentLv = 0;
    bool m_IsFocus = false;
    bool m_IsLock = false;
    bool m_IsGet = false;
    bool m_IsMaxLevel = false;
    bool m_UseSmoothLvProgress = false;
    bool m_IsProgressLevelUp = false;
    float m_t_LevelUp = 0.0f;
    float m_TargetLvProgress = 0.0f;
    bool m_IsInit = false;
};
