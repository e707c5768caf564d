#pragma once
// CardRotator: turns a postcard over about its vertical axis and shows the face that looks at the
// viewer.
//
//   rotator->TweenToBack(false, [] { bubble->PlayAnim(); });   // local y angle -> -180 over 0.5 s
//   rotator->TweenToFront(true, {});                          // stops a running turn first
//   rotator->ShowFront();                                     // at once
//
// Contracts:
// - A turn runs on unscaled time. While one runs a new request is ignored unless `fouceStop`, which
//   stops the running one (without its onFinish) first. When a turn ends its handle is cleared, then
//   onFinish runs.
// - After every frame's updates the card checks its side: forward · world forward >= 0 shows `front`
//   and hides `back` (IsFront true); otherwise `front` is hidden and `back` shown with local scale
//   (-1, 1, 1) so that it reads the right way (IsFront false). ShowFront sets the local angles to 0 and
//   checks the side at once.
// - Disabling the card stops a running turn. Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

class CardRotator : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr float kTurnSeconds = 0.5f;

    // Prefab fields.
    engine::Handle<engine::GameObject> front;
    engine::Handle<engine::GameObject> back;

    void TweenToBack(bool fouceStop, std::function<void()> onFinish);
    void TweenToFront(bool fouceStop, std::function<void()> onFinish);
    void ShowFront();
    bool IsRotating() const { return m_RotateTween.IsActive(); }
    bool IsFront() const { return m_IsFront; }

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void TweenToAngle(float angle, bool fouceStop, std::function<void()> onFinish);
    void CheckSide();

    bool m_IsFront = true;
    engine::Tween m_RotateTween;
};
