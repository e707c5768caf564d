#pragma once
// Panel_CommentRemind: the rating prompt. The star page ("bgAsk") lets the player choose one to five
// stars and rate ("btn_rate", usable once a star is chosen): five stars open the store's rating page
// and close the prompt; fewer bring in the feedback page ("bgEmail"), whose "btn_ok" opens the
// feedback e-mail and closes, while "btn_later" closes. "btn_close" closes from either page; a
// background tap does nothing.
//
// GameResponse::UI::onCommendOperation reports what happened, with the star count: ConfirmVote when
// rating, SendFeedback when the e-mail is chosen, and on every close CloseAfterStars if the player
// touched anything since the prompt showed, otherwise CloseDirectly.
//
// A pop-up (Popup2, black background) destroyed when closed, so each prompt starts with no stars. The
// page of the current state pops in (scale 0 -> 1, 0.25 s, OutBack) and out (-> 0, 0.25 s, InBack),
// on unscaled time. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"
#include "game/flow/game_enums.h"

class Panel_CommentRemind;

// The star page's stars: "layout_star"'s children in order (each an image the player taps) and the
// rate button "btn_rate", usable once a star is chosen. Star i (from 0) shows "星星1" below the count,
// "星星2" from it on.
class AskPanel : public engine::Component {
public:
    Panel_CommentRemind* panel = nullptr;

    // Finds the stars and the button (made not interactable) and shows no stars.
    void Init(Panel_CommentRemind& owner);
    void SetStarCount(int count);
    int GetStarCount() const { return m_StarCount; }
    std::size_t starCount() const { return m_Stars.size(); }

private:
    void OnStarClicked(std::size_t index);

    std::vector<engine::Handle<engine::UIImage>> m_Stars;
    int m_StarCount = 0;
    engine::Handle<engine::Transform> m_StarRoot;
    engine::Handle<engine::Button> m_Btn_Rate;
};

class Panel_CommentRemind : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_CommentRemind";
    static constexpr float kPageSeconds = 0.25f;

    enum class PanelState { Ask = 0, Email = 1 };

    PanelState currentPanelState() const { return m_CurrentPanelState; }
    AskPanel* askPanel() const { return m_AskPanel.Get(); }
    // The player touched the prompt (a star, rate or send) since it showed.
    bool IsDoSomething() const { return m_IsDoSomething; }
    void MarkDoSomething() { m_IsDoSomething = true; }

    // Reports the close (CloseAfterStars or CloseDirectly), then closes as every window does.
    void Close(bool animate) override;

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnHide(const UIWindowData& hideData) override;
    void OnClickButton(engine::GameObject* button) override;

private:
    void Raise(OperationType type);
    engine::Transform* CurrentPage() const;
    void PageIn(engine::Transform* page, std::function<void()> onComplete);

    engine::Handle<engine::Transform> bgAsk;
    engine::Handle<engine::Transform> bgEmail;
    engine::Handle<AskPanel> m_AskPanel;
    PanelState m_CurrentPanelState = PanelState::Ask;
    bool m_IsDoSomething = false;
    engine::Tween m_PageTween;
};
