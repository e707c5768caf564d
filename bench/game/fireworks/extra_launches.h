#pragma once
// Benchmark helper: `count` extra launches of random kinds, the way the heavy-load benchmarks keep the
// sky at their particle target.

#include "engine/core/random.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/shooter_base.h"
#include "game/fireworks/shooter_manager.h"

namespace benchgame {

inline void LaunchRandomKinds(const ShooterManager& manager, int count) {
    const auto& shooters = manager.shooters();
    if (shooters.empty()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        ShooterBase& shooter = *shooters[engine::Random::Index(shooters.size())];
        if (FireworkEmitterController* copy = shooter.BeginFire()) {
            copy->Fire();
            shooter.EndFire(*copy);
        }
    }
}

}  // namespace benchgame
