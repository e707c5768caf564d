#pragma once
// Panel_PollLetter: the plain reward letter. It shows the drawn letter's earnings, the combo it was won
// with and two ways to collect: "btn_collect" pays the earnings (an interstitial "interstitial_pollletter"
// may be requested on the way, never waited for) and "btn_collect_video" pays them times the letter's
// video multiple after a rewarded video. Either raises GameResponse::UI::onLetterCollect with the letter
// and hides the window. Without a video the tip "Ads are loading, please wait..." shows and the window
// stays; a failed video leaves it open too.
//
// Showing copies GameLogicListener::letterData (a letter with no earnings shows and pays "0"), fills the
// texts, tints the buttons by the multiple and hides the bubble and the buttons; once shown the bubble
// pops in and the buttons pop in one after the other (video at 0.2 s, collect at 0.45 s, 0.3 s each,
// OutBack), the window locked until they are in (taps are ignored meanwhile).
//
// A pop-up (Popup, black background) with UITweenHelper's PopupOpen / PopupClose on "bg". Main thread
// only.

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/window/window_interfaces.h"
#include "game/data/letter_struct.h"
#include "game/ui/base_letter_panel.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"

class Panel_PollLetter : public BaseLetterPanel, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PollLetter";
    static constexpr float kButtonPopSeconds = 0.3f;
    static constexpr float kVideoButtonAt = 0.2f;
    static constexpr float kCollectButtonAt = 0.45f;

    // The letter this showing pays.
    const LetterAwardStruct& srcData() const { return m_SrcData; }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnAfterShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;

private:
    void PlayButtonEntrance();

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::GameObject> btnCollect;
    engine::Handle<engine::GameObject> btnCollectVideo;
    engine::Handle<engine::Text> lb_CollectMultiple;
    engine::Handle<engine::Text> lb_reward;
    engine::Handle<ComboBubble> comboBubble;
    std::vector<engine::Handle<CollectButonColorModifier>> buttonColorModifiers;
    LetterAwardStruct m_SrcData;
    engine::Sequence m_ShowTween;
};

// Fills a letter window's copy of the drawn letter: the listener's letter, or an empty plain letter;
// earnings that are empty become "0" (logged).
LetterAwardStruct CopyDrawnLetter(std::string_view window);
// Fills the combo bubble's texts ("Combo {0}", "X {0}" with two decimals) and hides it.
void PrepareComboBubble(ComboBubble* bubble, const LetterAwardStruct& letter);
