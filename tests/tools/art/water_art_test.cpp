#include "tools/art/water_art.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/art/alpha_map.h"

namespace art {
namespace {

using testing::DecodedPng;

// Mean colour difference between pixel columns a and b.
double ColumnDifference(const DecodedPng& png, int a, int b) {
    double sum = 0.0;
    for (int y = 0; y < png.height; ++y) {
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(png.Channel(a, y, c)) - static_cast<int>(png.Channel(b, y, c)));
        }
    }
    return sum / (3.0 * png.height);
}

double RowDifference(const DecodedPng& png, int a, int b) {
    double sum = 0.0;
    for (int x = 0; x < png.width; ++x) {
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(png.Channel(x, a, c)) - static_cast<int>(png.Channel(x, b, c)));
        }
    }
    return sum / (3.0 * png.width);
}

// Across the seam (last column next to the first) the picture changes no more than between any two
// neighbouring columns inside it.
void ExpectTilesAcross(const DecodedPng& png, const std::string& name) {
    double largestInside = 0.0;
    for (int x = 0; x + 1 < png.width; ++x) {
        largestInside = std::max(largestInside, ColumnDifference(png, x, x + 1));
    }
    EXPECT_GT(largestInside, 0.0) << name << " is flat";
    EXPECT_LE(ColumnDifference(png, png.width - 1, 0), largestInside) << name;
}

TEST(WaterArt, CommittedWaterTilesSideways) {
    const auto water = testing::ReadAsset("Textures/Water/water.png");
    ASSERT_TRUE(water.has_value());
    ExpectTilesAcross(*water, "water");
    // Towards the horizon (the top) it is lighter than close by.
    double top = 0.0, bottom = 0.0;
    for (int x = 0; x < water->width; ++x) {
        top += water->Channel(x, 2, 2);
        bottom += water->Channel(x, water->height - 3, 2);
    }
    EXPECT_GT(top, bottom);
}

TEST(WaterArt, CommittedRippleMapTilesBothWaysAndHasRealSlopes) {
    const auto ripple = testing::ReadAsset("Textures/Water/water_ripple.png");
    ASSERT_TRUE(ripple.has_value());
    ExpectTilesAcross(*ripple, "water_ripple");
    double largestInside = 0.0;
    for (int y = 0; y + 1 < ripple->height; ++y) {
        largestInside = std::max(largestInside, RowDifference(*ripple, y, y + 1));
    }
    EXPECT_LE(RowDifference(*ripple, ripple->height - 1, 0), largestInside);

    // Offsets swing both ways around "none" (128) and average close to it, so the reflection is
    // shaken, not shifted.
    double mean = 0.0;
    int lowest = 255, highest = 0;
    for (int y = 0; y < ripple->height; ++y) {
        for (int x = 0; x < ripple->width; ++x) {
            const int r = ripple->Channel(x, y, 0);
            mean += r;
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
    }
    mean /= static_cast<double>(ripple->width) * ripple->height;
    EXPECT_NEAR(mean, 127.5, 12.0);
    EXPECT_LT(lowest, 60);
    EXPECT_GT(highest, 195);
}

TEST(WaterArt, RendersAtOtherSizesAndSeedsTileToo) {
    WaterSpec params;
    params.seed = 99;
    for (const Image& image : {MakeWater(params, 0.5f), MakeWaterRipple(params, 0.5f)}) {
        // On the float pixels: the seam step is no larger than the largest step between inner columns.
        auto step = [&](int a, int b) {
            double sum = 0.0;
            for (int y = 0; y < image.height; ++y) {
                const glm::vec4 d = image.At(a, y) - image.At(b, y);
                sum += std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b);
            }
            return sum;
        };
        double largestInside = 0.0;
        for (int x = 0; x + 1 < image.width; ++x) {
            largestInside = std::max(largestInside, step(x, x + 1));
        }
        EXPECT_GT(largestInside, 0.0);
        EXPECT_LE(step(image.width - 1, 0), largestInside);
    }
}

}  // namespace
}  // namespace art
