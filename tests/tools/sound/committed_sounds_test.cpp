// The sound files committed under assets/: readable by the engine, in the format the game expects,
// clean, and exactly what the generator makes today (so a changed recipe cannot leave stale files).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/wav.h"
#include "sound_checks.h"
#include "tools/sound/catalog.h"

namespace {

using sound_checks::CatalogPaths;
using sound_checks::EntryAt;
using sound_checks::PathTestName;

const std::filesystem::path kAssets = std::filesystem::path(FW_SOURCE_DIR) / "assets";

engine::WavParseResult ReadCommitted(const std::string& path) {
    std::ifstream in(kAssets / path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return engine::ParseWav(bytes);
}

class CommittedSound : public testing::TestWithParam<std::string> {};

TEST_P(CommittedSound, IsA16BitMonoWavOfTheRightLength) {
    const auto parsed = ReadCommitted(GetParam());
    ASSERT_TRUE(parsed.wav) << GetParam() << ": " << parsed.error << " (run sound_gen assets)";
    const engine::WavFormat& f = parsed.wav->format;
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, 22050u);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.byteRate, 44100u);
    EXPECT_FALSE(parsed.wav->truncated);
    const double seconds = parsed.wav->Duration();
    if (EntryAt(GetParam()).loop) {
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        sound_checks::ExpectCleanLoop(sound::ToUnit(parsed.wav->samples));
    } else {
        sound_checks::ExpectCleanOneShot(sound::ToUnit(parsed.wav->samples));
    }
}

TEST_P(CommittedSound, MatchesAFreshRender) {
    const auto parsed = ReadCommitted(GetParam());
    ASSERT_TRUE(parsed.wav) << parsed.error;
    const auto fresh = sound::RenderEntry(EntryAt(GetParam()));
    ASSERT_EQ(parsed.wav->samples.size(), fresh.size()) << "stale file: run sound_gen assets";
    int worst = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        worst = std::max(worst, std::abs(parsed.wav->samples[i] - fresh[i]));
    }
    // Allow for the last bit of rounding of another machine's maths library.
    EXPECT_LE(worst, 2) << "stale file: run sound_gen assets";
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedSound, testing::ValuesIn(CatalogPaths(false)), PathTestName);

TEST(CommittedSounds, TheGeneratedFoldersHoldNothingElse) {
    // The launch and burst folders are loaded whole, so a left-over file would be played too.
    const std::vector<std::string> paths = CatalogPaths(false);
    const std::set<std::string> expected(paths.begin(), paths.end());
    for (const char* folder : {"Audios/shoot", "Audios/explosion", "Sounds"}) {
        for (const auto& file : std::filesystem::directory_iterator(kAssets / folder)) {
            const std::string relative = std::filesystem::relative(file.path(), kAssets).generic_string();
            EXPECT_TRUE(expected.contains(relative)) << "not made by sound_gen: " << relative;
        }
    }
}

}  // namespace
