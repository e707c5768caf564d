/*
 * Turns boosted game time into automatic launches. Update is both clock and gate, and _DoShoot
 * wraps one aimed or plain launch between the base class's BeginFire and EndFire.
 */
#include "game/fireworks/shooter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/time/game_time.h"
#include "game/fireworks/auto_aim_shoot.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/shooter_manager.h"

void Shooter::Update() {
    // A truncated interval below 1 has no whole multiples to fire on.
    const auto interval = static_cast<std::int64_t>(shootInterval);
    if (isPaused || !startShoot || !(shootInterval > 0.0f) || interval < 1) {
        return;
    }
    m_TotalTime += engine::Time::deltaTime() * std::max(0.1, static_cast<double>(boostMultiple));
    const auto t = static_cast<std::int64_t>(std::trunc(m_TotalTime));
    // With an interval of 2, time moving from 1.98 to 2.01 gives t = 2, past the last launch at 0
    // and a multiple, so it fires. Later frames within second 2 fail the first test.
    if (static_cast<std::int64_t>(m_LastShootTime) < t && t % interval == 0) {
        _DoShoot();
        m_LastShootTime = static_cast<double>(t);
    }
}

void Shooter::_DoShoot() {
    FireworkEmitterController* copy = BeginFire();
    if (copy == nullptr) {
        return;
    }
    AutoAimShoot* aim = manager() != nullptr ? manager()->autoAimShoot() : nullptr;
    if (const auto target = aim != nullptr ? aim->PopAutoAim() : std::nullopt) {
        copy->FireWithTargetPosition(target->targetPos);
    } else {
        copy->Fire();
    }
    EndFire(*copy);
}
