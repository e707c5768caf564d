/*
 * Drives a hint that follows a target on screen and disappears once the player has pressed and
 * released. The shooter event moves it forward: a press fades the first line, the release fades
 * the second and arms m_StartCheckTween, and Update waits for the fades before hiding the object
 * and calling onFinish. LateUpdate handles the position separately. OnEnable resets the progress
 * flags, so the same object can be shown again, but OnDisable drops the target, which must then be
 * set anew.
 */
#include "game/ui/guide_player_shoot.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_response.h"
#include "game/ui/game_util.h"

namespace {

// The lambdas hold the label by plain pointer, so the callers store the returned tween and
// OnDisable kills it.
engine::Tween FadeOut(engine::Text& label) {
    engine::Text* target = &label;
    return engine::TweenFade(
        label, [target] { return target->color().a; }, [target](float a) { target->SetAlpha(a); }, 0.0f,
        Guide_PlayerShoot::kFadeTime);
}

}  // namespace

void Guide_PlayerShoot::OnEnable() {
    for (engine::Text* label : {lb1.Get(), lb2.Get()}) {
        if (label != nullptr) {
            label->SetAlpha(1.0f);
        }
    }
    if (engine::UIImage* image = hand.Get()) {
        image->gameObject()->SetActive(true);
    }
    m_IsFinishDoing = false;
    m_StartCheckTween = false;
    m_PressSeen = false;
    m_ShooterProcess = GameResponse::Firework::onPlayerShooterProcess.Subscribe(
        this, &Guide_PlayerShoot::OnPlayerShooterProcess);
}

void Guide_PlayerShoot::OnDisable() {
    m_ShooterProcess.Unsubscribe();
    m_Tween_Lb1.Kill();
    m_Tween_Lb2.Kill();
    m_FollowedTarget.Reset();
}

void Guide_PlayerShoot::OnPlayerShooterProcess(engine::Object*, const PlayerShooterProcessArgs* args) {
    // Once the release is seen, a new press must not restart the first line's fade, as that would
    // keep Update waiting.
    if (args == nullptr || m_IsFinishDoing) {
        return;
    }
    switch (args->phase) {
        case StatePhase::PressBegin:
            m_PressSeen = true;
            if (engine::Text* label = lb1.Get()) {
                m_Tween_Lb1 = FadeOut(*label);
            }
            if (engine::UIImage* image = hand.Get()) {
                image->gameObject()->SetActive(false);
            }
            break;
        case StatePhase::PressStay:
            break;
        case StatePhase::PressEndAndShoot:
        case StatePhase::PressEndAndNotShoot:
            if (!m_PressSeen) {
                break;
            }
            if (engine::Text* label = lb2.Get()) {
                m_Tween_Lb2 = FadeOut(*label);
            }
            m_IsFinishDoing = true;
            m_StartCheckTween = true;
            break;
    }
}

void Guide_PlayerShoot::Update() {
    // A quick release leaves both fades running together, so both have to be checked.
    if (!m_StartCheckTween || m_Tween_Lb1.IsPlaying() || m_Tween_Lb2.IsPlaying()) {
        return;
    }
    // Cleared before the callback, so onFinish is not called again for the same release.
    m_StartCheckTween = false;
    gameObject()->SetActive(false);
    if (onFinish) {
        onFinish(this);
    }
}

void Guide_PlayerShoot::LateUpdate() {
    const engine::Transform* target = m_FollowedTarget.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (target == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position());
    glm::vec3 onCanvas = GameUtil::UIWorldPos_To_UICanvasLocalPos(
        GameUtil::TransformScreenPos_To_UIWorldPos(glm::vec2(screen)));
    // The hint stays on its canvas's plane and its lines on the screen, over a cloud near an edge too.
    onCanvas.z = 0.0f;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    const float halfCanvas = GameUtil::GetUICanvasSize().x / 2.0f;
    // With a canvas 1080 wide and a hint 400 wide, x stays within -340 to 340. Capping at
    // halfCanvas matters for a hint wider than the canvas: the lower clamp bound would exceed the
    // upper one, which is undefined; capped, both become 0.
    const float halfHint = rect != nullptr ? std::min(rect->rect().width / 2.0f, halfCanvas) : 0.0f;
    onCanvas.x = std::clamp(onCanvas.x, -halfCanvas + halfHint, halfCanvas - halfHint);
    transform()->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos(onCanvas));
}
