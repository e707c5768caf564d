/*
 * Plays the bubble's pop-in as a scale tween and then hands over to the animator's idle state. The
 * tween and the animator take turns, so PlayAnim switches the animator off and the tween's
 * completion switches it on again. Both PlayAnim and OnDisable end a running pop-in through
 * KillShowTween.
 */
#include "game/ui/multiple_bubble.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/tween/transform_tweens.h"

void MultipleBubble::PlayAnim() {
    engine::Animator* animator = anim.Get();
    if (animator != nullptr && animator->enabled()) {
        animator->SetEnabled(false);
    }
    gameObject()->SetActive(true);
    KillShowTween();
    transform()->SetLocalScale(glm::vec3(0.0f));
    if (engine::Transform* background = bg.Get()) {
        background->SetLocalScale(glm::vec3(1.0f));
    }
    m_ShowTween = engine::TweenScale(*transform(), 1.0f, kPopDuration)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete([this] {
                          // The finished tween is forgotten first, so a later KillShowTween has
                          // nothing left to kill.
                          m_ShowTween = {};
                          if (engine::Animator* idle = anim.Get()) {
                              idle->SetEnabled(true);
                              if (idle->HasState(0, kIdleState)) {
                                  idle->Play(kIdleState, 0, 0.0f);
                              }
                          }
                      });
}

void MultipleBubble::OnDisable() {
    KillShowTween();
}

void MultipleBubble::KillShowTween() {
    if (m_ShowTween.IsActive()) {
        // The member is cleared before the kill, so anything the kill triggers already sees no
        // running tween. Passing false leaves the scale where it is; the next PlayAnim starts from
        // 0 again.
        engine::Tween running = m_ShowTween;
        m_ShowTween = {};
        running.Kill(false);
    }
}

void MultipleBubble::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(bg);
    visit(lb_multiple);
    visit(anim);
}
