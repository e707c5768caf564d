#pragma once
// The checks that stand in for listening, shared by the tests of fresh renders and of the committed
// files.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sound/analysis.h"
#include "tools/sound/catalog.h"
#include "tools/sound/mastering.h"

namespace sound_checks {

// The catalog's paths (only the one-shots with oneShotsOnly), as test parameters.
inline std::vector<std::string> CatalogPaths(bool oneShotsOnly) {
    std::vector<std::string> paths;
    for (const auto& entry : sound::Catalog()) {
        if (!oneShotsOnly || !entry.loop) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

inline const sound::SoundEntry& EntryAt(const std::string& path) {
    for (const auto& entry : sound::Catalog()) {
        if (entry.path == path) {
            return entry;
        }
    }
    throw std::out_of_range(path);
}

// A test name from a catalog path: its extension dropped, every other character not a letter or digit
// made "_".
inline std::string PathTestName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.size() - 4)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// A one-shot: headroom, no clipping, the common loudness, no DC, and silent ends (no clicks).
inline void ExpectCleanOneShot(std::span<const double> s) {
    const auto a = sound::Analyze(s, sound::kSampleRate);
    EXPECT_GE(a.seconds, 0.05);
    EXPECT_LE(a.seconds, 4.0) << "effects stay short";
    EXPECT_LE(a.peak, sound::kPeakCeiling) << "peak " << sound::ToDb(a.peak) << " dBFS";
    EXPECT_EQ(a.fullScaleSamples, 0u);
    EXPECT_NEAR(sound::ToDb(a.shortTermRms), sound::ToDb(sound::kEffectLoudness), 0.5)
        << "effects share one loudness";
    EXPECT_LT(std::abs(a.dcOffset), 1e-3);
    EXPECT_EQ(a.firstSample, 0.0);
    EXPECT_EQ(a.lastSample, 0.0);
    EXPECT_LT(sound::ToDb(a.headPeak), -20.0) << "the first half millisecond fades in";
    EXPECT_LT(sound::ToDb(a.tailPeak), -40.0) << "the sound dies away before its end, not cut off";
}

// True when the end of `s` runs into its start as smoothly as its samples run into each other: the
// step and the bend at the join are within four times their typical size, and the level matches.
inline testing::AssertionResult JoinsSmoothly(std::span<const double> s) {
    const auto seam = sound::MeasureLoopSeam(s, sound::kSampleRate);
    double bendSum = 0.0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        const double bend = s[i] - 2 * s[i - 1] + s[i - 2];
        bendSum += bend * bend;
    }
    const double bendRms = std::sqrt(bendSum / static_cast<double>(s.size() - 2));
    const double seamBend = s[0] - 2 * s[s.size() - 1] + s[s.size() - 2];
    if (seam.seamStep > 4.0 * seam.stepRms || std::abs(seamBend) > 4.0 * bendRms ||
        std::abs(seam.levelJumpDb) > 1.5) {
        return testing::AssertionFailure()
               << "step " << seam.seamStep << " (typical " << seam.stepRms << "), bend " << seamBend
               << " (typical " << bendRms << "), level jump " << seam.levelJumpDb << " dB";
    }
    return testing::AssertionSuccess();
}

// A music loop: headroom, its own (lower) loudness, no DC, and a seamless join.
inline void ExpectCleanLoop(std::span<const double> s) {
    const auto a = sound::Analyze(s, sound::kSampleRate);
    EXPECT_LE(a.peak, sound::kPeakCeiling);
    EXPECT_EQ(a.fullScaleSamples, 0u);
    EXPECT_NEAR(sound::ToDb(a.shortTermRms), sound::ToDb(sound::kMusicLoudness), 0.5);
    EXPECT_LT(std::abs(a.dcOffset), 1e-4);
    EXPECT_TRUE(JoinsSmoothly(s));
}

}  // namespace sound_checks
