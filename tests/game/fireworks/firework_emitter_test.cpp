/*
 * Exercises a launcher from firing to its own removal by stepping scene time with Run and checking
 * the events, sounds and positions that result. Most tests take a copy from FireCopy, adjust its
 * fields, fire it and then advance the clock; a few build a bare launcher with MakeLauncher, which
 * leaves it without a shooter. Two event lists must be kept apart: explodes fills when the first
 * burst goes off, while realExplodes fills only once that burst's start delay has passed and its
 * blast is applied. Launchers destroy themselves when spent, so tests that ask about one
 * afterwards go through an engine::Handle.
 */
#include "game/fireworks/firework_emitter_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/fireworks/firework_emitter_manager.h"
#include "game/fireworks/particle_manager.h"
#include "game/fireworks/shooter_base.h"
#include "tests/game/fireworks/fireworks_fixture.h"

namespace fireworks_test {
namespace {

class EmitterTest : public FireworksTest {
protected:
    // A template with a shooter (so it raises the earnings event), fired as a copy.
    FireworkEmitterController* FireCopy(const std::vector<BurstSpec>& bursts,
                                        const std::string& kind = "Peony") {
        // The launcher has to exist under this name before InitShooters runs, because the shooter
        // is then looked up by the same name.
        MakeLauncher(kind, bursts);
        manager = ShooterManager::Instance();
        GameStartMsg start;
        start.AllFireworks = {Record(kind, 2)};
        manager->InitShooters(start);
        ShooterBase* shooter = manager->FindShooter(kind);
        // An unknown shooter gives null instead of a crash, which is why callers assert on the
        // result before using it.
        FireworkEmitterController* copy = shooter != nullptr ? shooter->BeginFire() : nullptr;
        return copy;
    }

    // Null until FireCopy has run, so tests that only call MakeLauncher must not use it.
    ShooterManager* manager = nullptr;
};

// A_2 and A_3 tie at 1.0 s, ahead of A_1 at 1.5 s, and A_2 wins because it comes earlier in the
// list.
TEST_F(EmitterTest, FirstBurstIsTheEarliestAndTiesGoToListOrder) {
    FireworkEmitterController* a = MakeLauncher("A", {{"A_1", 1.5f}, {"A_2", 1.0f}, {"A_3", 1.0f}});
    EXPECT_FALSE(a->fireworks[0].isFirst);
    EXPECT_TRUE(a->fireworks[1].isFirst);
    EXPECT_FALSE(a->fireworks[2].isFirst);
}

// Both bursts make a sound, but only the one marked isFirst raises the earnings event.
TEST_F(EmitterTest, OneEarningsEventPerLaunchAtTheFirstBurst) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 1.0f}, {"Peony_echo", 1.5f}});
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->fireworks[0].HasEmitted());
    EXPECT_TRUE(copy->fireworks[0].isFirst);
    copy->Fire();
    Run(3.0, 0.05);
    ASSERT_EQ(explodes.size(), 1u);
    // The tolerance is one 0.05 s step plus a little rounding room, since a burst can only be
    // noticed on a step.
    EXPECT_NEAR(explodeTimes[0], 1.0, 0.051);
    EXPECT_EQ(explodes[0].nameID, "Peony");
    EXPECT_EQ(explodes[0].explodedNodeName, "Peony_burst");
    EXPECT_FALSE(explodes[0].explodeInfo.isPlayerShoot);
    EXPECT_EQ(burstSounds.size(), 2u);
    EXPECT_EQ(shootSounds.size(), 1u);
}

TEST_F(EmitterTest, LauncherWithoutShooterRaisesNoEarnings) {
    FireworkEmitterController* tpl = MakeLauncher("Lone", {{"Lone_burst", 0.2f}});
    // Instantiating the template directly bypasses ShooterManager, so the copy has no shooter; it
    // still bursts and sounds as usual.
    engine::GameObject* copy = engine::Instantiate(*tpl->gameObject());
    copy->GetComponent<FireworkEmitterController>()->Fire();
    Run(1.0);
    EXPECT_TRUE(explodes.empty());
    EXPECT_EQ(burstSounds.size(), 1u);
}

