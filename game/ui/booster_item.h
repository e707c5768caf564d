#pragma once
// BoosterItem: one speed-up button of the main panel (double speed for an interstitial ad, triple
// speed for a rewarded video), with its multiplier, duration, and a ring and countdown while boosting.
//
// States (SetState):     border   button sprite  interactable  icon    countdown
//   Inactive (no ad)     hidden   "btn-grey"     yes           shown   hidden
//   Normal   (ad ready)  hidden   "btn-g"        yes           shown   hidden
//   Boosting             shown    "btn-grey"     no            hidden  shown
// Any other value is only stored.
//
// Contracts:
// - ResetData(): "x{multiple}" and the localised "for some minute" with boosterDuration / 60 whole
//   minutes. ResetRemainTime(): the full duration on the countdown, ring full. OnBoostUpdate(remain):
//   the countdown in whole seconds, ring = remain / boosterDuration (a duration of 0 or less counts as
//   one second, so the ring never divides by zero).
// - A click on btnBooster calls onBoosterClick with the item (set by the panel); id is its index in
//   the panel's list.
// Main thread only.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "framework/uishader/ui_fill_amount.h"
#include "game/ui/base_item.h"

class BoosterItem : public BaseItem {
public:
    enum class State { Inactive = 0, Normal = 1, Boosting = 2 };

    BoosterItem() = default;
    BoosterItem(const BoosterItem& other);

    engine::Handle<engine::UIImage> bg, border, btnIcon;
    engine::Handle<engine::Button> btnBooster;
    engine::Handle<engine::Text> lb_multiple, lb_time, lb_timeCountdown;
    int boostMultiple = 2;
    int boosterDuration = 120;

    int id = 0;
    std::function<void(BoosterItem*)> onBoosterClick;

    State CurrentState() const { return m_State; }
    void SetState(State state);
    void ResetData();
    void ResetRemainTime();
    void OnBoostUpdate(float remainTime);

protected:
    void OnItemAwake() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    UIFillAmount* BorderFill();
    float Duration() const { return boosterDuration > 0 ? static_cast<float>(boosterDuration) : 1.0f; }

    engine::Handle<UIFillAmount> m_borderFillAmount;
    engine::Subscription m_Click;
    State m_State = State::Normal;
};
