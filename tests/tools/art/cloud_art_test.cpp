#include "tools/art/cloud_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "tests/tools/art/alpha_map.h"
#include "tools/art/art_set.h"

namespace art {
namespace {

using testing::AlphaOf;

// The shape rules every cloud must keep: the game's cells start from the mean alpha, so the picture
// needs nothing at its border, a solid core that takes several hits, and an outline that reads as a
// cloud rather than a stamped ellipse.
void ExpectCloudShape(const testing::AlphaMap& alpha, const std::string& name) {
    EXPECT_EQ(testing::BorderMax(alpha), 0.0f) << name;
    EXPECT_GT(testing::ShareAbove(alpha, 0.5f), 0.15f) << name << ": too little solid core";
    EXPECT_GT(testing::ShareAbove(alpha, 0.0f), testing::ShareAbove(alpha, 0.5f) + 0.05f)
        << name << ": no soft fringe around the core";
    EXPECT_GT(testing::EllipseMismatch(alpha), 0.12f) << name << ": outline too close to an ellipse";
}

TEST(CloudArt, CommittedCloudsKeepTheShapeRules) {
    const std::vector<CloudSpec> paramSets = CloudSpecs(ArtOptions{}.seed);
    ASSERT_EQ(paramSets.size(), 6u);
    for (size_t i = 0; i < paramSets.size(); ++i) {
        const std::string name = "cloud" + std::to_string(i + 1);
        const auto png = testing::ReadAsset("Textures/Clouds/" + name + ".png");
        ASSERT_TRUE(png.has_value()) << name << " is missing; run art_gen on the assets folder";
        EXPECT_GE(png->width, 256) << name;
        EXPECT_LE(png->width, 1024) << name;
        const testing::AlphaMap alpha = AlphaOf(*png);
        ExpectCloudShape(alpha, name);
        // Soft edges: at full size no neighbouring pixels differ by more than a quarter of full opacity.
        EXPECT_LT(testing::LargestStep(alpha), 0.25f) << name << ": hard edge";
    }
}

TEST(CloudArt, SmallRendersKeepTheShapeRulesToo) {
    for (const CloudSpec& params : CloudSpecs(7)) {
        ExpectCloudShape(AlphaOf(MakeCloud(params, 0.3f)), params.name);
    }
}

TEST(CloudArt, SilhouettesDifferBetweenTemplatesAndSeeds) {
    const std::vector<CloudSpec> paramSets = CloudSpecs(7);
    std::set<std::pair<int, int>> sizes;
    std::set<CloudStyle> styles;
    for (const CloudSpec& params : paramSets) {
        sizes.insert({params.width, params.height});
        styles.insert(params.style);
    }
    EXPECT_EQ(sizes.size(), paramSets.size());
    EXPECT_GE(styles.size(), 3u);

    CloudSpec other = paramSets[0];
    other.seed += 1;
    const Image a = MakeCloud(paramSets[0], 0.25f);
    const Image b = MakeCloud(other, 0.25f);
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    double difference = 0.0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        difference += std::fabs(a.pixels[i].a - b.pixels[i].a);
    }
    EXPECT_GT(difference / static_cast<double>(a.pixels.size()), 0.02);
}

TEST(CloudArt, TopsAreLitAndUndersidesDarker) {
    // Mean brightness of the solid core's upper and lower thirds of rows.
    const Image cloud = MakeCloud(CloudSpecs(7)[0], 0.35f);
    double upper = 0.0, lower = 0.0;
    int upperCount = 0, lowerCount = 0;
    int top = cloud.height, bottom = 0;
    for (int y = 0; y < cloud.height; ++y) {
        for (int x = 0; x < cloud.width; ++x) {
            if (cloud.At(x, y).a > 0.9f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_LT(top, bottom);
    const int third = (bottom - top) / 3;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < cloud.width; ++x) {
            const glm::vec4 p = cloud.At(x, y);
            if (p.a <= 0.9f) {
                continue;
            }
            const double luma = 0.3 * p.r + 0.6 * p.g + 0.1 * p.b;
            if (y < top + third) {
                upper += luma;
                ++upperCount;
            } else if (y > bottom - third) {
                lower += luma;
                ++lowerCount;
            }
        }
    }
    ASSERT_GT(upperCount, 0);
    ASSERT_GT(lowerCount, 0);
    EXPECT_GT(upper / upperCount, 1.5 * (lower / lowerCount));
}

TEST(CloudArt, EllipseMeasureRecognisesAPlainEllipse) {
    // The outline check above is only worth something if a stamped ellipse fails it.
    testing::AlphaMap ellipse{200, 100, std::vector<float>(200 * 100, 0.0f)};
    for (int y = 0; y < ellipse.height; ++y) {
        for (int x = 0; x < ellipse.width; ++x) {
            const float dx = (static_cast<float>(x) - 100.0f) / 80.0f;
            const float dy = (static_cast<float>(y) - 50.0f) / 30.0f;
            ellipse.alpha[static_cast<size_t>(y * 200 + x)] = dx * dx + dy * dy <= 1.0f ? 1.0f : 0.0f;
        }
    }
    EXPECT_LT(testing::EllipseMismatch(ellipse), 0.03f);
}

}  // namespace
}  // namespace art
