/*
 * Feeds small known inputs to the random generator, filter, reverb and buffer mixers and measures
 * what comes out. Filter and reverb results are reduced to an RMS level through Analyze and
 * compared in decibels with some margin, while the mixers are compared sample by sample.
 */
#include "tools/sound/dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound/analysis.h"

namespace {

using sound::Buffer;
using sound::kPi;
using sound::kSampleRate;

TEST(Rng, TheSameSeedGivesTheSameNumbersInRange) {
    sound::Rng a(42);
    sound::Rng b(42);
    sound::Rng other(43);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.Uniform();
        ASSERT_EQ(x, b.Uniform());
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // One unequal draw is enough; once it is found, the short circuit stops drawing from
        // `other`.
        differs = differs || x != other.Uniform();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// Gain in dB of the filter output for a steady sine, after the filter settles.
template <class Tap>
double SineGainDb(double hz, Tap tap) {
    sound::Svf filter;
    Buffer out;
    for (std::size_t i = 0; i < sound::Frames(0.5); ++i) {
        const double y = tap(filter.Process(std::sin(2.0 * kPi * hz * sound::TimeOf(i)), 500.0, 0.7071));
        if (i >= sound::Frames(0.25)) {
            out.push_back(y);
        }
    }
    // A sine of amplitude 1 has an RMS of 1/sqrt(2), so this factor makes an unchanged sine read 0
    // dB instead of about -3 dB.
    return sound::ToDb(sound::Analyze(out, kSampleRate).rms * std::sqrt(2.0));
}

TEST(Svf, SeparatesLowsFromHighsAroundItsCutoff) {
    const auto low = [](sound::Svf::Out o) { return o.low; };
    const auto high = [](sound::Svf::Out o) { return o.high; };
    const auto band = [](sound::Svf::Out o) { return o.band; };
    EXPECT_NEAR(SineGainDb(50.0, low), 0.0, 0.5);
    EXPECT_LT(SineGainDb(5000.0, low), -35.0);  // two poles: 40 dB per decade
    EXPECT_NEAR(SineGainDb(5000.0, high), 0.0, 0.5);
    EXPECT_LT(SineGainDb(50.0, high), -35.0);
    EXPECT_NEAR(SineGainDb(500.0, low), -3.0, 0.5);  // Butterworth Q: -3 dB at the cutoff
    EXPECT_GT(SineGainDb(500.0, band), SineGainDb(5000.0, band) + 15.0);
}

TEST(Reverb, AnImpulseDiesAwayOverTheDecayTime) {
    sound::Reverb reverb(1.0, 0.5);
    Buffer response(sound::Frames(1.5));
    for (std::size_t i = 0; i < response.size(); ++i) {
        response[i] = reverb.Process(i == 0 ? 1.0 : 0.0);
    }
    // Two equal 0.1 s windows are compared, at 0 s and at 1.0 s; the 1.5 s response leaves room
    // for the later one.
    const auto window = sound::Frames(0.1);
    const double early = sound::Analyze(Buffer(response.begin(), response.begin() + window), kSampleRate).rms;
    const auto late = response.begin() + static_cast<std::ptrdiff_t>(sound::Frames(1.0));
    const double after = sound::Analyze(Buffer(late, late + window), kSampleRate).rms;
    EXPECT_GT(early, 0.0);
    EXPECT_LT(sound::ToDb(after) - sound::ToDb(early), -50.0);
}

TEST(MixIntoLoop, WrapsPastTheEndToTheStart) {
    Buffer target(5, 0.0);
    // Gain 2 turns {1, 2, 3} into 2, 4, 6. From index 3 of five samples, 2 and 4 fill indices 3
    // and 4 and 6 wraps to index 0, whereas MixInto drops it.
    sound::MixIntoLoop(target, {1, 2, 3}, 3, 2.0);
    EXPECT_EQ(target, (Buffer{6, 0, 0, 2, 4}));
    Buffer clipped(5, 0.0);
    sound::MixInto(clipped, {1, 2, 3}, 3, 2.0);
    EXPECT_EQ(clipped, (Buffer{0, 0, 0, 2, 4}));
}

}  // namespace
