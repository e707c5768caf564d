/*
 * Pops a bubble in on unscaled time and then starts its idle animation. m_ShowTween links the
 * steps: PlayAnim replaces it, completion clears it, and OnDisable kills and clears it, so
 * IsPopping follows from it alone.
 */
#include "game/ui/combo_bubble.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/tween/transform_tweens.h"

void ComboBubble::PlayAnim() {
    engine::Animator* animator = anim.Get();
    if (animator != nullptr && animator->enabled()) {
        // Switched off so that the animator and the tween do not both drive the bubble during the
        // pop.
        animator->SetEnabled(false);
    }
    gameObject()->SetActive(true);
    m_ShowTween.Kill();
    // A replayed bubble may still be at scale 1, from where a tween to 1 would show no pop.
    transform()->SetLocalScale(glm::vec3(0.0f));
    if (engine::Transform* body = bg.Get()) {
        body->SetLocalScale(glm::vec3(1.0f));
    }
    engine::Handle<ComboBubble> self(this);
    m_ShowTween = engine::TweenScale(*transform(), 1.0f, kPopSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .SetUnscaled()
                      .OnComplete([self] {
                          ComboBubble* bubble = self.Get();
                          // The handle comes back null when the bubble is gone, and then there is
                          // no animator left to start.
                          if (bubble == nullptr) {
                              return;
                          }
                          bubble->m_ShowTween = {};
                          if (engine::Animator* idle = bubble->anim.Get()) {
                              idle->SetEnabled(true);
                              idle->Play(kIdleState, 0, 0.0f);
                          }
                      });
}

void ComboBubble::Hide() {
    gameObject()->SetActive(false);
}

void ComboBubble::OnDisable() {
    m_ShowTween.Kill();
    m_ShowTween = {};
}

void ComboBubble::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(bg);
    visit(lb_combo);
    visit(lb_multiple);
    visit(anim);
}
