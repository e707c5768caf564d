// Full-target passes of a material (Graphics::Blit), the building block of ping-pong effects.

#include "engine/gfx/graphics.h"

#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

namespace {

using engine::Color32;
using gfxtest::Near;

class BlitTest : public gfxtest::GfxTest {};

TEST_F(BlitTest, PassThroughAMaterialWritesTheExpectedPixels) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    // Stops here if the shader lacks its two passes, since the indices and draw counts below rely
    // on them.
    ASSERT_EQ(material.PassCount(), 2);
    material.SetVector("_Tint", {0.5f, 1.0f, 0.0f, 1.0f});
    material.SetVector("_Fill", {0.0f, 0.0f, 0.25f, 1.0f});
    auto source = Target(4, 4);
    auto target = Target(4, 4);
    // Pass 0 multiplies the source by the tint: (1*0.5, 0.5*1, 1*0) gives (0.5, 0.5, 0), which is
    // stored as about (128, 128, 0).
    Gfx().Clear(source.get(), engine::ClearFlags::ColorOnly, {1.0f, 0.5f, 1.0f, 1.0f});

    Gfx().Blit(source.get(), target.get(), material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(2, 2), {128, 128, 0, 255}));
    EXPECT_EQ(Gfx().Stats().drawCalls, 1);

    // Pass 1 adds its fill to what is there.
    Gfx().Blit(source.get(), target.get(), material, 1);
    // The fill of 0.25 becomes 64 in blue, while red and green stay from pass 0.
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(2, 2), {128, 128, 64, 255}));

    // Every pass in order.
    Gfx().Clear(target.get(), engine::ClearFlags::ColorOnly, {0, 0, 0, 0});
    Gfx().Blit(source.get(), target.get(), material);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(0, 3), {128, 128, 64, 255}));
    // Two single-pass blits plus one blit of both passes make four; clearing and reading back are
    // not counted.
    EXPECT_EQ(Gfx().Stats().drawCalls, 4);

    // The source did not change.
    EXPECT_TRUE(Near(Gfx().ReadPixels(source.get()).At(0, 0), {255, 128, 255, 255}));
}

TEST_F(BlitTest, PingPongBetweenTwoTargetsAccumulates) {
    // Each pass halves red and green of the previous image: after three, 1/8 remains.
    engine::Material halve(TestShaders().Find("Test/TintThenFill"));
    halve.SetVector("_Tint", {0.5f, 0.5f, 1.0f, 1.0f});
    auto current = Target(2, 2);
    auto last = Target(2, 2);
    Gfx().Clear(last.get(), engine::ClearFlags::ColorOnly, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // The old image is not needed because the blit covers the whole target.
        current->DiscardContents();
        Gfx().Blit(last.get(), current.get(), halve, 0);
        // After the swap the newest image is in last, which makes it the source of the next round
        // and the result after the loop.
        std::swap(current, last);
    }
    // 255 / 8 is 31.9, stored as 32; blue has a tint of 1 and stays at 255.
    EXPECT_TRUE(Near(Gfx().ReadPixels(last.get()).At(1, 1), {32, 32, 255, 255}));
}

TEST_F(BlitTest, WithoutASourceTheMaterialsOwnTextureIsUsed) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    // Green differs from the other textures used here, so the result shows that _MainTex was
    // sampled when the source is null.
    material.SetTexture("_MainTex", engine::Texture2D::Create(Gfx(), engine::Image(1, 1, {0, 255, 0, 255})));
    auto target = Target(2, 2);
    Gfx().Blit(nullptr, target.get(), material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(0, 0), {0, 255, 0, 255}));
}

TEST_F(BlitTest, ImpossibleBlitsAndCopiesAreRefusedWithALogLine) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    auto target = Target(2, 2);
    // The material has passes 0 and 1, so 2 is the first index out of range.
    Gfx().Blit(nullptr, target.get(), material, 2);
    EXPECT_EQ(CountLines("asks for pass 2"), 1);
    Gfx().Blit(target.get(), target.get(), material, 0);
    EXPECT_EQ(CountLines("are the same texture"), 1);
    Gfx().Copy(*target, target.get());
    EXPECT_EQ(CountLines("onto itself"), 1);
    // Each refusal happens before anything is drawn, so the count stays at zero.
    EXPECT_EQ(Gfx().Stats().drawCalls, 0);
}

TEST_F(BlitTest, BlitIntoTheScreen) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    material.SetVector("_Tint", {1, 0, 0, 1});
    // A null target stands for the screen, both here and in ReadPixels.
    Gfx().Blit(nullptr, nullptr, material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(nullptr).At(63, 0), {255, 0, 0, 255}));
}

TEST_F(BlitTest, RegionBlitDrawsThePixelsOfAFullBlitInsideTheRegionOnly) {
    // A source whose every texel differs, sampled through the pass's texture coordinates.
    engine::Image picture(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The largest values are 15*16 = 240 and 7*32 = 224, so both fit in a byte and no two
            // texels are equal. A shifted sample therefore shows up as a wrong colour.
            picture.At(x, y) = {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 32), 77,
                                255};
        }
    }
    // Point filtering returns exact texels, which allows the comparison below to be exact.
    auto source = engine::Texture2D::Create(Gfx(), picture, {engine::FilterMode::Point});
    engine::Material tint(TestShaders().Find("Test/TintThenFill"));
    engine::Material viewportUv(TestShaders().Find("Test/ViewportUv"));
    struct Case {
        const char* what;
        engine::Material* material;
        engine::PixelRect region;
    };
    // The second region reaches past the right edge and below zero; clipped to 16 by 8 it leaves x
    // 12 to 15 and y 0 to 2. The third uses a shader that depends on the pixel's position in the
    // target.
    const Case cases[] = {
        {"texture coordinates, inner region", &tint, {3, 2, 5, 4}},
        {"texture coordinates, clipped region", &tint, {12, -3, 9, 6}},
        {"gl_FragCoord, inner region", &viewportUv, {1, 1, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto full = Target(16, 8);
        auto part = Target(16, 8);
        Gfx().Blit(source.get(), full.get(), *c.material, 0);
        // A known background is needed to tell untouched pixels from drawn ones.
        Gfx().Clear(part.get(), engine::ClearFlags::ColorOnly, {0, 0, 0, 0});
        Gfx().BlitRegion(source.get(), part.get(), *c.material, 0, c.region);
        const engine::Image expected = Gfx().ReadPixels(full.get());
        const engine::Image actual = Gfx().ReadPixels(part.get());
        const engine::PixelRect inside = c.region.ClippedTo(16, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool in = x >= inside.x && x < inside.x + inside.width && y >= inside.y &&
                                y < inside.y + inside.height;
                // Inside the region a pixel must equal the one at the same place in the full blit,
                // so coordinates run over the whole target and are not stretched to the region.
                // Outside, the cleared value must remain.
                ASSERT_EQ(actual.At(x, y), in ? expected.At(x, y) : Color32{}) << x << "," << y;
            }
        }
    }
    // A region outside the target draws nothing at all.
    auto target = Target(16, 8);
    Gfx().ResetStats();
    // The region starts at x = 20 in a target 16 wide, so nothing is left after clipping and the
    // draw is skipped.
    Gfx().BlitRegion(source.get(), target.get(), tint, 0, {20, 0, 4, 4});
    EXPECT_EQ(Gfx().Stats().drawCalls, 0);
}

}  // namespace
