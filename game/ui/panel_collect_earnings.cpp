/*
 * Shows a line of text and an amount taken from the show data in a pop-up that hides on a tap.
 * OnInit finds the labels once and attaches the tap handler to the body; OnBeforeShow then fills
 * both labels on every show. The enter and exit animations are left to UITweenHelper, which
 * receives the completion callback.
 */
#include "game/ui/panel_collect_earnings.h"

#include <string>

#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "framework/window/ui_event_listener.h"
#include "game/data/big_value_string_util.h"
#include "game/ui/game_util.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_CollectEarnings";
}

void Panel_CollectEarnings::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_CollectEarnings::OnInit() {
    const engine::Transform& root = *transform();
    bg = FindInLayout<engine::Transform>(root, "bg", kName);
    lb_Content = FindInLayout<engine::Text>(root, "bg/lb_Content", kName);
    lb_Earning = FindInLayout<engine::Text>(root, "bg/reward/lb_Earning", kName);
    if (engine::Transform* body = bg.Get()) {
        // The listener holds a handle instead of a raw pointer, so a tap that arrives after the
        // window is gone finds null and does nothing. Taps on a locked window are ignored too.
        engine::Handle<Panel_CollectEarnings> self(this);
        UIClickListener::Get(body->gameObject())->onClick = [self](engine::GameObject*,
                                                                   engine::PointerEventData&) {
            if (Panel_CollectEarnings* window = self.Get(); window != nullptr && !window->IsLock()) {
                window->Hide();
            }
        };
    }
}

void Panel_CollectEarnings::OnBeforeShow(const UIWindowData& showData) {
    BaseWindow::OnBeforeShow(showData);
    const std::string* content = showData != nullptr ? showData->GetItemAs<std::string>("content") : nullptr;
    const std::string* earning = showData != nullptr ? showData->GetItemAs<std::string>("earning") : nullptr;
    // A missing item is only logged. Both labels are still written, with an empty line or the
    // amount "0", so nothing from an earlier show remains.
    if (content == nullptr || earning == nullptr) {
        Debuger::LogWarning("Panel_CollectEarnings : shown without \"content\" and \"earning\"");
    }
    if (engine::Text* label = lb_Content.Get()) {
        label->SetText(content != nullptr ? GameUtil::GetText(*content) : std::string());
    }
    if (engine::Text* label = lb_Earning.Get()) {
        // The amount arrives as text and is shortened here, so callers pass the full digits.
        label->SetText(
            BigValueStringUtil::ToBigValueString(earning != nullptr ? *earning : std::string("0")));
    }
}

void Panel_CollectEarnings::OnClickBgMask() {
    Hide();
}

void Panel_CollectEarnings::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen2(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_CollectEarnings::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose2(bg.Get(), bgMask(), std::move(onComplete));
}
