/*
 * Checks the generated art from the seed to the file on disk. The set tests make pictures with
 * MakeArtSet and compare them by path, by quantized pixels or by encoded bytes; the file tests
 * write such a set into a temporary folder and read it back through the engine's decoder. The last
 * two tests cover building blocks on their own: noise that must tile, and the quantizer that turns
 * float pixels into bytes.
 */
#include "tools/art/art_set.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/engine/support/temp_folder.h"
#include "tests/tools/art/alpha_map.h"
#include "tools/art/noise.h"

namespace art {
namespace {

using testing::ReadPng;

// The three sets of the seed test all use this value, so the seed is the only thing that differs
// between them.
constexpr float kSmall = 0.3f;

// The sprites that are pure geometry: the same for every seed.
bool UsesNoRandomness(const std::string& path) {
    for (const char* name : {"glow", "spark", "streak", "crackle"}) {
        if (path == std::string("Textures/Particles/") + name + ".png") {
            return true;
        }
    }
    return false;
}

// Equal seeds are compared as complete encoded files, the strictest match. Different seeds are
// compared on quantized pixels, so the difference has to be in the picture itself.
TEST(ArtSet, SameSeedGivesTheSameBytesAndAnotherSeedDiffers) {
    const std::vector<ArtPicture> first = MakeArtSet({7, kSmall});
    const std::vector<ArtPicture> second = MakeArtSet({7, kSmall});
    const std::vector<ArtPicture> other = MakeArtSet({8, kSmall});
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(first.size(), other.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].relativePath, second[i].relativePath);
        EXPECT_EQ(EncodePng(first[i].image, first[i].png), EncodePng(second[i].image, second[i].png))
            << first[i].relativePath;
        // The geometric sprites come out alike for seeds 7 and 8, so asking them to differ would
        // fail.
        if (!UsesNoRandomness(first[i].relativePath)) {
            EXPECT_NE(Quantize(first[i].image, first[i].png), Quantize(other[i].image, other[i].png))
                << first[i].relativePath << " ignores the seed";
        }
    }
}

TEST(ArtSet, NamesEveryPictureTheGameLoads) {
    std::set<std::string> paths;
    for (const ArtPicture& picture : MakeArtSet({7, 0.1f})) {
        paths.insert(picture.relativePath);
    }
    const std::set<std::string> expected{
        "Textures/Clouds/cloud1.png",     "Textures/Clouds/cloud2.png",   "Textures/Clouds/cloud3.png",
        "Textures/Clouds/cloud4.png",     "Textures/Clouds/cloud5.png",   "Textures/Clouds/cloud6.png",
        "Textures/Sky/night_sky.png",     "Textures/Water/water.png",     "Textures/Water/water_ripple.png",
        "Textures/Particles/glow.png",    "Textures/Particles/spark.png", "Textures/Particles/streak.png",
        "Textures/Particles/crackle.png", "Textures/Particles/smoke.png",
    };
    // Comparing whole sets catches both a missing picture and one that is not in the list.
    EXPECT_EQ(paths, expected);
}

class ArtSetFiles : public ::testing::Test {
protected:
    // With an empty path the pictures would land relative to the working directory, so the test
    // stops before it writes anything.
    void SetUp() override { ASSERT_FALSE(mDir.empty()); }

    // Has to stay above mDir, which is initialised from it; members are set up in the order they
    // are declared.
    testing_support::TempFolder mFolder{"art_set_test"};
    const std::filesystem::path& mDir = mFolder.Path();
};

