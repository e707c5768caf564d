/*
 * Checks the particle sprites from two sides: the PNGs committed under the assets folder and
 * sprites rendered afresh from fixed specs. The committed files are decoded and tested for size, a
 * transparent border, a solid middle and pure white colour. The fresh renders are tested for
 * geometry, with round sprites and the streak held to different rules because their alpha spreads
 * differently.
 */
#include "tools/art/particle_art.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/art/alpha_map.h"
#include "tools/art/art_set.h"
#include "tools/art/rng.h"

namespace art {
namespace {

TEST(ParticleArt, CommittedSpritesAreWhiteAndFadeToNothingAtTheEdge) {
    for (const char* name : {"glow", "spark", "streak", "crackle", "smoke"}) {
        const auto png = testing::ReadAsset(std::string("Textures/Particles/") + name + ".png");
        ASSERT_TRUE(png.has_value()) << name << " is missing; run art_gen on the assets folder";
        EXPECT_GE(std::max(png->width, png->height), 64) << name;
        EXPECT_LE(std::max(png->width, png->height), 128) << name;
        const testing::AlphaMap alpha = testing::AlphaOf(*png);
        EXPECT_EQ(testing::BorderMax(alpha), 0.0f) << name;
        EXPECT_GT(alpha.At(png->width / 2, png->height / 2), 0.5f) << name << ": no body in the middle";
        for (int y = 0; y < png->height; ++y) {
            for (int x = 0; x < png->width; ++x) {
                // Colour is checked where alpha is above 0, so a fully transparent pixel may hold
                // any colour.
                if (png->Channel(x, y, 3) > 0) {
                    ASSERT_EQ(png->Channel(x, y, 0), 255) << name << " at " << x << "," << y;
                    ASSERT_EQ(png->Channel(x, y, 1), 255) << name << " at " << x << "," << y;
                    ASSERT_EQ(png->Channel(x, y, 2), 255) << name << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ParticleArt, RoundSpritesVanishOutsideTheirCircleAndFallOffFromTheCentre) {
    for (const ParticleSpec& params : ParticleSpecs(3)) {
        if (params.kind == ParticleKind::Streak) {
            continue;
        }
        // Both axes are divided by half the width, so r is 1 at the circle touching the sides. In
        // a 64 by 64 sprite the corner pixel lies 31.5 from the centre on each axis, giving r of
        // about 1.39, and must be transparent.
        const Image sprite = MakeParticle(params, 1.0f);
        const float cx = 0.5f * static_cast<float>(sprite.width);
        const float cy = 0.5f * static_cast<float>(sprite.height);
        float outside = 0.0f;
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                const float r =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / cx;
                if (r > 1.0f) {
                    outside = std::max(outside, sprite.At(x, y).a);
                }
            }
        }
        EXPECT_EQ(outside, 0.0f) << params.name;
        // Along the diagonal from the centre the alpha only falls (the smoke's lumps may wobble a little).
        const float slack = params.kind == ParticleKind::Smoke ? 0.08f : 1e-6f;
        // One index serves as both x and y, so a round sprite must be at least as high as it is
        // wide.
        for (int i = sprite.width / 2; i + 1 < sprite.width; ++i) {
            EXPECT_LE(sprite.At(i + 1, i + 1).a, sprite.At(i, i).a + slack) << params.name << " at " << i;
        }
    }
}

TEST(ParticleArt, StreakIsLongAlongX) {
    // Picks the streak by position, so reordering the specs breaks this test.
    const Image streak = MakeParticle(ParticleSpecs(3)[2], 1.0f);
    ASSERT_GT(streak.width, 2 * streak.height);
    // Half way out along x it still burns; the same distance across has faded.
    const int cx = streak.width / 2;
    const int cy = streak.height / 2;
    EXPECT_GT(streak.At(cx + streak.width / 4, cy).a, 0.3f);
    EXPECT_LT(streak.At(cx, cy + streak.height / 2 - 1).a, 0.05f);
}

}  // namespace
}  // namespace art
