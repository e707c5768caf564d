#pragma once
// Panel_PickLetter: the mail box that appears when a wave of clouds is cleared. Tapping it
// ("btn_PickLetter") plays the mail box animation ("MailBox"), and 1.2 s later the drawn letter
// (GameLogicListener::letterData) is taken out: a special letter opens Panel_Mail, a postcard opens
// Panel_PostCard and makes the main panel's collection entry visible, a plain letter opens
// Panel_PollLetter; then the mail box hides. A letter of any other type (a draw that failed) opens
// Panel_PollLetter too, so collecting it still draws the next wave and the shooters resume.
//
// A pop-up (Popup, black background) that enters and leaves with UITweenHelper's PopupOpen2 /
// PopupClose2. A second tap while a pick runs does nothing. Main thread only.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/animation/animator.h"
#include "framework/window/window_interfaces.h"
#include "game/ui/base_letter_panel.h"

class Panel_PickLetter : public BaseLetterPanel, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PickLetter";
    static constexpr float kPickDelay = 1.2f;
    static constexpr std::string_view kMailBoxState = "MailBox";

    bool IsPickingLetter() const { return m_IsPickingLetter; }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;

private:
    void PickLetter();

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Animator> mailBoxAnim;
    bool m_IsPickingLetter = false;
};