TEST_F(EmitterTest, RandomLaunchFliesUnderGravityAndRemovesItself) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.5f}});
    ASSERT_NE(copy, nullptr);
    // Ranges with equal ends take the chance out of the random launch: straight up at exactly 10
    // units per second.
    copy->startAngle = {0.0f, 0.0f};
    copy->startSpeed = {10.0f, 10.0f};
    copy->Fire();
    EXPECT_NEAR(copy->currentVelocity().y, 10.0f, 1e-4f);
    // The launcher is destroyed during the second Run, so the raw pointer must not be used after
    // that; the handle turns null instead.
    const engine::Handle<FireworkEmitterController> handle(copy);
    Run(0.25, 0.05);
    FireworkEmitterController* flying = handle.Get();
    ASSERT_NE(flying, nullptr);
    // Five steps of 0.05 s make 0.25 s, so the speed drops from 10 to 10 - 2.45 = 7.55.
    EXPECT_NEAR(flying->currentVelocity().y, 10.0f - 9.8f * 0.25f, 1e-3f);
    Run(1.5, 0.05);
    EXPECT_EQ(handle.Get(), nullptr);  // burst spent, object gone
    // The burst copy lives on under the particle holder until its particles are gone, then goes too.
    EXPECT_EQ(ParticleManager::Instance()->activeCount(), 0u);
}

TEST_F(EmitterTest, AimedLaunchReachesItsTargetWhenBurstZeroFires) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 1.2f}});
    ASSERT_NE(copy, nullptr);
    const glm::vec3 target = copy->transform()->position() + glm::vec3(0.0f, 6.0f, 0.0f);
    // The launch point moves sideways by up to 5 units; the flight stays straight at 1.2 s.
    copy->FireWithTargetPosition(target);
    EXPECT_EQ(copy->gravity, 0.0f);
    // Read after firing, because the launch itself shifts the starting point sideways.
    const glm::vec3 start = copy->transform()->position();
    EXPECT_NEAR(start.y, target.y - 6.0f, 1e-4f);
    // The speed is chosen to cover the distance in exactly the burst time: with no sideways shift,
    // 6 units in 1.2 s is 5 units per second.
    EXPECT_NEAR(glm::length(copy->currentVelocity()), glm::length(target - start) / 1.2f, 1e-3f);
    Run(1.3, 0.01);
    ASSERT_EQ(explodes.size(), 1u);
    EXPECT_NEAR(explodes[0].worldPos.x, target.x, 0.1f);
    EXPECT_NEAR(explodes[0].worldPos.y, target.y, 0.1f);
}

// One case bursts too early at 0.2 s, the other has no burst to aim for. Both ignore the target:
// gravity is back at -9.8 and the launch point does not move.
TEST_F(EmitterTest, AimedLaunchTooSoonOrWithoutBurstsIsARandomLaunch) {
    for (const auto& bursts : {std::vector<BurstSpec>{{"Peony_burst", 0.2f}}, std::vector<BurstSpec>{}}) {
        FireworkEmitterController* tpl = MakeLauncher("Quick", bursts);
        auto* copy = engine::Instantiate(*tpl->gameObject())->GetComponent<FireworkEmitterController>();
        const glm::vec3 start = copy->transform()->position();
        copy->FireWithTargetPosition({30.0f, 40.0f, 0.0f});
        EXPECT_EQ(copy->gravity, -9.8f);
        EXPECT_EQ(copy->transform()->position(), start);
        EXPECT_NEAR(copy->currentVelocity().y, 10.0f, 1e-4f);  // the template's straight-up random launch
    }
}

