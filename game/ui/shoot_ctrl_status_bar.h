#pragma once
// ShootCtrlStatusBar: the hold-to-shoot power bar of the main panel, with an arrow pointing from the
// bar towards the finger.
//
// Contracts:
// - From creation to destruction it listens to GameResponse::Firework::onPlayerShooterProcess:
//   PressBegin: slider (if any) = press progress, alpha 1, press particles play, the press animator
//   plays "Power" from the start, arrow updated, onBegin. PressStay: slider and arrow.
//   PressEndAndShoot / PressEndAndNotShoot: press over, particles stopped and cleared (children
//   included), animator disabled, arrow updated, onEnd. Other phases are ignored.
// - While no press is in progress the bar fades out by 5 per second of game time.
// - The arrow's up direction points at the touch point (screen pixels, converted through the UI
//   camera); a touch on the arrow itself (no direction) leaves it as it was.
// - Started with alpha 0 and the press animator off.
// Main thread only.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/widgets/slider.h"
#include "game/flow/game_response_args.h"

class ShootCtrlStatusBar : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr float kFadeOutRate = 5.0f;

    ShootCtrlStatusBar() = default;
    ShootCtrlStatusBar(const ShootCtrlStatusBar& other);

    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Transform> arrow;
    engine::Handle<engine::ParticleSystem> pressEffect;
    engine::Handle<engine::Animator> pressAnim;

    std::function<void()> onBegin, onEnd;

    bool IsBeginPress() const { return m_IsBeginPress; }
    void OnPlayerShooterProcess(const PlayerShooterProcessArgs& args);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void UpdateArrow(glm::vec2 touchPoint);

    engine::Subscription m_Process;
    bool m_IsBeginPress = false;
};
