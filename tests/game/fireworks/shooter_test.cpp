/*
 * Drives the automatic fireworks through the shooter manager and checks what comes out: launch
 * sounds, pause signals, flying copies and explosions gathered by the fixture. A case builds its
 * launcher templates first, hands the manager a GameStartMsg with the records, calls StartShoot
 * where launches are wanted, and only then lets frames run. Time moves only when a test steps the
 * runtime, so launches can be counted exactly. Beside the cadence, the cases cover pausing, queued
 * records, aiming after misses and the colour multiplier that focus changes on the materials.
 */
#include "game/fireworks/shooter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/fireworks/firework_emitter_manager.h"
#include "game/fireworks/shooter_manager.h"
#include "tests/game/fireworks/fireworks_fixture.h"

namespace fireworks_test {
namespace {

class ShooterTest : public FireworksTest {
protected:
    // One automatic kind "Peony" with a single burst (fired 0.5 s after launch), built and started.
    Shooter* MakeStartedShooter(int fireTimeStep) {
        // InitShooters pairs the launcher templates with the records of the message, so the
        // template has to be there before it is called.
        MakeLauncher("Peony", {{"Peony_burst", 0.5f}});
        manager = ShooterManager::Instance();
        GameStartMsg start;
        start.AllFireworks = {Record("Peony", fireTimeStep)};
        manager->InitShooters(start);
        manager->StartShoot("Peony");
        // The cast gives null when the object found is not a Shooter, so callers that depend on
        // the type can assert on the result.
        return dynamic_cast<Shooter*>(manager->FindShooter("Peony"));
    }

