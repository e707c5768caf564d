#pragma once
// Guide_PlayerShoot: the hold-to-fire hint of the first-play guide. Two lines (`lb1` "hold", `lb2`
// "release") and a pointing hand, following a cloud over the sky.
//
// Contracts:
// - When shown (enabled): both lines at alpha 1, the hand shown, the flags cleared, and subscribed to
//   GameResponse::Firework::onPlayerShooterProcess; when hidden: unsubscribed, its fades killed without
//   completing and its target forgotten.
// - After every frame's movement it sits at the UI world point of its target's screen position under
//   the main camera (while it has a live target), moved sideways as far as needed to stay on screen.
// - Press begin: `lb1` fades to 0 over 0.3 s and the hand hides. A release (shot or not) after a press
//   begin it saw: `lb2` fades to 0 over 0.3 s and the release counts as seen; later presses change
//   nothing. A release whose press began before the hint was shown is ignored, so pressing before the
//   hint appears has no effect on it.
// - Once the release has been seen and neither fade plays any more, the hint hides itself and calls
//   onFinish once.
// Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/flow/game_response_args.h"

class Guide_PlayerShoot : public engine::Component {
public:
    static constexpr float kFadeTime = 0.3f;

    engine::Handle<engine::Text> lb1;
    engine::Handle<engine::Text> lb2;
    engine::Handle<engine::UIImage> hand;
    std::function<void(Guide_PlayerShoot*)> onFinish;

    void SetTarget(engine::Transform* target) { m_FollowedTarget = target; }
    engine::Transform* followedTarget() const { return m_FollowedTarget.Get(); }
    bool isFinishDoing() const { return m_IsFinishDoing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnPlayerShooterProcess(engine::Object* sender, const PlayerShooterProcessArgs* args);

    engine::Tween m_Tween_Lb1;
    engine::Tween m_Tween_Lb2;
    bool m_IsFinishDoing = false;
    bool m_StartCheckTween = false;
    bool m_PressSeen = false;
    engine::Handle<engine::Transform> m_FollowedTarget;
    engine::Subscription m_ShooterProcess;
};
