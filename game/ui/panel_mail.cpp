/*
 * Shows a letter in one of three views, chosen anew in OnBeforeShow: a collected letter to read,
 * the drawn special letter with its reward, or nothing. m_HasPendingLetter decides between the
 * last two; it is set from draws and cleared by a successful collect. m_IsShowCollection and
 * m_ShowsNothing then steer the clicks, the background tap and both animations. Collecting clears
 * the pending flag, reveals the firework, raises the collect event and hides, in that order.
 */
#include "game/ui/panel_mail.h"

#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/data_response.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_util.h"
#include "game/ui/mail_panel_hooks.h"
#include "game/ui/panel_poll_letter.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_Mail";
}

void Panel_Mail::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Mail::OnInit() {
    const engine::Transform& root = *transform();
    bg = FindInLayout<engine::Transform>(root, "bg", kName);
    contentScrollView = FindInLayout<engine::ScrollRect>(root, "bg/contentScrollView", kName);
    lb_Title = FindInLayout<engine::Text>(root, "bg/lb_Title", kName);
    lb_Content = FindInLayout<engine::Text>(root, "bg/contentScrollView/Viewport/Content/lb_Content", kName);
    lb_Ending = FindInLayout<engine::Text>(root, "bg/contentScrollView/Viewport/Content/lb_Ending", kName);
    btnCollect = FindInLayout<engine::GameObject>(root, "bg/btn_collect", kName);
    // Inside the collect button, so it goes with it in the collection's read-only view.
    lb_Earnings = FindInLayout<engine::Text>(root, "bg/btn_collect/lb_Earnings", kName);
    // The caption is set once here and no handle to it is kept, since it does not depend on the
    // letter.
    if (auto* label = FindInLayout<engine::Text>(root, "bg/btn_collect/lb_collect", kName)) {
        label->SetText(GameUtil::GetText("Collect"));
    }
    // Which letter waits: the one drawn last, until it is collected. The window is made when the game
    // is ready, before any draw; a letter drawn before it existed is read from the listener.
    const GameLogicListener* listener = GameLogicListener::InstanceNotAutoCreate();
    const LetterMsg* drawn = listener != nullptr ? listener->letterData() : nullptr;
    m_HasPendingLetter = drawn != nullptr && drawn->Letter.AwardLetter == LetterType::SpecialLetter;
    m_LetterDrawn = DataResponse::onLotteryLetter.Subscribe([this](const LetterMsg& msg) {
        // Each draw overwrites the flag, so drawing a letter of another type also ends the wait of
        // an uncollected special one.
        m_HasPendingLetter = msg.Letter.AwardLetter == LetterType::SpecialLetter;
    });
}

void Panel_Mail::OnDestroyWindow() {
    // The callback writes into this window through a captured this, so it has to be cut off before
    // the window goes away.
    m_LetterDrawn.Unsubscribe();
    BaseLetterPanel::OnDestroyWindow();
}

void Panel_Mail::SetTexts(const std::string& title, const std::string& content, const std::string& ending) {
    if (engine::Text* label = lb_Title.Get()) {
        label->SetText(title);
    }
    if (engine::Text* label = lb_Content.Get()) {
        label->SetText(content);
    }
    if (engine::Text* label = lb_Ending.Get()) {
        label->SetText(ending);
    }
}