    ShooterManager* manager = nullptr;
};

// Launch counts for sequences of frames: the cadence counts whole seconds of boosted time.
struct CadenceCase {
    const char* label;
    // Whole seconds of boosted time between two launches; 0 switches launching off.
    int interval;
    // Passed to SetBoostMultiple as it is; 0 does not stop time but slows it to a tenth.
    int boost;
    std::vector<double> frames;  // frame steps; a negative value means "repeat 1/60 for -value seconds"
    int expectedLaunches;
};

class CadenceTest : public ShooterTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(CadenceTest, LaunchesOnWholeMultiplesOfTheInterval) {
    const CadenceCase& c = GetParam();
    Shooter* shooter = MakeStartedShooter(c.interval);
    ASSERT_NE(shooter, nullptr);
    manager->SetBoostMultiple(c.boost);
    for (double frame : c.frames) {
        // A negative step is cut into small frames, so no whole second is jumped over. A positive
        // one is a single frame of that length, which may jump over a second on purpose.
        if (frame < 0) {
            Run(-frame);
        } else {
            runtime->Step(frame);
        }
    }
    EXPECT_EQ(static_cast<int>(shootSounds.size()), c.expectedLaunches) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Shooter, CadenceTest,
    ::testing::Values(CadenceCase{"interval 2 for 6.5 s: at 2, 4, 6", 2, 1, {-6.5}, 3},
                      CadenceCase{"boost 3 runs three times as often", 2, 3, {-6.5}, 9},
                      CadenceCase{"boost 0 runs at a tenth", 2, 0, {-25.0}, 1},
                      CadenceCase{"interval 0 never fires", 0, 1, {-10.0}, 0},
                      CadenceCase{"1.9 -> 3.1 in one frame skips the launch at 2", 2, 1, {1.9, 1.2}, 0},
                      CadenceCase{"... and the next comes at 4", 2, 1, {1.9, 1.2, 1.0}, 1},
                      CadenceCase{"at most one launch per frame", 1, 1, {0.5, 2.0, 0.6}, 2}),
    [](const ::testing::TestParamInfo<CadenceCase>& param) { return "case" + std::to_string(param.index); });

// The shooter exists and has an interval of 2, so launches at 2 and 4 would show up within the 5 s
// if InitShooters alone started it.
TEST_F(ShooterTest, NothingFiresBeforeStartShoot) {
    MakeLauncher("Peony", {{"Peony_burst", 0.5f}});
    manager = ShooterManager::Instance();
    GameStartMsg start;
    start.AllFireworks = {Record("Peony", 2)};
    manager->InitShooters(start);
    manager->StartShoot("Willow");  // no such shooter: nothing happens
    Run(5.0);
    EXPECT_TRUE(shootSounds.empty());
}

// 1.5 s before the pause and 0.6 s after it add up to 2.1 s, just past the launch at 2. Had the
// pause cleared the time, 0.6 s would not be enough for a launch.
TEST_F(ShooterTest, PauseKeepsTheAccumulatedTime) {
    Shooter* shooter = MakeStartedShooter(2);
    Run(1.5);
    manager->PauseAllShooter();
    const double before = shooter->totalTime();
    Run(10.0);
    EXPECT_DOUBLE_EQ(shooter->totalTime(), before);
    EXPECT_TRUE(shootSounds.empty());
    manager->ResumeAllShooter();
    Run(0.6);
    EXPECT_EQ(shootSounds.size(), 1u);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// Pausers are kept by name, and the shooters stay paused while one is left. The second AddPauser
// and the first RemovePauser change nothing visible, so the whole sequence raises one pause and
// one resume.
TEST_F(ShooterTest, PausersResumeOnlyWhenTheLastOneLeaves) {
    Shooter* shooter = MakeStartedShooter(2);
    manager->AddPauser("Panel_PickLetter");
    manager->AddPauser("Panel_PostCard");
    manager->RemovePauser("Panel_PickLetter");
    EXPECT_TRUE(shooter->isPaused);
    // Removing a name that was never added must not count as one of the two leaving.
    manager->RemovePauser("Panel_Unknown");
    EXPECT_TRUE(shooter->isPaused);
    manager->RemovePauser("Panel_PostCard");
    EXPECT_FALSE(shooter->isPaused);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(ShooterTest, AccumulatorsKeepTheirPrecisionAfterDaysOfPlay) {
    // About six days in, a float accumulator stops moving by a 1/45 s frame; the cadence must not.
    Shooter* shooter = MakeStartedShooter(2);
    // Three frames of 174762 s lead to 524286 s, just below 2^19. From there on neighbouring
    // floats are 1/16 s apart, and adding 1/45 s would round back to the same value.
    for (int i = 0; i < 3; ++i) {
        runtime->Step(524286.0 / 3.0);
    }
    // The long frames can fire too, so only launches after this point are compared. 4.1 s more
    // lead to 524290.1 s, past the even seconds 524288 and 524290: two launches.
    const std::size_t before = shootSounds.size();
    Run(4.1, 1.0 / 45.0);
    EXPECT_GT(shooter->totalTime(), 524290.0);
    EXPECT_EQ(shootSounds.size() - before, 2u);
}

// A template that has no record is reported as an error by its object name and left out, while the
// other template still gets its shooter.
TEST_F(ShooterTest, TemplateWithoutRecordGetsNoShooter) {
    MakeLauncher("Peony", {{"Peony_burst", 0.5f}});
    MakeLauncher("Mystery", {{"Mystery_burst", 0.5f}});
    std::vector<std::string> errors;
    // The sink writes into `errors` by reference, so the vector is declared first and outlives it.
    // The text is copied because a string_view does not own it.
    engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) {
            errors.emplace_back(line);
        }
    });
    manager = ShooterManager::Instance();
    GameStartMsg start;
    start.AllFireworks = {Record("Peony", 2)};
    manager->InitShooters(start);
    ASSERT_EQ(manager->shooters().size(), 1u);
    // The shooter's nameID carries the "emitter_" prefix, although the record and StartShoot use
    // the bare name.
    EXPECT_EQ(manager->shooters().front()->nameID, "emitter_Peony");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("emitter_Mystery"), std::string::npos);
}

