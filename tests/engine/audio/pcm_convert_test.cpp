/*
 * Checks the conversion of 16-bit samples between channel counts and sample rates. Arguments run
 * from the source's channels and rate to the output's, and both buffers are interleaved. Expected
 * results are exact where only channels change; resampling is checked by length and against an
 * ideal sine.
 */
#include "engine/audio/pcm_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

Samples Sine(double hz, int rate, std::size_t frames, double amplitude) {
    Samples s(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        s[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    }
    return s;
}

TEST(ConvertPcm, SameFormatKeepsEverySample) {
    const Samples stereo = {1, -2, 300, -400, 32767, -32768};
    EXPECT_EQ(engine::ConvertPcm(stereo, 2, 44100, 2, 44100), stereo);
    const Samples mono = {5, 6, 7};
    EXPECT_EQ(engine::ConvertPcm(mono, 1, 22050, 1, 22050), mono);
}

TEST(ConvertPcm, ResamplingScalesTheLength) {
    const Samples mono(22050, 100);
    const struct {
        // Each source holds one second of sound, so the expected frame count equals the output
        // rate.
        int rate;
        int outRate;
        std::size_t frames;
    } cases[] = {{22050, 44100, 44100}, {22050, 48000, 48000}, {44100, 22050, 22050}, {22050, 11025, 11025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outRate);
        const Samples source(static_cast<std::size_t>(c.rate), 100);
        EXPECT_EQ(engine::ConvertPcm(source, 1, c.rate, 1, c.outRate).size(), c.frames);
    }
    // The returned size counts samples, not frames: 44100 frames of two channels are 88200.
    EXPECT_EQ(engine::ConvertPcm(mono, 1, 22050, 2, 44100).size(), 2u * 44100u);
}

TEST(ConvertPcm, UpsamplingATonePreservesItsShape) {
    const double hz = 1000.0;
    // 2205 frames are 0.1 s, or 100 full periods of the tone.
    const Samples source = Sine(hz, 22050, 2205, 20000.0);
    const Samples out = engine::ConvertPcm(source, 1, 22050, 1, 44100);
    const Samples ideal = Sine(hz, 44100, out.size(), 20000.0);
    double worst = 0.0;
    // Four samples at each end are left out, because a cubic has no real neighbours to work from
    // there. Writing i + 4 on the left avoids an unsigned wrap when the output is short.
    for (std::size_t i = 4; i + 4 < out.size(); ++i) {
        worst = std::max(worst, std::abs(static_cast<double>(out[i]) - ideal[i]));
    }
    EXPECT_LT(worst, 20000.0 * 0.01) << "within 1 % of the true waveform";
}

TEST(ConvertPcm, MapsChannels) {
    EXPECT_EQ(engine::ConvertPcm(Samples{10, 20}, 1, 100, 2, 100), (Samples{10, 10, 20, 20}));
    // Stereo to mono averages each pair: (10 + 30) / 2 is 20.
    EXPECT_EQ(engine::ConvertPcm(Samples{10, 30, -10, -30}, 2, 100, 1, 100), (Samples{20, -20}));
    EXPECT_EQ(engine::ConvertPcm(Samples{10, 30}, 2, 100, 4, 100), (Samples{10, 30, 0, 0}));
    // Mono goes to the first two channels and any further ones stay silent.
    EXPECT_EQ(engine::ConvertPcm(Samples{7}, 1, 100, 6, 100), (Samples{7, 7, 0, 0, 0, 0}));
}

TEST(ConvertPcm, FullScaleStepsDoNotWrapAround) {
    Samples square;
    for (int i = 0; i < 64; ++i) {
        square.push_back(i % 8 < 4 ? 32767 : -32768);
    }
    const Samples out = engine::ConvertPcm(square, 1, 22050, 1, 44100);
    // The cubic overshoots next to each step; the overshoot must clamp, not wrap to the other sign.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        ASSERT_LT(std::abs(out[i] - out[i + 1]), 65535) << i;
    }
    EXPECT_EQ(out[1], 32767);
}

TEST(ConvertPcm, NothingInGivesNothingOut) {
    EXPECT_TRUE(engine::ConvertPcm({}, 1, 22050, 2, 44100).empty());
    // A rate or channel count of zero leaves no usable ratio or frame size, so the result is empty
    // even though samples were given.
    EXPECT_TRUE(engine::ConvertPcm(Samples{1, 2}, 1, 0, 2, 44100).empty());
    EXPECT_TRUE(engine::ConvertPcm(Samples{1, 2}, 1, 22050, 0, 44100).empty());
    EXPECT_TRUE(engine::ConvertPcm(Samples{1, 2}, 0, 22050, 2, 44100).empty());
}

}  // namespace