TEST_F(ArtSetFiles, WritesPicturesThatReadBackAsTheyWereMade) {
    const std::vector<ArtPicture> pictures = MakeArtSet({7, 0.1f});
    std::string error;
    ASSERT_TRUE(WriteArtSet(mDir, pictures, &error)) << error;
    for (const ArtPicture& picture : pictures) {
        const auto png = ReadPng(mDir / picture.relativePath);
        ASSERT_TRUE(png.has_value()) << picture.relativePath;
        EXPECT_EQ(png->width, picture.image.width);
        EXPECT_EQ(png->height, picture.image.height);
        const std::vector<uint8_t> expected = Quantize(picture.image, picture.png);
        const auto channels = static_cast<size_t>(picture.png.channels);
        // Checks a sample of the bytes. The step of 97 shares no factor with 3 or 4 channels, so
        // the sample moves through all of them: with 4 channels, byte 97 is channel 1 of pixel 24
        // and byte 194 is channel 2 of pixel 48.
        for (size_t i = 0; i < expected.size(); i += 97) {
            const auto pixel = static_cast<int>(i / channels);
            const int x = pixel % png->width;
            const int y = pixel / png->width;
            ASSERT_EQ(png->Channel(x, y, static_cast<int>(i % channels)), expected[i])
                << picture.relativePath;
        }
    }
}

TEST_F(ArtSetFiles, ReportsAFolderItCannotCreate) {
    std::filesystem::create_directories(mDir);
    // A plain file takes the name of the folder the pictures need. The temporary stream closes at
    // the end of this statement, so the file is in place before the write is tried.
    std::ofstream(mDir / "Textures") << "a file where a folder should be";
    std::string error;
    EXPECT_FALSE(WriteArtSet(mDir, MakeArtSet({7, 0.1f}), &error));
    EXPECT_NE(error.find("Textures"), std::string::npos) << error;
}

TEST(Noise, PeriodicFbmRepeatsExactlyAfterItsPeriod) {
    const GradientNoise noise(11);
    for (const glm::vec2 p : {glm::vec2(0.3f, 0.7f), glm::vec2(2.9f, 4.1f), glm::vec2(-1.25f, 3.5f)}) {
        const float here = PeriodicFbm(noise, p, 4, 0.5f, 3, 5);
        // The noise repeats after 3 units in x and 5 in y, matching the last two arguments. The
        // small tolerance allows for rounding when the shift is added to the point.
        EXPECT_NEAR(PeriodicFbm(noise, p + glm::vec2(3.0f, 0.0f), 4, 0.5f, 3, 5), here, 1e-5f);
        EXPECT_NEAR(PeriodicFbm(noise, p + glm::vec2(0.0f, 5.0f), 4, 0.5f, 3, 5), here, 1e-5f);
        // Half a period away the value must change; without this check a constant function would
        // pass.
        EXPECT_GT(std::fabs(PeriodicFbm(noise, p + glm::vec2(1.5f, 0.0f), 4, 0.5f, 3, 5) - here), 1e-4f);
    }
}

TEST(Quantize, DitherKeepsGradientsTrueAndTransparentPixelsTransparent) {
    Image ramp(256, 8);
    for (int y = 0; y < ramp.height; ++y) {
        for (int x = 0; x < ramp.width; ++x) {
            // Column x holds the linear value whose sRGB byte is x, so the expected red byte is
            // simply the column number. The left half is fully transparent but keeps its red.
            ramp.At(x, y) =
                glm::vec4(SrgbToLinear(static_cast<float>(x) / 255.0f), 0.0f, 0.0f, x < 128 ? 0.0f : 1.0f);
        }
    }
    const std::vector<uint8_t> bytes = Quantize(ramp, {4, PngEncoding::Srgb, 1});
    for (int x = 0; x < ramp.width; ++x) {
        double mean = 0.0;
        for (int y = 0; y < ramp.height; ++y) {
            const size_t i = (static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4;
            mean += bytes[i];
            // A byte may be one level off in either direction, while alpha has to come out exactly
            // 0 or 255. Red is checked in the transparent columns too, so colour must survive
            // under zero alpha.
            EXPECT_NEAR(bytes[i], x, 1.0);
            EXPECT_EQ(bytes[i + 3], x < 128 ? 0 : 255);
        }
        // Tighter than the check on single bytes: if all eight rows of a column were a full level
        // off in the same direction, each byte would pass but the mean would not.
        EXPECT_NEAR(mean / ramp.height, x, 0.9) << x;
    }
}

}  // namespace
}  // namespace art