// The burst is over at 0.2 s but the trail runs from 0.5 to 2.0 s. The checks fall at 0.4 s (trail
// off), 0.6 s (on), 1.9 s (launcher still there) and 2.2 s (gone).
TEST_F(EmitterTest, TrailKeepsTheLauncherAliveUntilItsEnd) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.2f}});
    ASSERT_NE(copy, nullptr);
    engine::GameObject* trailNode = engine::GameObject::Create("Peony_trail", copy->transform());
    trailNode->SetActive(false);
    FireworkTrail trail;
    trail.target = trailNode;
    trail.startTime = 0.5f;
    trail.endTime = 2.0f;
    copy->trail = trail;
    copy->FireWidhTargetVelocity({0.0f, 1.0f, 0.0f});
    const engine::Handle<FireworkEmitterController> handle(copy);
    Run(0.4, 0.05);
    EXPECT_FALSE(trailNode->activeSelf());
    Run(0.2, 0.05);
    EXPECT_TRUE(trailNode->activeSelf());
    Run(1.3, 0.05);
    EXPECT_NE(handle.Get(), nullptr);
    EXPECT_EQ(copy->CalculateTotalDuration(), 2.0f);
    Run(0.3, 0.05);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(EmitterTest, BlastWaitsForTheStartDelayThenHitsTheClouds) {
    FakeCloud* cloud = MakeCloud({0.0f, -10.0f, 0.0f}, 2.0f);
    cloud->cellsPerHit = 1000;  // more than the circle's area: the share is clamped
    // Burst at 0.1 s, delay 0.5 s, radius 1, damage 2: the blast is due near 0.6 s, between the
    // checks at 0.5 and 0.8 s.
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.1f, 0.5f, 1.0f, 2.0f}});
    ASSERT_NE(copy, nullptr);
    copy->FireWidhTargetVelocity({0.0f, 0.0f, 0.0f});
    Run(0.5, 0.05);
    EXPECT_EQ(explodes.size(), 1u);
    EXPECT_TRUE(realExplodes.empty());
    Run(0.3, 0.05);
    // The root exploder starts twice (once for the node, once as its own child).
    ASSERT_EQ(realExplodes.size(), 2u);
    EXPECT_NEAR(realExplodeTimes[0] - explodeTimes[0], 0.5, 0.051);
    EXPECT_TRUE(realExplodes[0].isHit);
    EXPECT_EQ(realExplodes[0].hitPercent, 1.0f);
    ASSERT_EQ(cloud->hits.size(), 2u);
    EXPECT_EQ(cloud->hits[0].radius, 1.0f);
    EXPECT_EQ(cloud->hits[0].damage, 2.0f);
}

TEST_F(EmitterTest, HitShareIsTheCoveredAreaOfTheCircle) {
    FakeCloud* cloud = MakeCloud({0.0f, -10.0f, 0.0f}, 0.5f);
    cloud->cellsPerHit = 100;
    cloud->cellSize = 0.1f;  // 100 cells of 0.01 = area 1
    bool isHit = false;
    float hitPercent = 0.0f;
    runtime->Step(0.0);
    FireworkExploder::DoExplode({0.0f, -10.0f, 0.0f}, 1.0f, 1.0f, isHit, hitPercent);
    EXPECT_TRUE(isHit);
    // 100 cells of 0.1 x 0.1 cover an area of 1, and the circle of radius 1 has an area of pi, so
    // the share is about 0.318.
    EXPECT_NEAR(hitPercent, 1.0f / 3.1415927f, 1e-5f);
    cloud->cellsPerHit = 0;
    // Both outputs still hold the previous hit, so this also shows that DoExplode overwrites them
    // on a miss.
    FireworkExploder::DoExplode({0.0f, -10.0f, 0.0f}, 1.0f, 1.0f, isHit, hitPercent);
    EXPECT_FALSE(isHit);
    EXPECT_EQ(hitPercent, 0.0f);
    FireworkExploder::DoExplode({50.0f, 50.0f, 0.0f}, 1.0f, 1.0f, isHit, hitPercent);  // nothing there
    EXPECT_FALSE(isHit);
}