TEST_F(ShooterTest, LaunchWithoutTemplateIsSkipped) {
    Shooter* shooter = MakeStartedShooter(2);
    FireworkEmitterController* source = shooter->srcEmitterController.Get();
    ASSERT_NE(source, nullptr);
    // The template goes away after the shooter has started, so the launch due at 2 s finds nothing
    // to copy. It must then make neither a sound nor a flying object.
    engine::Destroy(source->gameObject());
    Run(3.0);
    EXPECT_TRUE(shootSounds.empty());
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ShooterTest, NewestQueuedRecordWinsAndOthersStay) {
    Shooter* shooter = MakeStartedShooter(2);
    // Builds a record with one detail, which sets the particle limit of the kind's burst node. The
    // value travels as text, hence to_string.
    auto record = [](const std::string& name, int lv, int maxPart) {
        InformFire data;
        data.FireName = name;
        data.Lv = lv;
        FireworkEffectDetail detail;
        detail.EffectType = FireEffectType::Main_MaxParticles;
        detail.EffectValue = std::to_string(maxPart);
        detail.NodeName = name + "_burst";
        detail.FireName = name;
        data.FireList = {detail};
        return data;
    };
    manager->PushNewData(record("Peony", 5, 50));
    manager->PushNewData(record("Willow", 3, 30));
    manager->PushNewData(record("Peony", 7, 70));
    // Has the highest Lv but an empty FireList, so it must neither win over Lv 7 nor stay in the
    // queue.
    InformFire emptyHigher = record("Peony", 9, 90);
    emptyHigher.FireList.clear();
    manager->PushNewData(emptyHigher);
    // The launch at 2 s takes the record from the queue and applies it, which shows as a limit of
    // 70 on the template. The Lv 5 record leaves the queue with it, and just the Willow one
    // remains.
    Run(2.05);
    ASSERT_EQ(shootSounds.size(), 1u);
    EXPECT_EQ(shooter->srcEmitterController.Get()->GetParticleSystem("Peony_burst")->main().maxParticles, 70);
    ASSERT_EQ(manager->queuedDataCount(), 1u);
    // The lookup takes the prefixed nameID, while the record was pushed under the plain name
    // "Willow".
    EXPECT_EQ(manager->PopNewestData("emitter_Willow")->Lv, 3);
    EXPECT_FALSE(manager->PopNewestData("Peony").has_value());
}

TEST_F(ShooterTest, AimedLaunchAfterAMiss) {
    Shooter* shooter = MakeStartedShooter(2);
    (void)shooter;
    FakeCloud* cloud = MakeCloud({0.0f, 200.0f, 0.0f}, 1.0f);  // far from the bursts
    // The aim point is set apart from the cloud's own position, so the test can tell which of the
    // two the launch flies to.
    cloud->aimPoint = {4.0f, 12.0f, 0.0f};
    AutoAimShoot* aim = manager->autoAimShoot();
    ASSERT_NE(aim, nullptr);
    // A miss of an automatic blast asks for an aim; a player's miss does not count.
    FireworkParticleRealExplodeArgs miss;
    miss.explodeInfo.isPlayerShoot = true;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &miss);
    EXPECT_FALSE(aim->shouldAutoAim());
    miss.explodeInfo.isPlayerShoot = false;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &miss);
    EXPECT_TRUE(aim->shouldAutoAim());
    // Stops 0.05 s after the launch at 2 s, while the copy is still flying. The short frames keep
    // the travel per frame small, which the 0.1 tolerance further down needs.
    Run(2.05, 1.0 / 600.0);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    // The launch has used up the request, so the next one is a normal one unless another miss
    // follows.
    EXPECT_FALSE(aim->shouldAutoAim());
    // Without gravity the path is a straight line, so a constant speed brings the copy to the aim
    // point at the time of the burst.
    EXPECT_EQ(flying.front()->gravity, 0.0f);
    // Straight at the aim point, arriving when burst 0 fires (0.5 s after launch): the burst is
    // spawned there, within one frame's travel.
    Run(0.5, 1.0 / 600.0);
    ASSERT_EQ(explodes.size(), 1u);
    EXPECT_NEAR(explodes.front().worldPos.x, 4.0f, 0.1f);
    EXPECT_NEAR(explodes.front().worldPos.y, 12.0f, 0.1f);
}

