// The destroyable sprite's picture on the GPU, read back: the eroded disc, burning through, the
// orientation of hits, reset, small damages, drawing from the latest picture and a missing kernel.

#include "game/clouds/destroyable_sprite.h"

#include "engine/gfx/material.h"
#include "tests/engine/render/render_fixture.h"

#include <cmath>

namespace {

using engine::Color32;
using gfxtest::Near;

class DestroyableSpriteGpu : public rendertest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GridInfoCache::ClearAll();
    }
    void TearDown() override {
        GridInfoCache::ClearAll();
        SceneTest::TearDown();
    }

    // A readable sprite of the picture at `ppu` pixels per unit, with a destroyable sprite on it.
    DestroyableSprite* Make(const engine::Image& picture, float ppu,
                            std::shared_ptr<engine::Material> material = {}) {
        auto sprite = engine::MakeSprite(
            &Gfx(), picture, {.pixelsPerUnit = ppu, .readable = true, .filter = engine::FilterMode::Point});
        engine::SpriteRenderer* renderer = MakeSprite("cloud", sprite);
        renderer->SetSharedMaterial(std::move(material));
        return renderer->gameObject()->AddComponent<DestroyableSprite>();
    }
    engine::Image Picture(const DestroyableSprite& cloud) {
        return Gfx().ReadPixels(cloud.Picture().result().get());
    }

    const Color32 kWhite{255, 255, 255, 255};
};

TEST_F(DestroyableSpriteGpu, AHitErodesExactlyTheDiscRoundInPixelsOnAWideTexture) {
    // 64 x 32 pixels at 32 per unit: 2 x 1 units around the origin. A hit at (0.3, -0.1) with radius
    // 0.25 units is centred on pixel position (41.6, 12.8) with a radius of 8 pixels.
    DestroyableSprite* cloud = Make(engine::Image(64, 32, {200, 150, 100, 255}), 32.0f);
    cloud->DestroyPixel({0.3f, -0.1f, 0.0f}, 0.25f, 0.4f);
    const engine::Image pixels = Picture(*cloud);
    int inside = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float distance = std::hypot(x + 0.5f - 41.6f, y + 0.5f - 12.8f);
            if (std::abs(distance - 8.0f) < 1e-3f) {
                continue;  // on the rim, float rounding decides
            }
            const bool in = distance < 8.0f;
            inside += in ? 1 : 0;
            // Colour stays; alpha loses 0.4 (102 of 255) inside the disc only.
            ASSERT_EQ(pixels.At(x, y), (Color32{200, 150, 100, static_cast<std::uint8_t>(in ? 153 : 255)}))
                << x << "," << y;
        }
    }
    EXPECT_GT(inside, 190);  // about pi * 8^2 = 201 pixels
}

TEST_F(DestroyableSpriteGpu, RepeatedHitsBurnThroughPictureAndCells) {
    DestroyableSprite* cloud = Make(engine::Image(32, 32, kWhite), 16.0f);  // 2 x 2 units, 4 x 4 cells
    for (int hit = 0; hit < 3; ++hit) {
        cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 0.5f, 0.4f);
    }
    const engine::Image pixels = Picture(*cloud);
    EXPECT_EQ(pixels.At(16, 16).a, 0);
    EXPECT_EQ(pixels.At(12, 19).a, 0);
    EXPECT_EQ(pixels.At(2, 2).a, 255);
    // The hit's cell (2, 2) and its neighbours within one cell are gone, the corners are not.
    EXPECT_TRUE(cloud->Grid().At(2, 2).IsEmpty());
    EXPECT_FALSE(cloud->Grid().At(0, 0).IsEmpty());
}

TEST_F(DestroyableSpriteGpu, ALowerLeftHitChangesTheLowerLeftPixelsAndCells) {
    DestroyableSprite* cloud = Make(engine::Image(64, 64, kWhite), 32.0f);  // 2 x 2 units
    cloud->DestroyPixel({-0.8f, -0.8f, 0.0f}, 0.15f, 1.0f);
    const engine::Image pixels = Picture(*cloud);
    EXPECT_EQ(pixels.At(6, 6).a, 0);     // image row 6 is near the bottom
    EXPECT_EQ(pixels.At(6, 57).a, 255);  // near the top
    EXPECT_EQ(pixels.At(57, 6).a, 255);
    EXPECT_TRUE(cloud->Grid().At(0, 0).IsEmpty());
    EXPECT_FALSE(cloud->Grid().At(7, 0).IsEmpty());
    EXPECT_FALSE(cloud->Grid().At(0, 7).IsEmpty());
}