TEST_F(EmitterTest, NoBlastWithoutRadiusAndDamage) {
    FakeCloud* cloud = MakeCloud({0.0f, -10.0f, 0.0f}, 2.0f);
    // The radius is 1 and only the damage is zero, which is enough to suppress the blast; the
    // burst event is still raised.
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.1f, 0.0f, 1.0f, 0.0f}});
    ASSERT_NE(copy, nullptr);
    copy->FireWidhTargetVelocity({0.0f, 0.0f, 0.0f});
    Run(1.0, 0.05);
    EXPECT_EQ(explodes.size(), 1u);
    EXPECT_TRUE(realExplodes.empty());
    EXPECT_TRUE(cloud->hits.empty());
}

TEST_F(EmitterTest, BurstCopyDestroyedBeforeItsDelayRaisesNothing) {
    FakeCloud* cloud = MakeCloud({0.0f, -10.0f, 0.0f}, 2.0f);
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.1f, 1.0f, 1.0f, 1.0f}});
    ASSERT_NE(copy, nullptr);
    copy->FireWidhTargetVelocity({0.0f, 0.0f, 0.0f});
    // Stops after the burst at 0.1 s but well before the blast due near 1.1 s, so the copy is
    // destroyed while it is waiting.
    Run(0.2, 0.05);
    engine::ParticleSystem* fired = copy->fireworks[0].firedTarget();
    ASSERT_NE(fired, nullptr);
    // Alive through its start delay, so the clean-up keeps it.
    EXPECT_TRUE(fired->IsAlive(true));
    engine::Destroy(fired->gameObject());
    Run(2.0, 0.05);
    EXPECT_TRUE(realExplodes.empty());
    EXPECT_TRUE(cloud->hits.empty());
}

TEST_F(EmitterTest, InactiveTaggedFirstBurstNeverSpawnsAndIsNotReplaced) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.2f}, {"Peony_echo", 0.4f}});
    ASSERT_NE(copy, nullptr);
    // The isFirst mark was already given to this burst. Peony_echo still plays, hence one sound,
    // but does not inherit the earnings event.
    copy->fireworks[0].target->SetPlayable(false);
    copy->FireWidhTargetVelocity({0.0f, 0.0f, 0.0f});
    Run(1.0, 0.05);
    EXPECT_TRUE(explodes.empty());
    EXPECT_EQ(burstSounds.size(), 1u);
}

TEST_F(EmitterTest, RepeatedNodeNamesKeepTheFirst) {
    std::vector<std::string> errors;
    // The sink must be in place before MakeLauncher, as the repeated name is reported while the
    // launcher is being built.
    engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) {
            errors.emplace_back(line);
        }
    });
    FireworkEmitterController* c = MakeLauncher("Twin", {{"Twin_burst", 0.5f}, {"Twin_burst", 0.7f}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ParticleSystem repeatName: Twin_burst"), std::string::npos);
    EXPECT_EQ(c->GetParticleSystem("Twin_burst"), c->fireworks[0].target.Get());
    EXPECT_EQ(c->GetParticleSystem("missing"), nullptr);
}

TEST_F(EmitterTest, RegistryListsEveryBurstOfTheLaunchersInFlight) {
    FireworkEmitterController* copy = FireCopy({{"Peony_burst", 0.5f}, {"Peony_echo", 0.8f}});
    ASSERT_NE(copy, nullptr);
    copy->Fire();
    // The launcher is handed back to its shooter with EndFire before the registry is read.
    manager->FindShooter("Peony")->EndFire(*copy);
    std::vector<std::string> seen;
    FireworkEmitterManager::Instance()->ForeachEmitter(
        [&](const std::string& nameID, FireworkEmitter& emitter) {
            seen.push_back(nameID + "/" + emitter.nodeName());
        });
    // The callback runs once per burst, not once per launcher, in list order; the (Clone) suffix
    // shows that the fired copy is listed, not the template.
    EXPECT_EQ(seen, (std::vector<std::string>{"Peony(Clone)/Peony_burst", "Peony(Clone)/Peony_echo"}));
    Run(3.0, 0.05);
    EXPECT_EQ(FireworkEmitterManager::Instance()->count(), 0u);
}

}  // namespace
}  // namespace fireworks_test
