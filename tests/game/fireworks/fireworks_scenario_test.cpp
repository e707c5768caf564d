// Two minutes of game time with every kind's real template, unlocked at level 1: the automatic
// launchers fire on their cadence and each launch raises exactly one earnings event, at its first
// burst; afterwards every launcher and burst copy cleans itself up.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/fireworks/firework_emitter_manager.h"
#include "game/fireworks/particle_manager.h"
#include "tests/game/fireworks/fireworks_fixture.h"
#include "tests/game/fireworks/launcher_scene.h"

namespace fireworks_test {
namespace {

TEST_F(FireworksTest, AutomaticLaunchersFireOnCadenceForTwoMinutes) {
    LauncherScene scene = LoadLauncherScene(*runtime);
    ASSERT_FALSE(scene.launchers.empty());
    const GameStartMsg start = scene.StartMsg(1);
    ShooterManager* manager = ShooterManager::Instance();
    manager->InitShooters(start);
    for (const InformFire& data : start.FireList) {
        manager->PushNewData(data);
    }
    for (const FireworkMsg& msg : start.AllFireworks) {
        manager->StartShoot(msg.FireworkName);
    }
    ASSERT_EQ(manager->shooters().size(), start.AllFireworks.size());

    Run(120.5, 1.0 / 45.0);
    manager->PauseAllShooter();
    const std::size_t launches = shootSounds.size();
    Run(8.0, 1.0 / 45.0);  // the last launches burst and fade

    std::map<std::string, int> perKind;
    for (const FireworkExplodeArgs& e : explodes) {
        ++perKind[e.nameID];
        EXPECT_FALSE(e.explodeInfo.isPlayerShoot);
    }
    int expectedTotal = 0;
    for (const FireworkMsg& msg : start.AllFireworks) {
        const bool player = manager->IsFireworkPlayerShooter(msg.FireworkName);
        const int expected = player ? 0 : 120 / msg.FireTimeStep;
        expectedTotal += expected;
        EXPECT_EQ(perKind[msg.FireworkName], expected)
            << msg.FireworkName << " every " << msg.FireTimeStep << " s";
    }
    EXPECT_EQ(static_cast<int>(launches), expectedTotal);
    EXPECT_EQ(explodes.size(), launches);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(FireworkEmitterManager::Instance()->count(), 0u);
    EXPECT_EQ(ParticleManager::Instance()->activeCount(), 0u);
}

}  // namespace
}  // namespace fireworks_test
