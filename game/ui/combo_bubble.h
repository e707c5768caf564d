#pragma once
// ComboBubble: the small bubble on the letter windows that shows the combo the letter was won with
// ("Combo 12", "X 1.43"). The letter windows fill its texts, hide it, and play it when the reward shows.
//
//   bubble->lb_combo->SetText("Combo 12");
//   bubble->PlayAnim();   // pops in (scale 0 -> 1 over 0.5 s, OutBack), then idles ("ComboBubble_idle")
//   bubble->Hide();
//
// Contracts: PlayAnim disables the animator, shows the bubble, kills a running pop, sets the bubble's
// scale to 0 and bg's to 1, and scales the bubble to 1 on unscaled time; when the pop completes the
// animator is enabled and plays "ComboBubble_idle" from its start. Hide deactivates the bubble; a pop
// running when the bubble is disabled is killed without completing. Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/text.h"

class ComboBubble : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr const char* kIdleState = "ComboBubble_idle";

    // Prefab fields.
    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Text> lb_combo;
    engine::Handle<engine::Text> lb_multiple;
    engine::Handle<engine::Animator> anim;

    void PlayAnim();
    void Hide();
    bool IsPopping() const { return m_ShowTween.IsActive(); }

protected:
    void OnDisable() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Tween m_ShowTween;
};
