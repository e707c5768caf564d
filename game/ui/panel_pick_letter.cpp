/*
 * Runs the mail box from waiting to opened. OnShow freezes its animation, a tap on the pick button
 * plays it and starts a timer, and PickLetter then opens the reading window that fits the drawn
 * letter and hides this one. m_IsPickingLetter is set from the tap until PickLetter ends and keeps
 * a second tap from starting another timer.
 */
#include "game/ui/panel_pick_letter.h"

#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "framework/window/ui_manager.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_util.h"
#include "game/ui/game_windows.h"
#include "game/ui/mail_panel_hooks.h"
#include "game/ui/ui_find.h"

void Panel_PickLetter::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PickLetter::OnInit() {
    bg = FindInLayout<engine::Transform>(*transform(), "bg", "Panel_PickLetter");
    if (engine::Transform* body = bg.Get()) {
        mailBoxAnim = body->gameObject()->GetComponentInChildren<engine::Animator>(true);
    }
    if (auto* label = FindInLayout<engine::Text>(*transform(), "bg/lb_title", "Panel_PickLetter")) {
        label->SetText(GameUtil::GetText("Pick a letter"));
    }
}

void Panel_PickLetter::OnBeforeShow(const UIWindowData& showData) {
    BaseLetterPanel::OnBeforeShow(showData);
    // Each showing starts able to pick. A pick that never reached PickLetter would otherwise leave
    // the flag set and the button dead.
    m_IsPickingLetter = false;
}

void Panel_PickLetter::OnShow(const UIWindowData& showData) {
    BaseLetterPanel::OnShow(showData);
    // The mail box waits, closed, on the first frame of its animation.
    if (engine::Animator* animator = mailBoxAnim.Get()) {
        animator->Play(kMailBoxState, 0, 0.0f);
        // Play alone would let the animation run on, and an earlier pick leaves the speed at 1, so
        // the speed is set back to 0 on each showing.
        animator->SetSpeed(0.0f);
    }
}

void Panel_PickLetter::OnClickButton(engine::GameObject* button) {
    if (button == nullptr || button->name() != "btn_PickLetter" || m_IsPickingLetter) {
        return;
    }
    // Set before the timer starts, so that taps during the 1.2 s delay are refused by the test
    // above.
    m_IsPickingLetter = true;
    if (engine::Animator* animator = mailBoxAnim.Get()) {
        // Restarts from the first frame and undoes the zero speed set in OnShow; without the speed
        // change the box would stay closed.
        animator->Play(kMailBoxState, 0, 0.0f);
        animator->SetSpeed(1.0f);
    }
    // The delay is a fixed time, not tied to the animation's end, so the letter still opens in a
    // layout without an animator.
    DelayDoAction(kPickDelay, true, [this] { PickLetter(); });
}

void Panel_PickLetter::PickLetter() {
    const GameLogicListener* listener = GameLogicListener::InstanceNotAutoCreate();
    const LetterMsg* letter = listener != nullptr ? listener->letterData() : nullptr;
    // With no listener or no drawn letter the type becomes 0 and goes through the switch below
    // like any other value.
    const LetterType type = letter != nullptr ? letter->Letter.AwardLetter : static_cast<LetterType>(0);
    if (UIManager* windows = UIManager::Instance()) {
        // The reading window shows before the mail box hides, so the shooters stay paused throughout.
        switch (type) {
            case LetterType::SpecialLetter:
                windows->ShowWindow<Panel_Mail>();
                break;
            case LetterType::PostCard:
                windows->ShowWindow<Panel_PostCard>();
                // The hook is optional; when it is not set, the postcard still opens and only the
                // collection entry is left as it was.
                if (const auto& enable = MailPanelHooks::Get().enableCollectItem) {
                    enable();
                }
                break;
            case LetterType::PollLetter:
                windows->ShowWindow<Panel_PollLetter>();
                break;
            default:
                Debuger::LogWarning("Panel_PickLetter : letter of unknown type ", static_cast<int>(type),
                                    ", opened as a plain letter");
                windows->ShowWindow<Panel_PollLetter>();
                break;
        }
    }
    // Hiding stands outside the UIManager test, so the mail box closes even if no reading window
    // could be opened.
    Hide();
    m_IsPickingLetter = false;
}

void Panel_PickLetter::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen2(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_PickLetter::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose2(bg.Get(), bgMask(), std::move(onComplete));
}
