#pragma once
// Panel_Tips: the one tip line of the game screen ("UI/Prefabs/Panel_Tips"), shown through MessageTips.
// A box (`canvasGroup`, whose alpha fades) holding the text `lb_Content`; a Top window without a
// background, kept when hidden.
//
//   MessageTips::Show(GameUtil::GetText("Ads are loading, please wait..."), 1.5f, 0.5f, 0.5f);
//
// Contracts:
// - ShowTips(tips, duration, fadeIn, fadeOut) shows the text as given and restarts the timing: a tip
//   shown at full alpha or fading out is replaced at full alpha at once (state Show) and stays for a
//   whole new `duration`; otherwise (hidden or fading in) it fades in from alpha 0 (state FadeIn).
// - Timing runs on unscaled time (a paused game still sees its tips): FadeIn for fadeIn seconds,
//   Show for `duration` seconds at full alpha, FadeOut for fadeOut seconds, then the box is hidden and
//   the window hides itself (state Hide). Fade lengths below 0.0001 s count as 0.0001 s, so a tip with
//   no fade-in is at full alpha after one frame.
// - When created and whenever hidden, the box is hidden and the state is Hide.
// - A layout without the box or the text logs once; the timing still runs, nothing is drawn.
// Main thread only.

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/window/base_window.h"

class Panel_Tips : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Tips";

    enum class ShowState { Hide = 0, Show = 1, FadeIn = 2, FadeOut = 3 };

    void ShowTips(std::string tips, float duration, float fadeInTime, float fadeOutTime);

    const std::string& tips() const { return m_Tips; }
    float duration() const { return m_LifeTime; }
    float fadeInTime() const { return m_FadeInTime; }
    float fadeOutTime() const { return m_FadeOutTime; }
    ShowState showState() const { return m_ShowState; }
    // The box's alpha (0 when there is no box).
    float alpha() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterHide(const UIWindowData& hideData) override;
    void OnUpdate() override;

private:
    void HideBox();
    void SetAlpha(float alpha);

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> lb_Content;
    std::string m_Tips;
    float m_ShowTime = 0.0f;
    float m_LifeTime = 3.0f;
    float m_FadeInPercent = 0.0f;
    float m_FadeOutPercent = 0.0f;
    float m_FadeInTime = 0.5f;
    float m_FadeOutTime = 0.5f;
    ShowState m_ShowState = ShowState::Hide;
};
