// Every recipe, rendered and mastered as the generator does, checked by analysis.
#include <gtest/gtest.h>

#include "sound_checks.h"
#include "tools/sound/catalog.h"
#include "tools/sound/mastering.h"
#include "tools/sound/music.h"

namespace {

using sound_checks::CatalogPaths;
using sound_checks::EntryAt;
using sound_checks::PathTestName;

// Each parameter is a catalog path, which EntryAt turns back into its entry; an unknown path
// throws std::out_of_range.
class OneShot : public testing::TestWithParam<std::string> {};

TEST_P(OneShot, IsCleanAndAsLoudAsTheOthers) {
    const auto samples = sound::RenderEntry(EntryAt(GetParam()));
    sound_checks::ExpectCleanOneShot(sound::ToUnit(samples));
}

// Passing true leaves loops out, because they are held to a different loudness and have no silent
// ends; SmallLoop covers the music below.
INSTANTIATE_TEST_SUITE_P(Recipes, OneShot, testing::ValuesIn(CatalogPaths(true)), PathTestName);

// Renders a shortened loop, 4 s long with these arguments, and masters it with the loop flag set
// so that its ends are not faded.
std::vector<std::int16_t> SmallLoop() {
    sound::Buffer raw = sound::RenderNightSeaLoop({2, 2.0});
    sound::MasterSettings settings{sound::kMusicLoudness};
    settings.loop = true;
    return sound::Master(raw, settings);
}

TEST(MusicLoop, ASmallRenderJoinsItsStartSmoothly) {
    const auto samples = SmallLoop();
    EXPECT_EQ(samples.size(), sound::Frames(4.0));
    sound_checks::ExpectCleanLoop(sound::ToUnit(samples));
}

TEST(MusicLoop, TheJoinCheckCatchesALoopCutAtTheWrongPlace) {
    auto unit = sound::ToUnit(SmallLoop());
    // Dropping 0.37 s from the end makes an arbitrary sample meet the start, which proves that
    // JoinsSmoothly can fail.
    unit.resize(unit.size() - sound::Frames(0.37));
    EXPECT_FALSE(sound_checks::JoinsSmoothly(unit));
}

// The comparison of committed files with a fresh render relies on this: a recipe that kept random
// state between calls would differ on its second run.
TEST(Recipes, RenderTheSameSamplesEveryTime) {
    for (const char* path :
         {"Audios/shoot/fire1.wav", "Audios/explosion/boom12.wav", "Sounds/ui_paper_swish.wav"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(sound::RenderEntry(EntryAt(path)), sound::RenderEntry(EntryAt(path)));
    }
    EXPECT_EQ(SmallLoop(), SmallLoop());
}

TEST(Catalog, HoldsEveryLaunchAndBurstNameTheGamePlays) {
    std::set<std::string> paths;
    for (const auto& entry : sound::Catalog()) {
        // A set would silently merge duplicates, so the insert result is what exposes a path
        // listed twice.
        EXPECT_TRUE(paths.insert(entry.path).second) << "twice: " << entry.path;
        EXPECT_FALSE(entry.use.empty()) << entry.path;
        EXPECT_TRUE(entry.path.ends_with(".wav")) << entry.path;
    }
    std::set<std::string> launches;
    std::set<std::string> bursts;
    for (const auto& path : paths) {
        if (path.starts_with("Audios/shoot/")) {
            launches.insert(path);
        } else if (path.starts_with("Audios/explosion/")) {
            bursts.insert(path);
        }
    }
    std::set<std::string> expectedLaunches;
    for (int i = 1; i <= 9; ++i) {
        expectedLaunches.insert("Audios/shoot/fire" + std::to_string(i) + ".wav");
    }
    std::set<std::string> expectedBursts;
    for (int i = 1; i <= 12; ++i) {
        expectedBursts.insert("Audios/explosion/boom" + std::to_string(i) + ".wav");
    }
    // Comparing whole sets catches both a missing number and an extra file; fire1 to fire9 and
    // boom1 to boom12 must be there, in any catalog order.
    EXPECT_EQ(launches, expectedLaunches);
    EXPECT_EQ(bursts, expectedBursts);
}

}  // namespace
