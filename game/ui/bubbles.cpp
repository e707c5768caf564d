/*
 * Pops a bubble in by scaling its transform, then hands it over to its animator. The tween handle
 * links the steps: PlayAnim fills it, and completion, a replay or OnDisable empties it. Subclasses
 * supply only the idle state's name.
 */
#include "game/ui/bubbles.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/tween/transform_tweens.h"

void BubbleBase::PlayAnim() {
    engine::Animator* animator = anim.Get();
    if (animator != nullptr && animator->enabled()) {
        // The animator stays off during the pop so that it cannot drive the bubble while the tween
        // scales it.
        animator->SetEnabled(false);
    }
    gameObject()->SetActive(true);
    if (m_ShowTween.IsActive()) {
        engine::Tween running = m_ShowTween;
        // The member is emptied before the kill, through a local copy, so it already reads as
        // having no tween while Kill runs.
        m_ShowTween = {};
        running.Kill(false);
    }
    transform()->SetLocalScale(glm::vec3(0.0f));
    if (engine::Transform* background = bg.Get()) {
        background->SetLocalScale(glm::vec3(1.0f));
    }
    m_ShowTween = engine::TweenScale(*transform(), 1.0f, kPopDuration)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete([this] {
                          m_ShowTween = {};
                          if (engine::Animator* idle = anim.Get()) {
                              idle->SetEnabled(true);
                              // An animator without this idle state is still enabled, but is not
                              // asked to play it.
                              if (idle->HasState(0, IdleState())) {
                                  idle->Play(IdleState(), 0, 0.0f);
                              }
                          }
                      });
}

void BubbleBase::OnDisable() {
    if (m_ShowTween.IsActive()) {
        engine::Tween running = m_ShowTween;
        m_ShowTween = {};
        running.Kill(false);
    }
}

void BubbleBase::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(bg);
    visit(lb_multiple);
    visit(anim);
}

void ComboBubble::VisitReferences(engine::ReferenceVisitor& visit) {
    BubbleBase::VisitReferences(visit);
    visit(lb_combo);
}