TEST_F(ShooterTest, HitResetsTheMissRun) {
    MakeStartedShooter(2);
    AutoAimShoot* aim = manager->autoAimShoot();
    ASSERT_NE(aim, nullptr);
    // With a limit of 2 the order miss, hit, miss, miss gives the counts 1, 0, 1, 2, and an aim is
    // asked for only at the last. Without the reset the third event would already reach the limit.
    aim->MaxUnHitCount = 2;
    FireworkParticleRealExplodeArgs e;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &e);
    e.isHit = true;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &e);
    EXPECT_EQ(aim->unHitCount(), 0);
    e.isHit = false;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &e);
    EXPECT_FALSE(aim->shouldAutoAim());
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &e);
    EXPECT_TRUE(aim->shouldAutoAim());
    // No live cloud: the aim request is used up and the launch is a normal one.
    EXPECT_FALSE(aim->PopAutoAim().has_value());
    EXPECT_FALSE(aim->shouldAutoAim());
}

TEST_F(ShooterTest, FocusDimsOtherKindsAndResetRestoresEachOwnValue) {
    FireworkEmitterController* peony = MakeLauncher("Peony", {{"Peony_burst", 0.5f}});
    FireworkEmitterController* willow = MakeLauncher("Willow", {{"Willow_burst", 0.5f}});
    // Willow starts with a colour of its own, so a reset that wrote plain white to every kind
    // would be noticed. It is set before InitShooters, which replaces the materials by copies.
    willow->GetComponentInChildren<engine::ParticleSystem>(true)->renderer().material->SetVector(
        "_ColorMultiplier", glm::vec4(0.8f, 0.7f, 0.6f, 0.5f));
    // A material without the property costs one warning and does not stop the others from being
    // set up.
    auto plain = std::make_shared<engine::Material>(nullptr);  // no _ColorMultiplier
    plain->SetName("plain");
    AddNode(*peony->gameObject(), "Peony_smoke")->renderer().material = plain;
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Warning) {
            warnings.emplace_back(line);
        }
    });
    manager = ShooterManager::Instance();
    GameStartMsg start;
    start.AllFireworks = {Record("Peony", 2), Record("Willow", 3)};
    manager->InitShooters(start);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(
        warnings.front().find("can't find \"ShaderID_ColorMultiplier\" property in material, material = "
                              "plain_clone, ps = Peony_smoke"),
        std::string::npos);

    // Fetches the material from the renderer on every call, since the template no longer uses the
    // one it was made with.
    auto multiplier = [](FireworkEmitterController* c, const std::string& node) {
        return c->GetParticleSystem(node)->renderer().material->GetVector("_ColorMultiplier");
    };
    // The templates now draw with their own copies.
    EXPECT_EQ(peony->GetParticleSystem("Peony_burst")->renderer().material->Name(), "Peony_burst_mat_clone");
    manager->SetFocus("Peony");
    EXPECT_EQ(multiplier(peony, "Peony_burst"), glm::vec4(1.0f));
    // Dimming writes 0.25 into all four components in place of the old colour. Multiplying would
    // have left 0.2 in the first one.
    EXPECT_EQ(multiplier(willow, "Willow_burst"), glm::vec4(0.25f));
    manager->ResetFocus();
    EXPECT_EQ(multiplier(peony, "Peony_burst"), glm::vec4(1.0f));
    EXPECT_EQ(multiplier(willow, "Willow_burst"), glm::vec4(0.8f, 0.7f, 0.6f, 0.5f));
}

TEST_F(ShooterTest, FiredCopiesShareTheirKindsMaterialsAndLeaveWhenDone) {
    MakeStartedShooter(2);
    Run(2.05);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    FireworkEmitterController* source = manager->FindShooter("Peony")->srcEmitterController.Get();
    ASSERT_NE(source, nullptr);
    // Compares the pointers, not the contents: a colour written to the template's material also
    // shows on copies already in flight.
    EXPECT_EQ(flying.front()->GetParticleSystem("Peony_burst")->renderer().material,
              source->GetParticleSystem("Peony_burst")->renderer().material);
    EXPECT_EQ(flying.front()->transform()->parent(), manager->emittersHolder());
    EXPECT_EQ(FireworkEmitterManager::Instance()->count(), 1u);
    // This ends at 3.55 s, after the particles are gone at about 3.0 s and before the next launch
    // at 4 s, so no second copy disturbs the counts.
    Run(1.5);  // burst at 0.5 s, particles gone 0.5 s later
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(FireworkEmitterManager::Instance()->count(), 0u);
    EXPECT_EQ(explodes.size(), 1u);
}

}  // namespace
}  // namespace fireworks_test