TEST_F(DestroyableSpriteGpu, ResetRestoresPictureAndGrid) {
    engine::Image picture(32, 32, kWhite);
    picture.At(3, 4) = {10, 20, 30, 40};
    DestroyableSprite* cloud = Make(picture, 16.0f);
    cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 5.0f, 1.0f);
    EXPECT_TRUE(cloud->IsAllDestroyed(false));
    EXPECT_EQ(Picture(*cloud).At(16, 16).a, 0);
    cloud->DoReset();
    EXPECT_FALSE(cloud->IsAllDestroyed(false));
    const engine::Image pixels = Picture(*cloud);
    EXPECT_EQ(pixels.At(16, 16), kWhite);
    EXPECT_EQ(pixels.At(3, 4), (Color32{10, 20, 30, 40}));
    // And the next hit starts from the whole picture, with both buffers in step again.
    cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 0.1f, 0.4f);
    EXPECT_EQ(Picture(*cloud).At(16, 16).a, 153);
    EXPECT_EQ(Picture(*cloud).At(3, 4), (Color32{10, 20, 30, 40}));
}

TEST_F(DestroyableSpriteGpu, ThePictureNeverKeepsWhatTheGridHasBurntOff) {
    // Damages below one 8-bit step, between steps, and on a half-transparent picture: keep hitting cell
    // (2, 2) (pixels 16..23 both ways, centred at (0.25, 0.25)) with a disc covering all of it until the
    // grid says it is empty; its pixels must then be gone from the picture too.
    struct Case {
        float damage;
        std::uint8_t alpha;
    };
    for (const Case c :
         {Case{0.001f, 255}, Case{0.3f / 255.0f, 255}, Case{7.3f / 255.0f, 255}, Case{0.003f, 90}}) {
        SCOPED_TRACE(c.damage);
        DestroyableSprite* cloud = Make(engine::Image(32, 32, {255, 255, 255, c.alpha}), 16.0f);
        int hits = 0;
        while (!cloud->Grid().At(2, 2).IsEmpty() && hits < 2000) {
            cloud->DestroyPixel({0.25f, 0.25f, 0.0f}, 0.4f, c.damage);
            ++hits;
        }
        const engine::Image pixels = Picture(*cloud);
        for (int y = 16; y < 24; ++y) {
            for (int x = 16; x < 24; ++x) {
                ASSERT_EQ(pixels.At(x, y).a, 0) << x << "," << y << " after " << hits << " hits";
            }
        }
        engine::DestroyImmediate(cloud->gameObject());
    }
}

TEST_F(DestroyableSpriteGpu, TheCloudIsDrawnFromItsLatestPictureAndAlphaRange) {
    auto target = Target(8, 8);
    MakeCamera("camera", target, {0, 0, 1, 1});  // shows -1..1, 4 pixels per unit
    auto shared = std::make_shared<engine::Material>(Assets().Find("Game/DestroyableCloud"));
    DestroyableSprite* fresh = Make(engine::Image(16, 16, {255, 0, 0, 255}), 8.0f, shared);
    fresh->SetAlphaRange(0.5f, 0.5f);
    runtime().Step(0.1);
    // Opaque red at half opacity over blue.
    EXPECT_TRUE(Near(Gfx().ReadPixels(target.get()).At(4, 4), {128, 0, 128, 255}, 2));
    fresh->DestroyPixel({0.0f, 0.0f, 0.0f}, 0.5f, 1.0f);
    runtime().Step(0.1);
    const engine::Image pixels = Gfx().ReadPixels(target.get());
    EXPECT_TRUE(Near(pixels.At(4, 4), {0, 0, 255, 255}));       // burnt through: the background shows
    EXPECT_TRUE(Near(pixels.At(0, 0), {128, 0, 128, 255}, 2));  // the corner is still cloud
    // The sprite draws with the renderer's own copy of the cloud material; the shared one is untouched.
    EXPECT_NE(fresh->DrawingMaterial(), nullptr);
    EXPECT_NE(fresh->DrawingMaterial(), shared.get());
    EXPECT_FALSE(shared->Properties().Has("_CurTex"));
}

TEST_F(DestroyableSpriteGpu, WithoutTheKernelShaderTheGridStillKeepsCount) {
    rendering().Attach(&Gfx(), &TestShaders());  // a shader folder without "Hidden/DestroyableKernel"
    DestroyableSprite* cloud = Make(engine::Image(16, 16, kWhite), 8.0f);
    EXPECT_EQ(CountLines("\"Hidden/DestroyableKernel\" not found"), 1);
    EXPECT_EQ(cloud->DestroyPixel({0.0f, 0.0f, 0.0f}, 5.0f, 1.0f).hitCount, 4);
    EXPECT_TRUE(cloud->IsAllDestroyed(false));
    EXPECT_EQ(Picture(*cloud).At(8, 8), kWhite);
}

}  // namespace
