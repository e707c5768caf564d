/*
 * Runs randomised particle systems twice, or as copies, and checks when the particles must match
 * exactly and when they must differ. MakeBusy gives a system random start values, frames are
 * stepped, Snapshot copies the live particles out and Same compares two such copies. The engine's
 * random generator is shared by the runs, so the tests about seeding set it before a system is
 * created. A system takes its own seed when it starts to play, which is why settings such as a
 * fixed seed go in before Play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/gfx/material.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::ParticleTest;

using Determinism = ParticleTest;

// A busy system whose every start value is random.
void MakeBusy(engine::ParticleSystem& ps) {
    engine::MainModule& main = ps.main();
    main.loop = true;
    main.duration = 0.5f;
    main.startLifetime = engine::MinMaxCurve(0.5f, 1.5f);
    main.startSpeed = engine::MinMaxCurve(1.0f, 6.0f);
    main.startSize = engine::MinMaxCurve(0.1f, 0.4f);
    main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    main.startColor = engine::MinMaxGradient(engine::Color(1, 0.2f, 0, 1), engine::Color(1, 1, 0.5f, 1));
    main.gravityModifier = 0.3f;
    ps.emission().rateOverTime = engine::MinMaxCurve(20.0f, 40.0f);
    ps.emission().SetBursts({{0.0f, engine::MinMaxCurve(10.0f, 30.0f)}});
    ps.shape().enabled = true;
    ps.shape().shapeType = engine::ShapeType::Sphere;
    ps.shape().randomDirectionAmount = 0.2f;
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().size = engine::MinMaxCurve(1.0f, engine::ParticleCurve::Linear(1.0f, 0.0f),
                                                     engine::ParticleCurve::Linear(1.0f, 0.5f));
}

// Copies the particles out of the system's view, so the result stays valid after further frames
// and after the system or its runtime is gone, as RunWithSeed needs.
std::vector<engine::Particle> Snapshot(const engine::ParticleSystem& ps) {
    return {ps.particles().begin(), ps.particles().end()};
}

// Compares index by index with exact float equality, so a different order or a last-bit difference
// counts as a mismatch. Rotation and lifetime are not compared. Two empty lists are equal, hence
// the size check in the test that relies on a match.
bool Same(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].startColor != b[i].startColor || a[i].startSize != b[i].startSize || a[i].age != b[i].age ||
            a[i].seed != b[i].seed) {
            return false;
        }
    }
    return true;
}

// Builds a separate runtime for the run, so nothing carries over except the generator, which is
// seeded before the component exists and can draw from it.
std::vector<engine::Particle> RunWithSeed(std::uint64_t seed) {
    engine::Runtime runtime;
    engine::Random::Seed(seed);
    engine::GameObject* go = runtime.scene().CreateGameObject("busy");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // The object is active when the component is added and playOnAwake defaults to true, so the
    // system is stopped and emptied before it is configured. Play then begins from a clean state.
    ps->Stop(false, engine::StopBehavior::StopEmittingAndClear);
    MakeBusy(*ps);
    ps->Play();
    // 100 steps of 1/45 s are about 2.2 s. That covers four full 0.5 s cycles and the deaths of
    // early particles, whose lifetimes end at 1.5 s.
    for (int i = 0; i < 100; ++i) {
        runtime.Step(1.0 / 45.0);
    }
    return Snapshot(*ps);
}

TEST_F(Determinism, TheSameSeedRepeatsEveryParticleExactly) {
    const auto first = RunWithSeed(42);
    const auto second = RunWithSeed(42);
    ASSERT_GT(first.size(), 20u);
    EXPECT_TRUE(Same(first, second));
    // The neighbouring seed must give another result, which shows that the match above is not just
    // insensitivity to the seed.
    EXPECT_FALSE(Same(first, RunWithSeed(43)));
}

TEST_F(Determinism, AFixedSeedIgnoresTheEngineGenerator) {
    std::vector<engine::Particle> runs[2];
    for (int run = 0; run < 2; ++run) {
        // The generator starts differently in the two runs, so equal particles can come only from
        // the fixed seed 99.
        engine::Random::Seed(run == 0 ? 1 : 2);
        engine::ParticleSystem* ps = MakeSystem();
        MakeBusy(*ps);
        ps->main().autoRandomSeed = false;
        ps->main().randomSeed = 99;
        ps->Play();
        Frames(30);
        runs[run] = Snapshot(*ps);
        engine::DestroyImmediate(ps->gameObject());
    }
    EXPECT_TRUE(Same(runs[0], runs[1]));
}

TEST_F(Determinism, ReplayingReseedsFromTheEngineGenerator) {
    engine::Random::Seed(5);
    engine::ParticleSystem* ps = MakeSystem();
    MakeBusy(*ps);
    ps->Play();
    Frames(10);
    const auto first = Snapshot(*ps);
    // Clearing matters here: particles left over from the first play would make the snapshots
    // differ whatever the seed.
    ps->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    ps->Play();
    Frames(10);
    EXPECT_FALSE(Same(first, Snapshot(*ps))) << "a new play draws a new seed";
}

TEST_F(Determinism, CopiesKeepTheSettingsShareMaterialsAndPlayOnTheirOwn) {
    engine::GameObject* launcher = scene.CreateGameObject("emitter_peony");
    engine::ParticleSystem* burst = MakeSystem("peony_burst", launcher->transform());
    engine::ParticleSystem* sparks = MakeSystem("peony_sparks", burst->transform());
    MakeBusy(*burst);
    burst->main().maxParticles = 321;
    burst->main().startDelay = 0.25f;
    burst->shape().scale = {3.0f, 4.0f, 7.0f};
    burst->renderer().material = std::make_shared<engine::Material>(nullptr);
    sparks->emission().SetBursts({{0.0f, 5.0f}});
    burst->gameObject()->SetActive(false);  // burst nodes wait inactive in the template

    std::vector<engine::ParticleSystem*> copies;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* copy = engine::Instantiate(*burst->gameObject(), {i * 5.0f, 0, 0}, {1, 0, 0, 0});
        ASSERT_NE(copy, nullptr);
        auto* ps = copy->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->main().maxParticles, 321);
        EXPECT_FLOAT_EQ(ps->main().startDelay.constant(), 0.25f);
        EXPECT_EQ(ps->shape().scale, glm::vec3(3.0f, 4.0f, 7.0f));
        EXPECT_EQ(ps->renderer().material, burst->renderer().material) << "materials are shared";
        EXPECT_FALSE(ps->isPlaying());
        // The copy is inactive like its template, and an inactive system ignores Play, so
        // activation has to come first. It does not start the copy by itself because MakeSystem
        // turns playOnAwake off.
        copy->SetActive(true);
        ps->Play();
        copies.push_back(ps);
    }
    // 20 frames are 0.3125 s, enough to pass the 0.25 s start delay and fire the burst at cycle
    // time 0.
    Frames(20);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_GT(copies[0]->particleCount(), 0);
    EXPECT_GT(copies[1]->particleCount(), 0);
    EXPECT_FALSE(Same(Snapshot(*copies[0]), Snapshot(*copies[1]))) << "each copy has its own seed";
    auto* childCopy = copies[0]->gameObject()->children()[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(childCopy->particleCount(), 5) << "the child node was copied and played with its parent";
    EXPECT_EQ(burst->particleCount(), 0) << "the template never plays";
    EXPECT_EQ(sparks->particleCount(), 0);

    engine::Destroy(copies[0]->gameObject());
    // Destroy takes effect with the next frame, so one is stepped before checking that the other
    // copy lives on.
    Frames(1);
    EXPECT_TRUE(copies[1]->IsAlive());
}

TEST_F(Determinism, ACopyOfAPlayingSystemStartsStoppedAndEmpty) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->emission().rateOverTime = 64.0f;
    ps->Play();
    // 64 particles per second over 8/64 s puts 8 in the source, so an empty copy proves that
    // particles are not copied.
    Frames(8);
    auto* copy = engine::Instantiate(*ps);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace
