/*
 * Shows one tip at a time through a small state machine. ShowTips stores the text and timings and
 * picks the first state; OnUpdate then moves it on frame by frame until the box and the window
 * hide. Each phase has its own counter, reset both by ShowTips and when the phase ends.
 */
#include "game/ui/panel_tips.h"

#include <algorithm>
#include <utility>

#include "engine/time/game_time.h"
#include "framework/log/debuger.h"

namespace {

// Keeps the fade divisions away from zero and negative times. With a fade of 0 and a frame of 1/60
// s the step is about 167, far above the 1 that ends the fade.
constexpr float kMinFadeTime = 0.0001f;

}  // namespace

void Panel_Tips::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top;
    property.bgMaskMode = UIWindowBgMaskMode::None;
    property.dontDestroy = true;
}

void Panel_Tips::OnInit() {
    if (engine::Transform* box = transform()->Find("box")) {
        canvasGroup = box->gameObject()->GetComponent<engine::CanvasGroup>();
    }
    if (engine::Transform* text = transform()->Find("box/lb_Content")) {
        lb_Content = text->gameObject()->GetComponent<engine::Text>();
    }
    if (canvasGroup.Get() == nullptr || lb_Content.Get() == nullptr) {
        Debuger::LogWarning("Panel_Tips : the layout has no 'box' canvas group or 'box/lb_Content' text");
    }
    HideBox();
}

void Panel_Tips::OnAfterHide(const UIWindowData&) {
    // A window hidden in the middle of a tip also returns to Hide, so the next tip fades in
    // instead of appearing at full alpha.
    HideBox();
}

void Panel_Tips::ShowTips(std::string tips, float duration, float fadeInTime, float fadeOutTime) {
    m_Tips = std::move(tips);
    if (engine::Text* text = lb_Content.Get()) {
        text->SetText(m_Tips);
    }
    m_ShowTime = 0.0f;
    m_FadeInPercent = 0.0f;
    m_FadeOutPercent = 0.0f;
    if (engine::CanvasGroup* box = canvasGroup.Get()) {
        box->gameObject()->SetActive(true);
    }
    m_LifeTime = duration;
    m_FadeInTime = fadeInTime;
    m_FadeOutTime = fadeOutTime;
    // m_ShowState still describes the previous tip here, so it must be read before it is set.
    if (m_ShowState == ShowState::Show || m_ShowState == ShowState::FadeOut) {
        m_ShowState = ShowState::Show;
        SetAlpha(1.0f);
    } else {
        m_ShowState = ShowState::FadeIn;
        SetAlpha(0.0f);
    }
}

float Panel_Tips::alpha() const {
    const engine::CanvasGroup* box = canvasGroup.Get();
    return box != nullptr ? box->alpha() : 0.0f;
}

void Panel_Tips::OnUpdate() {
    const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
    switch (m_ShowState) {
        case ShowState::FadeIn:
            m_FadeInPercent += dt / std::max(kMinFadeTime, m_FadeInTime);
            SetAlpha(std::clamp(m_FadeInPercent, 0.0f, 1.0f));
            if (m_FadeInPercent >= 1.0f) {
                m_FadeInPercent = 0.0f;
                m_ShowState = ShowState::Show;
            }
            break;
        case ShowState::Show:
            m_ShowTime += dt;
            // A duration of 0 or less ends on the first frame spent in this state.
            if (m_ShowTime >= m_LifeTime) {
                m_ShowTime = 0.0f;
                m_ShowState = ShowState::FadeOut;
            }
            break;
        case ShowState::FadeOut:
            m_FadeOutPercent += dt / std::max(kMinFadeTime, m_FadeOutTime);
            SetAlpha(1.0f - std::clamp(m_FadeOutPercent, 0.0f, 1.0f));
            if (m_FadeOutPercent >= 1.0f) {
                m_FadeOutPercent = 0.0f;
                // Sets the state to Hide before the window is told to hide, so later updates do
                // nothing until ShowTips is called again.
                HideBox();
                Hide(false);
            }
            break;
        case ShowState::Hide:
            break;
    }
}

void Panel_Tips::HideBox() {
    if (engine::CanvasGroup* box = canvasGroup.Get()) {
        box->gameObject()->SetActive(false);
    }
    m_ShowState = ShowState::Hide;
}

void Panel_Tips::SetAlpha(float value) {
    if (engine::CanvasGroup* box = canvasGroup.Get()) {
        box->SetAlpha(value);
    }
}
