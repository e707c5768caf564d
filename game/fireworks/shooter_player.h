#pragma once
// ShooterPlayer: the player's own launcher. Holding a finger on the screen charges it; lifting the
// finger fires a copy of its template straight at the touch point (no gravity), faster the longer the
// press (up to the template's maxPressTime), at most once per 0.5 s of game time.
//
// It raises GameResponse.Firework.onPlayerShooterProcess for every step of a press: PressBegin,
// PressStay each frame, then PressEndAndShoot or PressEndAndNotShoot. The argument record is reused
// after the raise: handlers copy what they need.
//
// Init subscribes the three touch handlers to the main touch detector (TouchDetector::main()), in the
// order begin, stay, end; Destroy removes them (nothing to do once the detector is gone).
//
// Main thread only.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/subscription.h"
#include "framework/touch/touch_info.h"
#include "game/fireworks/shooter_base.h"
#include "game/flow/game_response_args.h"

class ShooterPlayer : public ShooterBase {
public:
    // Game time a new press must wait after the last shot, seconds.
    static constexpr double kCooldownSeconds = 0.5;

    using ShooterBase::ShooterBase;

    void Init(FireworkEmitterController& emitterController) override;
    void Destroy() override;
    void Update() override;

    void OnTouchBegin(const TouchInfo& touch);
    void OnTouchStay(const TouchInfo& touch);
    void OnTouchEnd(const TouchInfo& touch);

    // Press time over the template's maxPressTime, 0..1 (0 when maxPressTime is 0).
    float CalculatePressProgress() const;
    // Where the main camera's ray through the screen point meets the plane z = 0 in front of it;
    // (0, 0, 0) when it does not (or without a main camera).
    glm::vec3 ConvertToWorldPos(const glm::vec2& screenPos) const;
    // Fires a copy with that velocity. False when paused, not started or the copy could not be made.
    bool Shoot(const glm::vec3& velocity);
    // More than 0.5 s of game time since the last shot.
    bool IsCooldownFinish() const;

    bool isPress() const { return m_IsPress; }
    double pressTime() const { return m_PressTime; }

private:
    void Raise(StatePhase phase, const glm::vec2& point, float progress);

    bool m_IsPress = false;
    double m_PressTime = 0.0;
    double m_LastShootTime = 0.0;
    // Records for the raises; a handler that presses again inside a raise gets a record of its own.
    std::vector<std::unique_ptr<PlayerShooterProcessArgs>> m_EventArgsPool;
    std::vector<engine::Subscription> m_TouchSubscriptions;
};
