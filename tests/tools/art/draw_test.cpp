// The drawing helpers the generators share: blurs, placing one picture on another, sampling.
#include "tools/art/draw.h"

#include <gtest/gtest.h>

#include "tools/art/image.h"

namespace {

using art::BlurEdge;
using art::Field;
using art::Image;

Field Filled(int w, int h, float value) {
    Field field(w, h);
    for (float& v : field.values) {
        v = value;
    }
    return field;
}

TEST(DrawBlur, EdgesReadNothingOrTheEdgePixel) {
    const Field flat = Filled(9, 7, 1.0f);
    // A clamped edge keeps a flat field flat; a zero edge darkens its border and most its corners.
    const Field clamped = art::Blur(flat, 1.5f, BlurEdge::Clamp);
    const Field zero = art::Blur(flat, 1.5f, BlurEdge::Zero);
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            EXPECT_NEAR(clamped.At(x, y), 1.0f, 1e-5f) << x << "," << y;
        }
    }
    EXPECT_NEAR(zero.At(4, 3), 1.0f, 0.02f);
    EXPECT_LT(zero.At(0, 3), 0.8f);
    EXPECT_LT(zero.At(0, 0), zero.At(0, 3));

    // No blur at all for a sigma of 0 or less, whatever the edge.
    Field spot = Filled(5, 5, 0.0f);
    spot.At(2, 2) = 1.0f;
    for (const BlurEdge edge : {BlurEdge::Zero, BlurEdge::Clamp}) {
        EXPECT_EQ(art::Blur(spot, 0.0f, edge).values, spot.values);
        EXPECT_EQ(art::Blur(spot, -1.0f, edge).values, spot.values);
    }
    // Either way the weight of a spot away from the edges is kept.
    for (const BlurEdge edge : {BlurEdge::Zero, BlurEdge::Clamp}) {
        float sum = 0.0f;
        for (float v : art::Blur(spot, 0.6f, edge).values) {
            sum += v;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-4f);
    }
}

TEST(DrawPlacing, BlitAndOverlayAreClippedToTheTarget) {
    Image src(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            src.At(x, y) =
                glm::vec4(0.1f * static_cast<float>(x + 1), 0.5f, 0.2f * static_cast<float>(y + 1), 1.0f);
        }
    }
    const glm::vec4 background(0.0f, 0.0f, 1.0f, 1.0f);
    struct Case {
        int x;
        int y;
    };
    // Inside, hanging over each edge, and wholly outside.
    const Case cases[] = {{1, 1}, {-2, 0}, {3, 3}, {-1, -1}, {4, 1}, {-3, 0}, {0, 4}};
    for (const Case& c : cases) {
        Image blitted(4, 4);
        Image overlaid(4, 4);
        for (Image* image : {&blitted, &overlaid}) {
            for (glm::vec4& px : image->pixels) {
                px = background;
            }
        }
        art::Blit(blitted, src, c.x, c.y);
        art::Overlay(overlaid, src, c.x, c.y);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int sx = x - c.x;
                const int sy = y - c.y;
                const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                const glm::vec4 expected = covered ? src.At(sx, sy) : background;
                EXPECT_EQ(blitted.At(x, y), expected) << c.x << "," << c.y << " at " << x << "," << y;
                // The source is opaque, so compositing over gives the same picture.
                EXPECT_EQ(overlaid.At(x, y), expected) << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
    }
}

TEST(DrawSampling, SampleClampedInterpolatesBetweenCentresAndHoldsTheEdge) {
    Image image(2, 1);
    image.At(0, 0) = glm::vec4(0.0f);
    image.At(1, 0) = glm::vec4(1.0f);
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {{0.5f, 0.0f}, {1.0f, 0.5f},  {1.25f, 0.75f},
                          {1.5f, 1.0f}, {-3.0f, 0.0f}, {9.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(art::SampleClamped(image, c.x, 0.5f).r, c.expected) << c.x;
        EXPECT_FLOAT_EQ(art::SampleClamped(image, c.x, -4.0f).r, c.expected) << c.x;
    }
}

}  // namespace
