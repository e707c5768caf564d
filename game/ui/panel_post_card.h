#pragma once
// Panel_PostCard: a picture postcard. As a reward (shown without data) it copies the drawn letter
// (GameLogicListener::letterData), shows its picture ("UI/Textures/明信片插画{n}" with the letter's
// LetterResNumber) and, once the player taps the card or the background, turns over to show the
// letter's text and earnings, and the combo bubble pops in. "btn_collect" pays the earnings (an
// interstitial "interstitial_postcard" may be requested on the way) and "btn_collect_video" pays them
// times the video multiple after a rewarded video; either raises GameResponse::UI::onLetterCollect and
// hides the window. When the main panel's collection entry is visible the card then turns to its front
// and flies into the entry; otherwise it closes with the pop-up animation.
//
// From the collection (show data named "collection" holding a PostCardStruct) it shows that card's
// picture and text read-only: it cannot be turned over, has no collect buttons, and a background tap
// closes it.
//
// A pop-up (Popup, black background) with UITweenHelper's PopupOpen / PopupClose on "root". Main thread
// only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/window/window_interfaces.h"
#include "game/data/letter_struct.h"
#include "game/ui/base_letter_panel.h"
#include "game/ui/card_rotator.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"

class Panel_PostCard : public BaseLetterPanel, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PostCard";
    static constexpr float kFlightDelay = 0.1f;

    // "UI/Textures/明信片插画{n}".
    static std::string PicturePath(int number);

    const LetterAwardStruct& srcData() const { return m_SrcData; }
    bool IsShowCollection() const { return m_IsShowCollection; }
    CardRotator* rotator() const { return m_Rotator.Get(); }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnClickBgMask() override;

private:
    void OnClickCard();
    void TurnToBack();
    void ShowPicture(int number);
    void SetButtonsActive(bool active);
    void SetHintActive(bool active);

    engine::Handle<engine::Transform> root;
    engine::Handle<engine::RectTransform> rectTarget;
    engine::Handle<CardRotator> m_Rotator;
    engine::Handle<engine::UIImage> cardImage;
    engine::Handle<engine::Text> lb_content;
    engine::Handle<engine::Text> lb_earning;
    engine::Handle<engine::Text> lb_CollectMultiple;
    engine::Handle<engine::Text> lb_hint;  // "tap to turn it over", while the front of a reward shows
    engine::Handle<engine::GameObject> m_Buttons;
    engine::Handle<ComboBubble> comboBubble;
    std::vector<engine::Handle<CollectButonColorModifier>> buttonColorModifiers;
    LetterAwardStruct m_SrcData;
    bool m_IsShowCollection = false;
};
