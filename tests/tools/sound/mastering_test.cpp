/*
 * Runs synthetic signals through the mastering step and measures the 16-bit result. Make builds
 * each raw buffer from a function of time, Master turns it into samples, and ToUnit and Analyze
 * give the figures that are compared with the shared loudness and ceiling constants. One-shots
 * must end in silence on both sides, loops must keep their ends, and the limiter curve is also
 * probed directly.
 */
#include "tools/sound/mastering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/sound/analysis.h"

namespace {

using sound::Buffer;
using sound::kSampleRate;

Buffer Make(double seconds, const std::function<double(double t, std::size_t i)>& f) {
    Buffer b(sound::Frames(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = f(sound::TimeOf(i), i);
    }
    return b;
}

TEST(Master, BringsEveryKindOfSoundToTheTargetLoudnessUnderTheCeiling) {
    // The noise cases share this generator and the braced list is evaluated in order, so a new
    // noise case placed earlier changes the samples of the later ones.
    sound::Rng rng(7);
    const struct {
        const char* name;
        Buffer raw;
    } cases[] = {
        {"quiet tone",
         Make(1.0, [](double t, std::size_t) { return 0.001 * std::sin(2 * sound::kPi * 440 * t); })},
        {"loud noise", Make(1.0, [&](double, std::size_t) { return 40.0 * rng.Noise(); })},
        {"bursts of clicks",
         Make(1.0, [&](double t, std::size_t) { return std::fmod(t, 0.1) < 0.01 ? rng.Noise() : 0.0; })},
        {"tone on a DC offset",
         Make(0.5, [](double t, std::size_t) { return 0.3 + 0.1 * std::sin(2 * sound::kPi * 300 * t); })},
        {"shorter than the loudness window",
         Make(0.05, [](double t, std::size_t) { return std::sin(2 * sound::kPi * 900 * t); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, so Master gets a copy, and the length is checked against the
        // untouched original.
        Buffer raw = c.raw;
        const auto samples = sound::Master(raw, {sound::kEffectLoudness});
        ASSERT_EQ(samples.size(), c.raw.size());
        const auto a = sound::Analyze(sound::ToUnit(samples), kSampleRate);
        EXPECT_NEAR(sound::ToDb(a.shortTermRms), sound::ToDb(sound::kEffectLoudness), 0.5);
        EXPECT_LE(a.peak, sound::kPeakCeiling);
        EXPECT_EQ(a.fullScaleSamples, 0u);
        EXPECT_LT(std::abs(a.dcOffset), 1e-3);
        EXPECT_EQ(samples.front(), 0) << "a one-shot starts from silence";
        EXPECT_EQ(samples.back(), 0) << "a one-shot ends in silence";
    }
}

TEST(Master, ALoopKeepsItsEndsAndItsJoin) {
    // Exactly 50 cycles, starting at a peak: a loop whose join is smooth.
    const double hz = 50.0;
    Buffer raw = Make(1.0, [hz](double t, std::size_t) { return 0.2 + std::cos(2 * sound::kPi * hz * t); });
    sound::MasterSettings settings{sound::kMusicLoudness};
    settings.loop = true;
    const auto samples = sound::Master(raw, settings);
    const auto unit = sound::ToUnit(samples);
    const auto a = sound::Analyze(unit, kSampleRate);
    EXPECT_NEAR(sound::ToDb(a.shortTermRms), sound::ToDb(sound::kMusicLoudness), 0.5);
    EXPECT_LT(std::abs(a.dcOffset), 1e-4);
    // The raw loop starts on a cosine peak, so its first sample is large unless a fade pulls it
    // towards zero. The 0.2 offset has to go as well, as the DC check above demands.
    EXPECT_GT(a.firstSample, 0.05) << "no fade-in on a loop";
    const auto seam = sound::MeasureLoopSeam(unit, kSampleRate);
    EXPECT_LE(seam.seamStep, 1.5 * seam.stepRms);
}

TEST(SoftLimit, IsTransparentBelowTheKneeAndNeverReachesTheCeiling) {
    for (double x : {0.0, 0.1, -0.3, 0.6, -0.62}) {
        EXPECT_EQ(sound::SoftLimit(x), x);
    }
    double previous = 0.0;
    double x = 0.0;
    // Steps grow from 0.001 by about 5% each, so the 400 inputs sample the region near zero
    // finely, pass 1.0 after some 80 steps and end in the millions, far into limiting.
    for (int step = 0; step < 400; ++step, x = x * 1.05 + 0.001) {
        const double y = sound::SoftLimit(x);
        ASSERT_LE(y, sound::kPeakCeiling);
        ASSERT_GE(y, previous) << "monotonic";
        ASSERT_EQ(sound::SoftLimit(-x), -y) << "symmetric";
        previous = y;
    }
}

}  // namespace
