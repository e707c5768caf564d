/*
 * Turns a card about its y axis with a tween and separately picks the visible face from the
 * direction the card points. The two halves meet only in the transform: the tween writes the
 * angles and CheckSide reads the result in LateUpdate. The faces therefore swap when the card
 * passes edge-on, with no timing of their own.
 */
#include "game/ui/card_rotator.h"

#include <glm/glm.hpp>

#include "engine/core/reference_visitor.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

void CardRotator::TweenToBack(bool fouceStop, std::function<void()> onFinish) {
    TweenToAngle(-180.0f, fouceStop, std::move(onFinish));
}

void CardRotator::TweenToFront(bool fouceStop, std::function<void()> onFinish) {
    TweenToAngle(0.0f, fouceStop, std::move(onFinish));
}

void CardRotator::TweenToAngle(float angle, bool fouceStop, std::function<void()> onFinish) {
    if (IsRotating()) {
        if (!fouceStop) {
            return;
        }
        m_RotateTween.Kill();
    }
    engine::Transform& card = *transform();
    // The angles are tweened as numbers so a turn from 0 to -180 goes the same way every time.
    glm::vec3 to = card.localEulerAngles();
    // Only y is replaced, so a card resting at (0, 0, 5) turns to (0, -180, 5) and keeps its tilt.
    to.y = angle;
    engine::Handle<CardRotator> self(this);
    m_RotateTween = engine::TweenLocalEulerAngles(card, to, kTurnSeconds)
                        .SetUnscaled()
                        .OnComplete([self, finish = std::move(onFinish)] {
                            if (CardRotator* rotator = self.Get()) {
                                // Cleared before finish runs, so a finish that starts the opposite
                                // turn finds IsRotating false and is not ignored.
                                rotator->m_RotateTween = {};
                            }
                            if (finish) {
                                finish();
                            }
                        });
}

void CardRotator::ShowFront() {
    transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    CheckSide();
}

void CardRotator::LateUpdate() {
    CheckSide();
}

void CardRotator::CheckSide() {
    // With y at -60 the dot product is 0.5 and the front shows; at -120 it is -0.5 and the back
    // shows.
    m_IsFront = glm::dot(transform()->forward(), glm::vec3(0.0f, 0.0f, 1.0f)) >= 0.0f;
    engine::GameObject* frontFace = front.Get();
    engine::GameObject* backFace = back.Get();
    // This runs every frame, so SetActive is called only when the face's state has to change.
    if (frontFace != nullptr && frontFace->activeSelf() != m_IsFront) {
        frontFace->SetActive(m_IsFront);
    }
    if (backFace != nullptr) {
        if (backFace->activeSelf() == m_IsFront) {
            backFace->SetActive(!m_IsFront);
        }
        if (!m_IsFront) {
            backFace->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
    }
}

void CardRotator::OnDisable() {
    m_RotateTween.Kill();
    m_RotateTween = {};
}

void CardRotator::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(front);
    visit(back);
}
