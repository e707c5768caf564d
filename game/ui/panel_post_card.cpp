/*
 * Runs a picture card pop-up in two modes that OnBeforeShow chooses between: a reward filled from
 * a copy of the drawn letter, and a read-only collection view filled from the show data. OnInit
 * finds the layout's parts and keeps them as handles, and later code asks the handle again and
 * skips a part that is gone. m_IsShowCollection records the mode and steers the click handlers and
 * the exit. In a reward, taps on the card or background lead to TurnToBack, and the collect
 * buttons pass m_SrcData on to OnCollectButton. ExitAnimation then picks the flight or the plain
 * close.
 */
#include "game/ui/panel_post_card.h"

#include "engine/render/sprite.h"
#include "framework/log/debuger.h"
#include "framework/resource/resource_manager.h"
#include "framework/tween/ui_tween_helper.h"
#include "framework/window/ui_event_listener.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/app_const.h"
#include "game/ui/card_rotator.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"
#include "game/ui/game_util.h"
#include "game/ui/panel_poll_letter.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_PostCard";
}

// The number is appended without padding, so 7 ends the path in "明信片插画7"; a picture named with
// leading zeros would not match.
std::string Panel_PostCard::PicturePath(int number) {
    return "UI/Textures/明信片插画" + std::to_string(number);
}

void Panel_PostCard::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PostCard::OnInit() {
    const engine::Transform& window = *transform();
    root = FindInLayout<engine::Transform>(window, "root", kName);
    rectTarget = FindInLayout<engine::RectTransform>(window, "root/rectTarget", kName);
    m_Rotator = FindInLayout<CardRotator>(window, "root/rotator", kName);
    cardImage = FindInLayout<engine::UIImage>(window, "root/rotator/front/cardImage", kName);
    lb_content = FindInLayout<engine::Text>(window, "root/rotator/back/lb_content", kName);
    lb_earning = FindInLayout<engine::Text>(window, "root/rotator/back/earning/lb_earning", kName);
    lb_CollectMultiple =
        FindInLayout<engine::Text>(window, "root/buttons/btn_collect_video/lb_CollectMultiple", kName);
    m_Buttons = FindInLayout<engine::GameObject>(window, "root/buttons", kName);
    comboBubble = FindInLayout<ComboBubble>(window, "root/comboBubble", kName);
    for (CollectButonColorModifier* modifier :
         gameObject()->GetComponentsInChildren<CollectButonColorModifier>(true)) {
        buttonColorModifiers.emplace_back(modifier);
    }
    if (auto* label = FindInLayout<engine::Text>(window, "root/buttons/btn_collect/lb_collect", kName)) {
        label->SetText(GameUtil::GetText("Collect"));
    }
    lb_hint = FindInLayout<engine::Text>(window, "root/lb_hint", kName);
    if (engine::Text* hint = lb_hint.Get()) {
        hint->SetText(GameUtil::GetText("Tap the card to turn it over"));
    }
    if (auto* face = FindInLayout<engine::GameObject>(window, "root/rotator/front", kName)) {
        // The listener on the card's face keeps this callback, so it holds a handle instead of a
        // bare this and does nothing once the handle comes back empty.
        engine::Handle<Panel_PostCard> self(this);
        UIClickListener::Get(face)->onClick = [self](engine::GameObject*, engine::PointerEventData&) {
            if (Panel_PostCard* panel = self.Get()) {
                panel->OnClickCard();
            }
        };
    }
}

void Panel_PostCard::OnBeforeShow(const UIWindowData& showData) {
    BaseLetterPanel::OnBeforeShow(showData);
    ResetCollectState();
    // Each show starts from the same state whatever the last one left: root active and the card on
    // its front, which TurnToBack requires before it will turn the card.
    if (engine::Transform* body = root.Get()) {
        body->gameObject()->SetActive(true);
    }
    if (CardRotator* card = m_Rotator.Get()) {
        card->ShowFront();
    }
    // Stays null when there is no show data, when the data has another name, and when "collection"
    // data holds no postcard. All three cases go on as a reward; only the last one logs.
    const PostCardStruct* card = nullptr;
    if (showData != nullptr && showData->name() == "collection") {
        card = showData->DataAs<PostCardStruct>();
        if (card == nullptr) {
            Debuger::LogWarning("Panel_PostCard : collection data without a postcard");
        }
    }
    if (card != nullptr) {
        m_IsShowCollection = true;
        // Cleared so that srcData() does not go on reporting the reward of an earlier show.
        m_SrcData = {};
        if (engine::Text* content = lb_content.Get()) {
            content->SetText(card->Content);
        }
        ShowPicture(card->ResId);
        if (ComboBubble* bubble = comboBubble.Get()) {
            bubble->Hide();
        }
        SetButtonsActive(false);
        SetHintActive(false);
        // The earnings and multiple labels keep their old text here. The multiple sits under the
        // buttons just switched off, and the earnings are on the back, which neither click handler
        // turns to in this mode.
        return;
    }
    m_IsShowCollection = false;
    SetHintActive(true);
    // The letter is held as a copy, so the labels, the picture, the button colors and the later
    // collection in OnClickButton all work from the same values.
    m_SrcData = CopyDrawnLetter(kName);
    if (engine::Text* content = lb_content.Get()) {
        // A letter without content writes an empty text, so the words of the previous card do not
        // stay on the back.
        content->SetText(m_SrcData.Content != nullptr ? m_SrcData.Content->Content : std::string());
    }
    if (engine::Text* earning = lb_earning.Get()) {
        earning->SetText(BigValueStringUtil::ToBigValueString(m_SrcData.LetterEarnings));
    }
    if (engine::Text* multiple = lb_CollectMultiple.Get()) {
        multiple->SetText("x" + std::to_string(m_SrcData.AdAwardMul));
    }
    ShowPicture(m_SrcData.LetterResNumber);
    PrepareComboBubble(comboBubble.Get(), m_SrcData);
    for (const auto& modifier : buttonColorModifiers) {
        if (modifier) {
            modifier->SetColor(m_SrcData.AdAwardMul);
        }
    }
    SetButtonsActive(true);
}

