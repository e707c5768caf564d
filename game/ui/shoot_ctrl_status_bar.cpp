/*
 * Turns the phases of a press into the look of the bar. The subscription made in Awake hands each
 * event to OnPlayerShooterProcess, which sets the slider, effects and arrow and records in
 * m_IsBeginPress whether a press is running. Update reads that flag every frame and fades the bar
 * only while it is false. Layout references are tested before use, so a bar lacking some of its
 * parts still runs the rest.
 */
#include "game/ui/shoot_ctrl_status_bar.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/camera.h"
#include "engine/time/game_time.h"
#include "framework/window/ui_manager.h"
#include "game/flow/game_response.h"

// Only the layout references are copied. The subscription, the press flag and both callbacks start
// empty, so a copy listens through its own Awake and its owner must set onBegin and onEnd again.
ShootCtrlStatusBar::ShootCtrlStatusBar(const ShootCtrlStatusBar& other)
    : Component(other),
      root(other.root),
      canvasGroup(other.canvasGroup),
      progressBar(other.progressBar),
      arrow(other.arrow),
      pressEffect(other.pressEffect),
      pressAnim(other.pressAnim) {}

void ShootCtrlStatusBar::Awake() {
    // The callback captures the raw this pointer, so OnDestroy has to unsubscribe before the
    // object is gone.
    m_Process = GameResponse::Firework::onPlayerShooterProcess.Subscribe(
        [this](engine::Object*, const PlayerShooterProcessArgs* args) {
            if (args != nullptr) {
                OnPlayerShooterProcess(*args);
            }
        });
}

void ShootCtrlStatusBar::OnDestroy() {
    m_Process.Unsubscribe();
}

void ShootCtrlStatusBar::Start() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    if (engine::Animator* animator = pressAnim.Get()) {
        animator->SetEnabled(false);
    }
}

void ShootCtrlStatusBar::OnPlayerShooterProcess(const PlayerShooterProcessArgs& args) {
    switch (args.phase) {
        case StatePhase::PressBegin:
            if (engine::Slider* slider = progressBar.Get()) {
                slider->SetValueWithoutNotify(args.pressProgress);
            }
            // Set before the bar is made opaque, because Update would otherwise start fading it in
            // the middle of the press.
            m_IsBeginPress = true;
            if (engine::CanvasGroup* group = canvasGroup.Get()) {
                group->SetAlpha(1.0f);
            }
            if (engine::ParticleSystem* effect = pressEffect.Get()) {
                effect->Play(true);
            }
            if (engine::Animator* animator = pressAnim.Get()) {
                animator->SetEnabled(true);
                // The animator was disabled by Start or by the previous release, so it is enabled
                // before playing. Time 0 makes every press begin the animation anew, and an
                // animator without a "Power" state on layer 0 is left as it is.
                if (animator->HasState(0, "Power")) {
                    animator->Play("Power", 0, 0.0f);
                }
            }
            UpdateArrow(args.touchPoint);
            if (onBegin) {
                onBegin();
            }
            break;
        case StatePhase::PressStay:
            if (engine::Slider* slider = progressBar.Get()) {
                slider->SetValueWithoutNotify(args.pressProgress);
            }
            UpdateArrow(args.touchPoint);
            break;
        case StatePhase::PressEndAndShoot:
        case StatePhase::PressEndAndNotShoot:
            // Alpha is not touched here: clearing the flag is what lets Update fade the bar out
            // over the following frames.
            m_IsBeginPress = false;
            if (engine::ParticleSystem* effect = pressEffect.Get()) {
                effect->Stop(true, engine::StopBehavior::StopEmittingAndClear);
            }
            if (engine::Animator* animator = pressAnim.Get()) {
                animator->SetEnabled(false);
            }
            UpdateArrow(args.touchPoint);
            if (onEnd) {
                onEnd();
            }
            break;
        default:
            break;
    }
}

void ShootCtrlStatusBar::Update() {
    if (m_IsBeginPress) {
        return;
    }
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr && group->alpha() > 0.0f) {
        // At 0.02 s per frame the step is 0.1, so a fully opaque bar is gone after about 0.2 s.
        // The clamp keeps alpha from going negative.
        const float step = kFadeOutRate * static_cast<float>(engine::Time::deltaTime());
        group->SetAlpha(std::max(0.0f, group->alpha() - step));
    }
}

void ShootCtrlStatusBar::UpdateArrow(glm::vec2 touchPoint) {
    engine::Transform* pointer = arrow.Get();
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    UICamera* uiCamera = ui != nullptr ? ui->uiCamera() : nullptr;
    engine::Camera* camera = uiCamera != nullptr ? uiCamera->currentCamera() : nullptr;
    // Without an arrow, a UI manager or a current UI camera, the arrow keeps its last rotation.
    if (pointer == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(touchPoint, 0.0f));
    const glm::vec2 direction = glm::vec2(world) - glm::vec2(pointer->position());
    // A touch right on the arrow gives no direction; turning towards it would make the angle NaN.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    // The angle is measured counter-clockwise from the up axis: a touch straight above gives 0,
    // one straight to the right atan2(-1, 0) = -90 degrees, one straight to the left +90.
    const float angle = std::atan2(-direction.x, direction.y);
    pointer->SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

void ShootCtrlStatusBar::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(root);
    visit(canvasGroup);
    visit(progressBar);
    visit(arrow);
    visit(pressEffect);
    visit(pressAnim);
}