// The window is reused, so each view has to set or undo what the others changed: the body, the
// collect button and the flags.
void Panel_Mail::OnBeforeShow(const UIWindowData& showData) {
    BaseLetterPanel::OnBeforeShow(showData);
    ResetCollectState();
    m_ShowsNothing = false;
    if (engine::Transform* body = bg.Get()) {
        body->gameObject()->SetActive(true);
    }
    const LetterStruct* letter = nullptr;
    // The name is checked before DataAs is used. Collection data without a letter falls through to
    // the reward path and is treated like a show without data.
    if (showData != nullptr && showData->name() == "collection") {
        letter = showData->DataAs<LetterStruct>();
        if (letter == nullptr) {
            Debuger::LogWarning("Panel_Mail : collection data without a letter");
        }
    }
    if (letter != nullptr) {
        m_IsShowCollection = true;
        // Drops the reward of an earlier show, so srcData() does not return it while a collection
        // letter is on screen.
        m_SrcData = {};
        SetTexts(letter->Title, letter->Content, letter->End);
        if (engine::GameObject* button = btnCollect.Get()) {
            button->SetActive(false);
        }
        return;
    }
    m_IsShowCollection = false;
    if (!m_HasPendingLetter) {
        // Nothing is pending, so the body is switched off and the background made transparent;
        // OnAfterShow then hides the window one frame later.
        Debuger::LogWarning("Panel_Mail : no special letter to show");
        m_ShowsNothing = true;
        m_SrcData = {};
        if (engine::Transform* body = bg.Get()) {
            body->gameObject()->SetActive(false);
        }
        if (engine::UIImage* mask = bgMask()) {
            mask->SetAlpha(0.0f);
        }
        return;
    }
    // Keeps a copy for the whole show: OnClickButton later reveals the firework and raises the
    // collect event from this same data.
    m_SrcData = CopyDrawnLetter(kName);
    // Stands in when the letter has no content, so the labels are emptied instead of keeping the
    // previous letter's text. It has to outlive the reference below, hence a named local.
    const MailInfo empty;
    const MailInfo& mail = m_SrcData.Content != nullptr ? *m_SrcData.Content : empty;
    SetTexts(mail.Title, mail.Content, mail.Inscriber);
    if (engine::Text* earnings = lb_Earnings.Get()) {
        earnings->SetText(
            GameUtil::FormatText(GameUtil::GetText("receive some extra satisfaction"),
                                 {BigValueStringUtil::ToBigValueString(m_SrcData.LetterEarnings)}));
    }
    if (engine::GameObject* button = btnCollect.Get()) {
        // An earlier collection view may have switched the button off.
        button->SetActive(true);
    }
}

void Panel_Mail::OnShow(const UIWindowData& showData) {
    BaseLetterPanel::OnShow(showData);
    // Next frame: the layout has sized the text by then.
    DelayDoActionNextFrame([this] { RefreshScroll(); });
}

void Panel_Mail::OnAfterShow(const UIWindowData& showData) {
    BaseLetterPanel::OnAfterShow(showData);
    if (m_ShowsNothing) {
        // Next frame: hiding inside the show would come before the show is announced.
        DelayDoActionNextFrame([this] { Hide(false); });
    }
}

void Panel_Mail::RefreshScroll() {
    engine::ScrollRect* scroll = contentScrollView.Get();
    const engine::RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    const engine::RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const engine::Rect inner = content->rect();
    const engine::Rect view = viewport->rect();
    // The scroll view is enabled when either dimension overflows. With a viewport of 600 by 800,
    // content of 600 by 801 scrolls, while content of exactly 600 by 800 does not.
    scroll->SetEnabled(inner.width > view.width || inner.height > view.height);
}

void Panel_Mail::OnClickButton(engine::GameObject* button) {
    // The collection and empty views can never collect, even if a click on the button still
    // reaches them.
    if (button == nullptr || button->name() != "btn_collect" || m_IsShowCollection || m_ShowsNothing) {
        return;
    }
    // When the collect is refused the letter stays pending and the window stays open.
    if (!TryPlainCollect({})) {
        return;
    }
    // Cleared before the hook and the event run, so if either of them leads to another show
    // without data, this letter is not offered again.
    m_HasPendingLetter = false;
    // The hook may be unset; the letter is then collected without a reveal.
    if (const auto& reveal = MailPanelHooks::Get().enableNewFirework) {
        reveal(m_SrcData.FireworkName);
    }
    RaiseLetterCollect(false, m_SrcData);
    Hide();
}

void Panel_Mail::OnClickBgMask() {
    if (m_IsShowCollection) {
        Hide();
    }
}

void Panel_Mail::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    // In the empty view the mask is withheld, so the opening animation cannot fade in the
    // background that OnBeforeShow made transparent.
    engine::UIImage* mask = m_ShowsNothing ? nullptr : bgMask();
    UITweenHelper::PopupOpen(bg.Get(), mask, WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_Mail::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    // Only a reward letter flies to the collection entry, and only when the base class says it
    // can; the other views close as a normal pop-up. Each path hands onComplete on exactly once,
    // and the return keeps the moved callback from being used again.
    if (!m_IsShowCollection && !m_ShowsNothing && CanTweenToCollectionItem()) {
        auto* body = dynamic_cast<engine::RectTransform*>(bg.Get());
        TweenToCollectionItem(body, body, bgMask(), false, std::move(onComplete));
        return;
    }
    UITweenHelper::PopupClose(bg.Get(), m_ShowsNothing ? nullptr : bgMask(), std::move(onComplete));
}
