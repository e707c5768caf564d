// The ping-pong pair of render textures: buffer counts, clearing, copying, and region passes that give
// exactly the pixels of full-texture passes.

#include "game/clouds/render_processor.h"

#include "engine/core/random.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "tests/engine/gfx/gfx_fixture.h"

namespace {

using engine::Color32;
using gfxtest::Near;

class RenderProcessorTest : public gfxtest::GfxTest {};

TEST_F(RenderProcessorTest, MakesOneOrTwoBuffersAndNothingElse) {
    RenderProcessor one;
    // With a single buffer the result and the target are the same texture, so a pass that samples
    // the last result needs two.
    one.Create(Gfx(), 8, 4, engine::RenderTextureFormat::RGBA8, 1);
    ASSERT_TRUE(one.currentTarget());
    EXPECT_EQ(one.result(), one.currentTarget());
    EXPECT_EQ(one.bufferWidth(), 8);
    EXPECT_EQ(one.bufferHeight(), 4);

    RenderProcessor two;
    two.Create(Gfx(), 8, 4, engine::RenderTextureFormat::RGBA8, 2);
    ASSERT_TRUE(two.result());
    EXPECT_NE(two.result(), two.currentTarget());
    // Held across the swap to show that the buffers trade roles: the old result becomes the next
    // texture to draw into.
    const auto before = two.result();
    two.SwapBuffer();
    EXPECT_EQ(two.currentTarget(), before);

    RenderProcessor three;
    // An unsupported count is refused, not lowered to 2: one log line, no texture and a size of 0.
    three.Create(Gfx(), 8, 4, engine::RenderTextureFormat::RGBA8, 3);
    EXPECT_FALSE(three.currentTarget());
    EXPECT_EQ(three.bufferWidth(), 0);
    EXPECT_EQ(CountLines("3 buffers asked"), 1);

    // Sizes below 1 are raised, never refused.
    RenderProcessor thin;
    thin.Create(Gfx(), 0, 5, engine::RenderTextureFormat::RGBA8, 2);
    EXPECT_EQ(thin.bufferWidth(), 1);
    // Two lines are expected although only one Create call had a bad size.
    EXPECT_EQ(CountLines("raised to at least 1 x 1"), 2);

    two.Release();
    EXPECT_FALSE(two.result());
    EXPECT_EQ(two.bufferHeight(), 0);
}

TEST_F(RenderProcessorTest, ResetClearsEveryBufferAndACopyFillsTheCurrentOne) {
    RenderProcessor processor;
    processor.Create(Gfx(), 4, 4, engine::RenderTextureFormat::RGBA8, 2);
    // Both buffers must be cleared, since a stale one would come back as the result after the next
    // swap.
    processor.ResetBuffer({0, 0, 0, 1});
    EXPECT_TRUE(Near(Gfx().ReadPixels(processor.result().get()).At(1, 1), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(Gfx().ReadPixels(processor.currentTarget().get()).At(1, 1), {0, 0, 0, 255}));
    auto picture = engine::Texture2D::Create(Gfx(), engine::Image(4, 4, {9, 8, 7, 6}));
    processor.Render(*picture);
    // Render draws into the current target, so the copy shows up in result() only after a swap.
    processor.SwapBuffer();
    EXPECT_EQ(Gfx().ReadPixels(processor.result().get()).At(3, 3), (Color32{9, 8, 7, 6}));
}

TEST_F(RenderProcessorTest, RegionPassesGiveThePixelsOfFullPasses) {
    // Two processors start from the same random picture; one runs every hit of the destroy kernel as a
    // full pass, the other only over the hit's region. After each hit the results match exactly.
    engine::Material kernel(Assets().Find("Hidden/DestroyableKernel"));
    ASSERT_TRUE(kernel.HasShader());
    constexpr int kWidth = 48;
    constexpr int kHeight = 40;
    engine::RandomGenerator random(11);
    engine::Image picture(kWidth, kHeight);
    for (engine::Color32& pixel : picture.Pixels()) {
        pixel = {
            static_cast<std::uint8_t>(random.Range(0, 255)), static_cast<std::uint8_t>(random.Range(0, 255)),
            static_cast<std::uint8_t>(random.Range(0, 255)), static_cast<std::uint8_t>(random.Range(0, 255))};
    }
    auto source = engine::Texture2D::Create(Gfx(), picture);
    RenderProcessor full;
    RenderProcessor part;
    // Afterwards both have the picture as their result, but their other buffer has not been drawn
    // yet. A region pass must therefore also bring the pixels outside its rectangle up to date, or
    // the whole-picture comparison below fails.
    for (RenderProcessor* processor : {&full, &part}) {
        processor->Create(Gfx(), kWidth, kHeight, engine::RenderTextureFormat::RGBA8, 2);
        processor->Render(*source);
        processor->SwapBuffer();
    }
    kernel.SetFloat("_Aspect", static_cast<float>(kWidth) / kHeight);
    kernel.SetFloat("_DamageStep", 1.0f / 255.0f);
    for (int hit = 0; hit < 25; ++hit) {
        // Centres may lie outside the picture, so regions can have negative corners or miss it
        // entirely: u = -0.1 with r = 0 gives columns -6 to -4.
        const float u = random.Range(-0.1f, 1.1f);
        const float v = random.Range(-0.1f, 1.1f);
        const float r = random.Range(0.0f, 0.3f);
        kernel.SetVector("_PosParams", {u, v, 0.0f, r});
        kernel.SetFloat("_Damage", random.Range(0.0f, 0.5f));
        // The region holds every pixel centre within r of (u, v), with a pixel to spare.
        const float cx = u * kWidth;
        const float cy = v * kHeight;
        const float radius = r * kWidth;
        // For u = 0.5 and r = 0.1, cx is 24 and radius 4.8: the region starts at 19 - 1 = 18 and
        // is 9 + 3 = 12 wide, so it covers columns 18 to 29 around a disc from 19.2 to 28.8. A
        // plain cast instead of floor would round negative corners towards zero and lose a column.
        const engine::PixelRect region{static_cast<int>(std::floor(cx - radius)) - 1,
                                       static_cast<int>(std::floor(cy - radius)) - 1,
                                       static_cast<int>(2 * radius) + 3, static_cast<int>(2 * radius) + 3};
        kernel.SetTexture("_LastTex", full.result());
        full.Render(kernel, 0);
        full.SwapBuffer();
        // The material is shared, so each processor's own last result must be bound before its
        // pass, and again after every swap.
        kernel.SetTexture("_LastTex", part.result());
        part.RenderRegion(kernel, 0, region);
        part.SwapBuffer();
        const engine::Image expected = Gfx().ReadPixels(full.result().get());
        const engine::Image actual = Gfx().ReadPixels(part.result().get());
        ASSERT_TRUE(std::equal(expected.Pixels().begin(), expected.Pixels().end(), actual.Pixels().begin()))
            << "hit " << hit;
    }
}

}  // namespace
