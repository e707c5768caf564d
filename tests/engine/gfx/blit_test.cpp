// Full-target passes of a material (Graphics::Blit), the building block of ping-pong effects.

#include "engine/gfx/graphics.h"

#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

namespace {

using gfxtest::Near;

class BlitTest : public gfxtest::GfxTest {};

TEST_F(BlitTest, PassThroughAMaterialWritesTheExpectedPixels) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    ASSERT_EQ(material.PassCount(), 2);
    material.SetVector("_Tint", {0.5f, 1.0f, 0.0f, 1.0f});
    material.SetVector("_Fill", {0.0f, 0.0f, 0.25f, 1.0f});
    auto source = Target(4, 4);
    auto target = Target(4, 4);
    Gfx().Clear(source.get(), engine::ClearFlags::ColorOnly, {1.0f, 0.5f, 1.0f, 1.0f});

    Gfx().Blit(source.get(), target.get(), material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(2, 2), {128, 128, 0, 255}));
    EXPECT_EQ(Gfx().Stats().drawCalls, 1);

    // Pass 1 adds its fill to what is there.
    Gfx().Blit(source.get(), target.get(), material, 1);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(2, 2), {128, 128, 64, 255}));

    // Every pass in order.
    Gfx().Clear(target.get(), engine::ClearFlags::ColorOnly, {0, 0, 0, 0});
    Gfx().Blit(source.get(), target.get(), material);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(0, 3), {128, 128, 64, 255}));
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
        current->DiscardContents();
        Gfx().Blit(last.get(), current.get(), halve, 0);
        std::swap(current, last);
    }
    EXPECT_TRUE(Near(Gfx().ReadPixels(last.get()).At(1, 1), {32, 32, 255, 255}));
}

TEST_F(BlitTest, WithoutASourceTheMaterialsOwnTextureIsUsed) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    material.SetTexture("_MainTex", engine::Texture2D::Create(Gfx(), engine::Image(1, 1, {0, 255, 0, 255})));
    auto target = Target(2, 2);
    Gfx().Blit(nullptr, target.get(), material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(0, 0), {0, 255, 0, 255}));
}

TEST_F(BlitTest, ImpossibleBlitsAndCopiesAreRefusedWithALogLine) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    auto target = Target(2, 2);
    Gfx().Blit(nullptr, target.get(), material, 2);
    EXPECT_EQ(CountLines("asks for pass 2"), 1);
    Gfx().Blit(target.get(), target.get(), material, 0);
    EXPECT_EQ(CountLines("are the same texture"), 1);
    Gfx().Copy(*target, target.get());
    EXPECT_EQ(CountLines("onto itself"), 1);
    EXPECT_EQ(Gfx().Stats().drawCalls, 0);
}

TEST_F(BlitTest, BlitIntoTheScreen) {
    engine::Material material(TestShaders().Find("Test/TintThenFill"));
    material.SetVector("_Tint", {1, 0, 0, 1});
    Gfx().Blit(nullptr, nullptr, material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(nullptr).At(63, 0), {255, 0, 0, 255}));
}

}  // namespace
