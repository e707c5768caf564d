/*
 * Shows the combo count when a message arrives and fades it out after a break. OnCombo shows the
 * widget and cancels a fade, StartHide only arms one, and Update carries it out frame by frame.
 * m_DoHide and m_HideTimer hold the fade's state, and the alpha is worked out from the timer.
 */
#include "game/ui/combo_widget.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/time/game_time.h"
#include "game/flow/data_response.h"

void ComboWidget::Awake() {
    m_CanvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    m_Combo = DataResponse::onCombo.Subscribe([this](const ComboMsg& msg) { OnCombo(msg.ComboTimes); });
    m_ComboBreak = DataResponse::onComboBreak.Subscribe([this] { StartHide(); });
    // Hidden only after subscribing, so the inactive widget still hears the combo that shows it
    // again.
    gameObject()->SetActive(false);
}

void ComboWidget::OnDestroy() {
    // Both handlers capture this, so they must be gone before the widget is.
    m_Combo.Unsubscribe();
    m_ComboBreak.Unsubscribe();
}

void ComboWidget::OnCombo(int comboTimes) {
    if (comboTimes <= 0) {
        StartHide();
        return;
    }
    gameObject()->SetActive(true);
    if (engine::Text* label = lb_combo.Get()) {
        label->SetText(std::to_string(comboTimes));
    }
    if (engine::Animator* animator = anim.Get(); animator != nullptr && animator->HasState(0, "pop")) {
        animator->Play("pop", 0, 0.0f);
    }
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
    m_DoHide = false;
    m_HideTimer = 0.0f;
}

void ComboWidget::StartHide() {
    // Without the m_DoHide test, repeated breaks would restart the timer and stretch the fade.
    if (m_DoHide || !gameObject()->activeSelf()) {
        return;
    }
    m_DoHide = true;
    m_HideTimer = 0.0f;
}

void ComboWidget::Update() {
    if (!m_DoHide) {
        return;
    }
    m_HideTimer += static_cast<float>(engine::Time::deltaTime());
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
        // At 0.09 s the alpha is 0.7; a frame that overshoots to 0.33 s would give -0.1, which the
        // clamp turns into 0.
        group->SetAlpha(std::clamp(1.0f - m_HideTimer / kHideTime, 0.0f, 1.0f));
    }
    if (m_HideTimer >= kHideTime) {
        m_DoHide = false;
        m_HideTimer = 0.0f;
        gameObject()->SetActive(false);
    }
}

void ComboWidget::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(bg);
    visit(lb_combo);
    visit(anim);
    visit(m_CanvasGroup);
}
