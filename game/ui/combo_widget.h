#pragma once
// ComboWidget: the combo counter of the hand launcher on the main panel.
//
// Contracts:
// - From creation to destruction it listens to DataResponse::onCombo and onComboBreak; it is hidden
//   when created (so author it active: an inactive widget would not listen until shown).
// - A combo above 0: shown, lb_combo = the count, the animator plays "pop" from the start, alpha 1,
//   and a fade-out in progress is cancelled. A combo of 0 or less, or a break, starts the fade-out:
//   only when shown and not already fading; alpha 1 -> 0 over 0.3 s of game time, then hidden.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

class ComboWidget : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr float kHideTime = 0.3f;

    ComboWidget() = default;
    ComboWidget(const ComboWidget& other)
        : Component(other), bg(other.bg), lb_combo(other.lb_combo), anim(other.anim) {}

    engine::Handle<engine::UIImage> bg;
    engine::Handle<engine::Text> lb_combo;
    engine::Handle<engine::Animator> anim;

    bool IsShown() const { return gameObject()->activeSelf(); }
    bool IsHiding() const { return m_DoHide; }
    float alpha() const { return m_CanvasGroup.Get() != nullptr ? m_CanvasGroup.Get()->alpha() : 1.0f; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void OnCombo(int comboTimes);
    void StartHide();

    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    engine::Subscription m_Combo, m_ComboBreak;
    bool m_DoHide = false;
    float m_HideTimer = 0.0f;
};