// Without the image part nothing is loaded. A missing resource manager and a missing sprite end
// the same way, with a null picture and one warning that names the path.
void Panel_PostCard::ShowPicture(int number) {
    engine::UIImage* image = cardImage.Get();
    if (image == nullptr) {
        return;
    }
    const std::string path = PicturePath(number);
    ResourceManager* resources = ResourceManager::Instance();
    std::shared_ptr<engine::Sprite> picture =
        resources != nullptr ? resources->Load<engine::Sprite>(path) : nullptr;
    if (picture == nullptr) {
        Debuger::LogWarning("Panel_PostCard : no picture '", path, "'");
    }
    // Set even when null; otherwise the card would keep the picture of the previous show next to
    // the new text.
    image->SetSprite(std::move(picture));
}

void Panel_PostCard::SetButtonsActive(bool active) {
    if (engine::GameObject* buttons = m_Buttons.Get()) {
        buttons->SetActive(active);
    }
}

void Panel_PostCard::SetHintActive(bool active) {
    if (engine::Text* hint = lb_hint.Get()) {
        hint->gameObject()->SetActive(active);
    }
}

void Panel_PostCard::OnClickCard() {
    if (IsLock() || m_IsShowCollection) {
        return;
    }
    TurnToBack();
}

// Only the collection view closes on a background tap. For a reward the tap does the same as
// tapping the card, so it never leaves the window before a collect button is used.
void Panel_PostCard::OnClickBgMask() {
    if (m_IsShowCollection) {
        Hide();
        return;
    }
    TurnToBack();
}

void Panel_PostCard::TurnToBack() {
    CardRotator* card = m_Rotator.Get();
    // A card already on its back or still turning is left alone, so repeated taps neither restart
    // the turn nor queue the bubble's animation a second time.
    if (card == nullptr || !card->IsFront() || card->IsRotating()) {
        return;
    }
    SetHintActive(false);
    // The callback gets its own copy of the handle and does not need the panel; a bubble that is
    // gone by then is skipped.
    engine::Handle<ComboBubble> bubble = comboBubble;
    card->TweenToBack(false, [bubble] {
        if (ComboBubble* shown = bubble.Get()) {
            shown->PlayAnim();
        }
    });
}

void Panel_PostCard::OnClickButton(engine::GameObject* button) {
    // In the collection view m_SrcData is empty, so a click let through here would try to collect
    // an empty letter.
    if (button == nullptr || m_IsShowCollection) {
        return;
    }
    OnCollectButton(*button, AppConst::AdInterstitialPostCardKey, m_SrcData);
}

void Panel_PostCard::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    // The background fades in with the card: a flight before may have faded it out.
    UITweenHelper::PopupOpen(root.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_PostCard::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    // Either branch moves onComplete away, so the early return is needed to hand it to one
    // animation only.
    if (m_IsShowCollection || !CanTweenToCollectionItem()) {
        UITweenHelper::PopupClose(root.Get(), bgMask(), std::move(onComplete));
        return;
    }
    // The buttons, hint and bubble go first, so that the card leaves without them.
    SetButtonsActive(false);
    SetHintActive(false);
    if (ComboBubble* bubble = comboBubble.Get()) {
        bubble->Hide();
    }
    if (CardRotator* card = m_Rotator.Get()) {
        // Nothing waits for this turn to end: the flight starts after kFlightDelay (0.1), whether
        // or not the card has finished turning.
        card->TweenToFront(true, {});
    }
    // The lambda is mutable because it moves the completion out of its own capture, so it is good
    // for a single run. The handles are read when the delay ends, not when the exit begins.
    DelayDoAction(kFlightDelay, true, [this, done = std::move(onComplete)]() mutable {
        TweenToCollectionItem(root.Get(), rectTarget.Get(), bgMask(), true, std::move(done));
    });
}
