/*
 * Checks how many particles a system emits, in which frame, and how old they are when that frame
 * ends. A typical test takes the fixture's quiet system, sets its rate or bursts, calls Play,
 * steps frames and counts. The default step of 1/64 s makes times exact, so 64 frames are
 * precisely one second and boundary cases can be tested. The fixture's 10 s lifetime keeps emitted
 * particles countable unless a test shortens it. Tests that judge random outcomes over many draws
 * seed the engine's generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::kStep;
using particletest::ParticleTest;

using Emission = ParticleTest;

TEST_F(Emission, RateOverTimeEmitsRateTimesElapsedTime) {
    struct Case {
        float rate;
        double step;
        int frames;
        int expected;
    };
    // The expected count is rate times elapsed time, rounded down: 0.5 * 190 / 64 = 1.48 gives 1.
    // Steps of 1/60, 1/45 and 0.1 s are not exact in binary, so those cases also check that
    // summing them does not lose the particle due at the very end.
    const Case cases[] = {
        {10.0f, 1.0 / 64.0, 64, 10}, {10.0f, 1.0 / 60.0, 60, 10}, {10.0f, 1.0 / 45.0, 90, 20},
        {10.0f, 1.0 / 64.0, 32, 5},  {7.5f, 1.0 / 64.0, 128, 15}, {100.0f, 0.1, 10, 100},
        {0.5f, 1.0 / 64.0, 190, 1},  {0.0f, 1.0 / 64.0, 64, 0},
    };
    for (const Case& c : cases) {
        engine::ParticleSystem* ps = MakeSystem();
        ps->emission().rateOverTime = c.rate;
        ps->Play();
        Frames(c.frames, c.step);
        EXPECT_EQ(ps->particleCount(), c.expected)
            << "rate " << c.rate << ", " << c.frames << " frames of " << c.step << " s";
        engine::DestroyImmediate(ps->gameObject());
    }
}

// A particle due at 0.3 s falls inside frame 20, which ends at 0.3125 s, so it is already 0.0125 s
// old when first seen. Without this, ages would bunch up on frame boundaries.
TEST_F(Emission, ParticlesEmittedOverTimeAreAgedFromTheInstantTheyWereDue) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->emission().rateOverTime = 10.0f;
    ps->Play();
    Frames(64);  // one second: particles due at 0.1, 0.2, ... 1.0
    ASSERT_EQ(ps->particleCount(), 10);
    std::multiset<long> ages;
    for (const engine::Particle& p : ps->particles()) {
        // Rounding to whole milliseconds absorbs float error, and the multiset ignores particle
        // order while still exposing duplicates.
        ages.insert(std::lround(p.age * 1000.0f));
    }
    EXPECT_EQ(ages, (std::multiset<long>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
}

TEST_F(Emission, BurstsFireInTheFrameThatReachesTheirTime) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->emission().SetBursts({{0.0f, 5.0f}, {0.5f, 7.0f}});
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at 0 fires in the first frame";
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 5) << "at 31/64 s the second burst is still ahead";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12) << "the frame ending at 0.5 s fires the burst at 0.5 s";
    // New particles follow the 5 older ones. The burst time equals the frame's end, so they have
    // not aged yet.
    for (const engine::Particle& p : ps->particles().subspan(5)) {
        EXPECT_FLOAT_EQ(p.age, 0.0f);
    }
    Frames(64);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(Emission, BurstCyclesRepeatAtTheirIntervalWithinTheCycle) {
    struct Case {
        int cycleCount;
        float interval;
        int expected;  // emissions within a 3 s cycle
    };
    // A cycle count of 0 repeats until the system's cycle ends: every 1 s within 3 s means times
    // 0, 1 and 2, but not 3. Ten requested cycles are cut to the same three, while four at 0.25 s
    // are done by 0.75 s.
    const Case cases[] = {{1, 0.25f, 1}, {4, 0.25f, 4}, {0, 1.0f, 3}, {0, 0.5f, 6}, {10, 1.0f, 3}};
    for (const Case& c : cases) {
        engine::ParticleSystem* ps = MakeSystem();
        ps->main().duration = 3.0f;
        engine::Burst burst;
        burst.time = 0.0f;
        burst.count = 2.0f;
        burst.cycleCount = c.cycleCount;
        burst.repeatInterval = c.interval;
        ps->emission().SetBursts({burst});
        ps->Play();
        // Four seconds run past the 3 s duration, so an emission after the cycle's end would show
        // in the count.
        Frames(64 * 4);
        EXPECT_EQ(ps->particleCount(), 2 * c.expected)
            << c.cycleCount << " cycles every " << c.interval << " s";
        engine::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(Emission, RandomBurstCountsStayWithinTheirBoundsAndReachBoth) {
    // The fixed seed makes the 40 draws repeatable, so seeing all four values does not depend on
    // luck from run to run.
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        engine::ParticleSystem* ps = MakeSystem();
        ps->emission().SetBursts({{0.0f, engine::MinMaxCurve(3.0f, 6.0f)}});
        ps->Play();
        Frames(1);
        EXPECT_GE(ps->particleCount(), 3);
        EXPECT_LE(ps->particleCount(), 6);
        seen.insert(ps->particleCount());
        engine::DestroyImmediate(ps->gameObject());
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST_F(Emission, BurstProbabilitySkipsSomeEmissions) {
    engine::Random::Seed(11);
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().duration = 100.0f;
    // Outlives the 50 s run, so no particle dies and the count equals the number of successful
    // chances.
    ps->main().startLifetime = 100.0f;
    engine::Burst burst;
    burst.count = 1.0f;
    burst.cycleCount = 0;
    burst.repeatInterval = 0.25f;
    burst.probability = 0.5f;
    ps->emission().SetBursts({burst});
    ps->Play();
    Frames(64 * 50);  // 200 chances
    // About 200 chances at one half average 100 with a standard deviation near 7, so the bounds
    // lie more than four deviations away.
    EXPECT_GT(ps->particleCount(), 70);
    EXPECT_LT(ps->particleCount(), 130);
}

TEST_F(Emission, MaxParticlesCapsEmissionUntilParticlesDie) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().maxParticles = 50;
    ps->main().startLifetime = 0.5f;
    ps->main().loop = true;
    ps->main().duration = 1.0f;
    // The burst asks for 80 but the pool takes 50. The other 30 are dropped rather than postponed,
    // as the count of 0 after the deaths shows.
    ps->emission().SetBursts({{0.0f, 80.0f}});
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 50);
    Frames(31);  // the first burst dies at 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(33);  // the next cycle's burst
    EXPECT_EQ(ps->particleCount(), 50);

    // Lowering the limit on a running system takes effect in the next frame, which removes the 30
    // surplus live particles.
    ps->main().maxParticles = 20;  // a smaller pool keeps what fits
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(Emission, MaxParticlesOutsideTheLimitIsClampedWithOneWarning) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().maxParticles = -5;
    ps->emission().SetBursts({{0.0f, 10.0f}});
    ps->Play();
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    int warnings = 0;
    for (const std::string& line : Lines()) {
        // The negative limit acts as 0, and three frames with the same bad value must log it once,
        // not once per frame.
        warnings += line.find("maxParticles -5") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(Emission, LoopingRestartsBurstsEachCycleAndAgesThemFromTheCycleStart) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->main().duration = 1.0f;
    ps->emission().SetBursts({{0.0f, 4.0f}});
    ps->Play();
    // After exactly 1 s the cycle is complete, but the next cycle's burst at 0 belongs to the
    // following frame.
    Frames(64);
    EXPECT_EQ(ps->particleCount(), 4);
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 8);
    for (const engine::Particle& p : ps->particles().subspan(4)) {
        // That burst was due at 1 s, where its frame began, so by the frame's end the particles
        // are a full step old.
        EXPECT_FLOAT_EQ(p.age, static_cast<float>(kStep));
    }
    // 193 frames in total pass 3 s, so bursts at 0, 1, 2 and 3 s give 4 * 4 particles.
    Frames(64 * 2);
    EXPECT_EQ(ps->particleCount(), 16);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(Emission, ShorteningTheDurationPastTheCycleTimeStartsTheNextCycle) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->main().duration = 2.0f;
    ps->emission().SetBursts({{0.0f, 3.0f}});
    ps->Play();
    Frames(96);
    // The cycle time is 1.5 s, already beyond the new duration. The next frame starts a cycle from
    // 0 instead of carrying the extra 0.5 s over, and fires the burst once: 3 + 3 = 6.
    ps->main().duration = 1.0f;
    Frames(1);
    EXPECT_DOUBLE_EQ(ps->time(), kStep);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(Emission, NonLoopingSystemStopsEmittingAfterOneCycleAndStopsOnceEmpty) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 1.0f;
    ps->emission().rateOverTime = 8.0f;
    ps->Play();
    // Particles are due at 0.125, 0.25, 0.375 and 0.5 s, so the one due exactly at the end of the
    // cycle still counts.
    Frames(32);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
    EXPECT_TRUE(ps->IsAlive());
    Frames(64);  // the last one, due at 0.5 s, dies at 1.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Emission, EmissionModuleOffEmitsNothingButTheCycleStillRuns) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().duration = 0.5f;
    ps->emission().enabled = false;
    ps->emission().rateOverTime = 100.0f;
    ps->emission().SetBursts({{0.0f, 10.0f}});
    ps->Play();
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    // No particle exists, so the system is alive only because its 0.5 s cycle is half done.
    EXPECT_TRUE(ps->IsAlive());
    Frames(16);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Emission, EmitAddsParticlesAtOnceWhateverThePlayState) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = 0.25f;
    ps->Emit(6);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // 16 frames are 0.25 s, the whole lifetime: particles age and die even though the system never
    // played.
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0) << "they live out their lifetime";
}

TEST_F(Emission, BurstCountEditsKeepOrCopyBursts) {
    engine::EmissionModule emission;
    emission.SetBursts({{0.0f, 10.0f}, {0.5f, 20.0f}});
    // Growing from 2 to 4 fills the new places with copies of the last burst. Shrinking keeps the
    // front ones, and a count above the limit is cut to it.
    emission.SetBurstCount(4);
    ASSERT_EQ(emission.burstCount(), 4);
    EXPECT_FLOAT_EQ(emission.GetBurst(3).time, 0.5f) << "new bursts copy the last one";
    EXPECT_FLOAT_EQ(emission.GetBurst(3).count.constant(), 20.0f);
    emission.SetBurstCount(1);
    EXPECT_EQ(emission.burstCount(), 1);
    EXPECT_FLOAT_EQ(emission.GetBurst(0).count.constant(), 10.0f);
    emission.SetBurstCount(99);
    EXPECT_EQ(emission.burstCount(), engine::EmissionModule::kMaxBursts);
    // With no last burst to copy, the new one takes the defaults of Burst.
    engine::EmissionModule empty;
    empty.SetBurstCount(1);
    EXPECT_FLOAT_EQ(empty.GetBurst(0).count.constant(), engine::Burst{}.count.constant());
}

}  // namespace
