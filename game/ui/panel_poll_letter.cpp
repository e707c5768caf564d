/*
 * Presents the drawn letter's reward and lets the player collect it. OnBeforeShow copies the
 * letter into m_SrcData, fills the texts from it and hides the bubble and buttons; OnAfterShow
 * brings them in with the window locked. A button tap hands the same m_SrcData to the base class's
 * OnCollectButton, so what is shown and what is collected come from one copy. CopyDrawnLetter and
 * PrepareComboBubble are free functions that take what they need as arguments, so they do not
 * depend on this window.
 */
#include "game/ui/panel_poll_letter.h"

#include <string>

#include "engine/tween/transform_tweens.h"
#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/app_const.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_util.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_PollLetter";
}

LetterAwardStruct CopyDrawnLetter(std::string_view window) {
    const GameLogicListener* listener = GameLogicListener::InstanceNotAutoCreate();
    const LetterMsg* drawn = listener != nullptr ? listener->letterData() : nullptr;
    // A copy by value, so putting "0" in it below leaves the listener's letter untouched, and a
    // later draw cannot change the letter on display.
    LetterAwardStruct letter = drawn != nullptr ? drawn->Letter : LetterAwardStruct{};
    if (letter.LetterEarnings.empty()) {
        Debuger::LogWarning(window, " : the letter has no earnings, it pays 0");
        letter.LetterEarnings = "0";
    }
    return letter;
}

// Accepts a null bubble, for a layout without one. A combo of 7 with a factor of 1.5 gives "Combo
// 7" and "X 1.50".
void PrepareComboBubble(ComboBubble* bubble, const LetterAwardStruct& letter) {
    if (bubble == nullptr) {
        return;
    }
    if (engine::Text* combo = bubble->lb_combo.Get()) {
        combo->SetText("Combo " + std::to_string(letter.Combo));
    }
    if (engine::Text* multiple = bubble->lb_multiple.Get()) {
        multiple->SetText("X " + GameUtil::FixedTwoDecimals(letter.Times));
    }
    // The bubble stays hidden until OnAfterShow calls PlayAnim on it.
    bubble->Hide();
}

void Panel_PollLetter::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PollLetter::OnInit() {
    const engine::Transform& root = *transform();
    bg = FindInLayout<engine::Transform>(root, "bg", kName);
    btnCollect = FindInLayout<engine::GameObject>(root, "bg/btn_collect", kName);
    btnCollectVideo = FindInLayout<engine::GameObject>(root, "bg/btn_collect_video", kName);
    lb_CollectMultiple = FindInLayout<engine::Text>(root, "bg/btn_collect_video/lb_CollectMultiple", kName);
    lb_reward = FindInLayout<engine::Text>(root, "bg/reward/lb_reward", kName);
    comboBubble = FindInLayout<ComboBubble>(root, "bg/comboBubble", kName);
    // The modifiers are gathered once, inactive children included, so OnBeforeShow can tint them
    // all without searching again.
    for (CollectButonColorModifier* modifier :
         gameObject()->GetComponentsInChildren<CollectButonColorModifier>(true)) {
        buttonColorModifiers.emplace_back(modifier);
    }
    if (auto* label = FindInLayout<engine::Text>(root, "bg/btn_collect/lb_collect", kName)) {
        label->SetText(GameUtil::GetText("Collect"));
    }
    if (auto* label = FindInLayout<engine::Text>(root, "bg/lb_title", kName)) {
        label->SetText(GameUtil::GetText("Mail"));
    }
    if (auto* label = FindInLayout<engine::Text>(root, "bg/lb_desc", kName)) {
        label->SetText(GameUtil::GetText("You received from the letter"));
    }
}

void Panel_PollLetter::OnBeforeShow(const UIWindowData& showData) {
    BaseLetterPanel::OnBeforeShow(showData);
    ResetCollectState();
    m_SrcData = CopyDrawnLetter(kName);
    if (engine::Text* reward = lb_reward.Get()) {
        reward->SetText(BigValueStringUtil::ToBigValueString(m_SrcData.LetterEarnings));
    }
    if (engine::Text* multiple = lb_CollectMultiple.Get()) {
        multiple->SetText("x" + std::to_string(m_SrcData.AdAwardMul));
    }
    PrepareComboBubble(comboBubble.Get(), m_SrcData);
    // The tint uses the same multiple as the "x" label, so colour and text agree for each letter.
    for (const auto& modifier : buttonColorModifiers) {
        if (modifier) {
            modifier->SetColor(m_SrcData.AdAwardMul);
        }
    }
    // An earlier showing leaves the buttons active and at full size. Without this they would be
    // visible while the window opens, then vanish and pop in again.
    for (const auto& button : {btnCollect, btnCollectVideo}) {
        if (button) {
            button->SetActive(false);
        }
    }
}

void Panel_PollLetter::OnAfterShow(const UIWindowData& showData) {
    BaseLetterPanel::OnAfterShow(showData);
    if (ComboBubble* bubble = comboBubble.Get()) {
        bubble->PlayAnim();
    }
    PlayButtonEntrance();
}

void Panel_PollLetter::PlayButtonEntrance() {
    // The old entrance must be killed before Lock. Killing it runs its OnKill callback, which
    // unlocks the window, and after Lock that would undo the new lock.
    m_ShowTween.Kill();
    Lock();
    m_ShowTween = engine::Sequence::Create();
    // The video button grows from 0.2 s to 0.5 s and the collect button from 0.45 s to 0.75 s, so
    // they overlap by 0.05 s and the lock lasts about 0.75 s. A button missing from the layout is
    // skipped and the other keeps its time.
    const std::pair<engine::Handle<engine::GameObject>, float> entrances[] = {
        {btnCollectVideo, kVideoButtonAt}, {btnCollect, kCollectButtonAt}};
    for (const auto& [button, at] : entrances) {
        if (engine::GameObject* object = button.Get()) {
            object->SetActive(true);
            // Scaled to zero as soon as it is activated, because its tween starts only later in
            // the sequence and the button would show at full size until then.
            object->transform()->SetLocalScale(glm::vec3(0.0f));
            m_ShowTween.Insert(at, engine::TweenScale(*object->transform(), 1.0f, kButtonPopSeconds)
                                       .SetEase(engine::Ease::OutBack));
        }
    }
    // The sequence can end after the window is gone, so its callback holds a handle and tests it
    // before unlocking.
    engine::Handle<Panel_PollLetter> self(this);
    m_ShowTween.SetEase(engine::Ease::Linear).SetUnscaled().SetTarget(gameObject()).OnKill([self] {
        // Completed or cut short (the window destroyed): the window never stays locked by it.
        if (Panel_PollLetter* panel = self.Get()) {
            panel->UnLock();
        }
    });
}

void Panel_PollLetter::OnClickButton(engine::GameObject* button) {
    if (button == nullptr) {
        return;
    }
    // Button names are not tested here: each non-null button goes to OnCollectButton, along with
    // this window's own interstitial key and the letter on display.
    OnCollectButton(*button, AppConst::AdInterstitialPollLetterKey, m_SrcData);
}

void Panel_PollLetter::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_PollLetter::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose(bg.Get(), bgMask(), std::move(onComplete));
}
