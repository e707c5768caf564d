#include "tools/art/sky_art.h"

#include <gtest/gtest.h>

#include "tests/tools/art/alpha_map.h"

namespace art {
namespace {

using testing::DecodedPng;

double RowMeanLuma(const DecodedPng& png, int y, int fromX, int toX) {
    double sum = 0.0;
    for (int x = fromX; x < toX; ++x) {
        sum += 0.3 * png.Channel(x, y, 0) + 0.6 * png.Channel(x, y, 1) + 0.1 * png.Channel(x, y, 2);
    }
    return sum / (toX - fromX);
}

TEST(SkyArt, CommittedSkyDeepensFromHorizonToZenith) {
    const auto sky = testing::ReadAsset("Textures/Sky/night_sky.png");
    ASSERT_TRUE(sky.has_value());
    EXPECT_EQ(sky->width * 16, sky->height * 9) << "portrait 9:16";
    // Away from the moon (left third): near-black at the top, lighter towards the horizon at 70 %.
    const int horizon = sky->height * 7 / 10;
    const double zenith = RowMeanLuma(*sky, 4, 0, sky->width / 3);
    const double middle = RowMeanLuma(*sky, horizon / 2, 0, sky->width / 3);
    const double low = RowMeanLuma(*sky, horizon - sky->height / 12, sky->width / 2, sky->width * 2 / 3);
    EXPECT_LT(zenith, 30.0);
    EXPECT_LT(zenith, middle);
    EXPECT_LT(middle, low);
    // Below the horizon it stays dark, so nothing bright shows through the water.
    EXPECT_LT(RowMeanLuma(*sky, sky->height - 10, 0, sky->width), 20.0);
}

TEST(SkyArt, HasStarsAndAMoon) {
    SkySpec params;
    params.seed = 5;
    const Image sky = MakeNightSky(params, 0.5f);
    // Stars: pixels clearly brighter than the sky two pixels to either side.
    int stars = 0;
    const int horizon = static_cast<int>(params.horizon * static_cast<float>(sky.height));
    for (int y = 2; y < horizon - 2; ++y) {
        for (int x = 2; x < sky.width - 2; ++x) {
            const float here = sky.At(x, y).g;
            if (here > 1.5f * sky.At(x - 2, y).g + 0.01f && here > 1.5f * sky.At(x + 2, y).g + 0.01f &&
                here > 1.5f * sky.At(x, y - 2).g + 0.01f && here > 1.5f * sky.At(x, y + 2).g + 0.01f) {
                ++stars;
            }
        }
    }
    EXPECT_GT(stars, 150);
    const int mx = static_cast<int>(params.moonX * static_cast<float>(sky.width));
    const int my = static_cast<int>(params.moonY * static_cast<float>(sky.height));
    EXPECT_GT(sky.At(mx, my).r, 0.5f);
}

}  // namespace
}  // namespace art
