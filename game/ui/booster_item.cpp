/*
 * Drives the look of one booster button and passes its clicks to a callback. SetState chooses
 * which parts are visible, ResetData fills the fixed labels, and ResetRemainTime and OnBoostUpdate
 * write the same countdown and ring, first at full and then from the remaining time. Widgets that
 * are not assigned are skipped.
 */
#include "game/ui/booster_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "framework/resource/method_extensions.h"
#include "game/ui/game_util.h"

// Copies the widget handles and settings only. The id, click callback, subscription, state and
// cached ring keep their defaults, so a copy starts as Normal, subscribes in its own awake step
// and needs its callback set again.
BoosterItem::BoosterItem(const BoosterItem& other)
    : BaseItem(other),
      bg(other.bg),
      border(other.border),
      btnIcon(other.btnIcon),
      btnBooster(other.btnBooster),
      lb_multiple(other.lb_multiple),
      lb_time(other.lb_time),
      lb_timeCountdown(other.lb_timeCountdown),
      boostMultiple(other.boostMultiple),
      boosterDuration(other.boosterDuration) {}

void BoosterItem::OnItemAwake() {
    BorderFill();
    if (engine::Button* button = btnBooster.Get()) {
        m_Click = button->onClick.Subscribe([this] {
            // Tested at click time, so the callback can be set or replaced after the item has
            // awoken.
            if (onBoosterClick) {
                onBoosterClick(this);
            }
        });
    }
}

UIFillAmount* BoosterItem::BorderFill() {
    // Looked up until found, then served from the handle; without a border the result is null and
    // callers leave the ring alone.
    if (m_borderFillAmount.Get() == nullptr && border.Get() != nullptr) {
        m_borderFillAmount = border.Get()->gameObject()->GetComponent<UIFillAmount>();
    }
    return m_borderFillAmount.Get();
}

void BoosterItem::SetState(State state) {
    m_State = state;
    bool boosting = false;
    std::string_view sprite;
    switch (state) {
        case State::Inactive:
            sprite = "btn-grey";
            break;
        case State::Normal:
            sprite = "btn-g";
            break;
        case State::Boosting:
            sprite = "btn-grey";
            boosting = true;
            break;
        default:
            return;
    }
    if (engine::UIImage* ring = border.Get()) {
        ring->gameObject()->SetActive(boosting);
    }
    if (engine::Button* button = btnBooster.Get()) {
        MethodExtensions::SetSprite(button->gameObject()->GetComponent<engine::UIImage>(), sprite);
        button->SetInteractable(!boosting);
    }
    if (engine::UIImage* icon = btnIcon.Get()) {
        icon->gameObject()->SetActive(!boosting);
    }
    if (engine::Text* countdown = lb_timeCountdown.Get()) {
        countdown->gameObject()->SetActive(boosting);
    }
}

void BoosterItem::ResetData() {
    if (engine::Text* multiple = lb_multiple.Get()) {
        multiple->SetText("x" + std::to_string(boostMultiple));
    }
    if (engine::Text* time = lb_time.Get()) {
        const std::string text = GameUtil::GetText("for some minute");
        // An empty text leaves the label as it is. The division drops part minutes: 150 seconds
        // shows 2.
        if (!text.empty()) {
            time->SetText(GameUtil::FormatText(text, {std::to_string(boosterDuration / 60)}));
        }
    }
}

void BoosterItem::ResetRemainTime() {
    if (engine::Text* countdown = lb_timeCountdown.Get()) {
        countdown->SetText(GameUtil::TimeSecondsToString(boosterDuration, false));
    }
    if (UIFillAmount* ring = BorderFill()) {
        ring->SetAmount(0.0f, 1.0f);
    }
}

void BoosterItem::OnBoostUpdate(float remainTime) {
    if (engine::Text* countdown = lb_timeCountdown.Get()) {
        // The fraction is cut off, not rounded, so 59.9 counts as 59.
        countdown->SetText(GameUtil::TimeSecondsToString(std::trunc(remainTime)));
    }
    if (UIFillAmount* ring = BorderFill()) {
        // With 30 of 120 seconds left the ring is at 0.25; the clamp keeps it between empty and
        // full when the remaining time is negative or exceeds the duration.
        ring->SetAmount(0.0f, std::clamp(remainTime / Duration(), 0.0f, 1.0f));
    }
}

void BoosterItem::VisitReferences(engine::ReferenceVisitor& visit) {
    // The base call adds the canvas group handle, which is private to BaseItem.
    BaseItem::VisitReferences(visit);
    visit(bg);
    visit(border);
    visit(btnIcon);
    visit(btnBooster);
    visit(lb_multiple);
    visit(lb_time);
    visit(lb_timeCountdown);
    visit(m_borderFillAmount);
}
