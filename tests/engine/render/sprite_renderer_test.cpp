// Sprites as data and the sprite renderer: placement by pivot and scale, mirroring, tint, property
// blocks, the renderer's own material copy, and what is left of a sprite without a device.

#include "engine/render/sprite_renderer.h"

#include "engine/gfx/draw_list.h"
#include "engine/gfx/material.h"
#include "render_fixture.h"

namespace {

using engine::Color32;
using gfxtest::Near;

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlack{0, 0, 0, 255};

TEST(Sprite, MadeWithoutADeviceKeepsItsSizeAndOnlyReadablePixels) {
    engine::ScopedLogSink quiet{[](engine::LogSeverity, std::string_view) {}};
    auto plain = engine::MakeSprite(nullptr, engine::Image(40, 20, kRed), {.pixelsPerUnit = 10.0f});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture, nullptr);
    EXPECT_EQ(plain->pixels, nullptr);
    EXPECT_EQ(plain->textureSize, glm::ivec2(40, 20));
    // The rect is x, y, width, height in world units around the pivot: 40/10 by 20/10 gives 4 x 2,
    // and the default centre pivot puts the lower left corner at (-2, -1).
    EXPECT_EQ(plain->LocalRect(), glm::vec4(-2.0f, -1.0f, 4.0f, 2.0f));
    EXPECT_EQ(plain->Uv(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));

    // Without a pixelsPerUnit the default of 100 applies, so 40 x 20 pixels become 0.4 x 0.2
    // units. The pivot at the top left puts the whole rect below it, from y = -0.2 up to 0.
    auto readable =
        engine::MakeSprite(nullptr, engine::Image(40, 20, kRed), {.pivot = {0.0f, 1.0f}, .readable = true});
    ASSERT_TRUE(readable && readable->pixels);
    EXPECT_EQ(readable->pixels->At(39, 19), kRed);
    EXPECT_EQ(readable->LocalRect(), glm::vec4(0.0f, -0.2f, 0.4f, 0.2f));
    // An empty image gives no sprite at all, unlike a missing device, which gives one without a
    // texture.
    EXPECT_EQ(engine::MakeSprite(nullptr, engine::Image()), nullptr);
}

// Zero, negative, NaN and infinite values all fall back to 100 pixels per unit, and the pivot is
// clamped to 0..1 on each axis, so (-1, 2) becomes (0, 1).
TEST(Sprite, BadPixelsPerUnitAndPivotAreRepairedWithALogLine) {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink{[&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }};
    for (float ppu :
         {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        auto sprite = engine::MakeSprite(nullptr, engine::Image(4, 4), {.pixelsPerUnit = ppu}, "bad");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->pixelsPerUnit, 100.0f) << ppu;
    }
    auto sprite = engine::MakeSprite(nullptr, engine::Image(4, 4), {.pivot = {-1.0f, 2.0f}}, "bad");
    EXPECT_EQ(sprite->pivot, glm::vec2(0.0f, 1.0f));
    // One line for each sprite: four for the bad scales and one for the pivot, although both of
    // its coordinates were out of range.
    EXPECT_EQ(lines.size(), 5u);
}

class SpriteRendererTest : public rendertest::SceneTest {
protected:
    // A skip in the base SetUp returns from that function alone, so this one has to test for it
    // again before it uses the device to make the target.
    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        mTarget = Target(8, 8);
        // The 8 x 8 target shows world -1..1 both ways: 4 pixels per unit.
        MakeCamera("camera", mTarget, {0, 0, 0, 1});
    }
    // Steps the runtime once, which renders the camera into mTarget, and reads the result back. A
    // change to a renderer shows up in the next Draw, not in an image already read.
    engine::Image Draw() {
        runtime().Step(0.1);
        return Gfx().ReadPixels(mTarget.get());
    }
    // A sprite with a red left half and a green right half, 2 x 2 units.
    std::shared_ptr<engine::Sprite> HalfAndHalf(glm::vec2 pivot) {
        // 8 pixels at 4 per unit make 2 units, so with a centred pivot the sprite fills the target
        // exactly and the colours meet between columns 3 and 4.
        engine::Image picture(8, 8, kRed);
        for (int y = 0; y < 8; ++y) {
            for (int x = 4; x < 8; ++x) {
                picture.At(x, y) = kGreen;
            }
        }
        return engine::MakeSprite(
            &Gfx(), picture, {.pixelsPerUnit = 4.0f, .pivot = pivot, .filter = engine::FilterMode::Point});
    }
    // Shared with the camera made in SetUp, which draws into it; the tests read it through Draw.
    std::shared_ptr<engine::RenderTexture> mTarget;
};

TEST_F(SpriteRendererTest, ASpriteSitsOnItsPivotScaledByItsObject) {
    // 1 x 1 unit with its pivot at the lower left, placed at the origin: the upper right quarter.
    engine::SpriteRenderer* sprite = MakeSprite("sprite", SolidSprite(kRed, 4, 4, 4.0f, {0.0f, 0.0f}));
    // Row 0 of the image is the bottom. Pixel (6, 6) has its centre at 6.5/4 - 1 = 0.625 on both
    // axes, inside the sprite's 0..1 square; the pixels with a 1 lie at -0.625, outside it.
    engine::Image pixels = Draw();
    EXPECT_EQ(pixels.At(6, 6), kRed);
    EXPECT_EQ(pixels.At(1, 6), kBlack);
    EXPECT_EQ(pixels.At(6, 1), kBlack);
    // Scaled by -1 in x it covers the upper left quarter instead.
    sprite->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    // A negative scale on one axis also reverses the winding of the quad, so a sprite lost to
    // back-face culling would fail here too.
    pixels = Draw();
    EXPECT_EQ(pixels.At(1, 6), kRed);
    EXPECT_EQ(pixels.At(6, 6), kBlack);
}

TEST_F(SpriteRendererTest, FlippingMirrorsAboutThePivot) {
    engine::SpriteRenderer* sprite = MakeSprite("sprite", HalfAndHalf({0.5f, 0.5f}));
    engine::Image pixels = Draw();
    EXPECT_EQ(pixels.At(1, 4), kRed);
    EXPECT_EQ(pixels.At(6, 4), kGreen);
    // With the pivot in the centre the sprite stays in place and just swaps its halves.
    sprite->SetFlipX(true);
    pixels = Draw();
    EXPECT_EQ(pixels.At(1, 4), kGreen);
    EXPECT_EQ(pixels.At(6, 4), kRed);
    // Up-down mirroring about a pivot at the bottom edge moves the sprite below it.
    sprite->SetSprite(HalfAndHalf({0.5f, 0.0f}));
    // FlipX is taken back so that the left half is red again. Unflipped, the new sprite would span
    // y = 0..2; flipped it spans -2..0, so the lower rows show red and the upper ones the
    // background.
    sprite->SetFlipX(false);
    sprite->SetFlipY(true);
    pixels = Draw();
    EXPECT_EQ(pixels.At(1, 1), kRed);
    EXPECT_EQ(pixels.At(1, 6), kBlack);
}

TEST_F(SpriteRendererTest, TintPropertyBlockAndOwnMaterialChangeOnlyThisRenderer) {
    // White, because the tint multiplies the texture: white times red is pure red. Each sprite is
    // 4 x 8 pixels, 1 x 2 units, so at x = -0.5 and 0.5 the two cover the left and right half of
    // the target without overlapping.
    auto white = SolidSprite({255, 255, 255, 255}, 4, 8, 4.0f);
    engine::SpriteRenderer* left = MakeSprite("left", white, {-0.5f, 0.0f, 0.0f});
    engine::SpriteRenderer* right = MakeSprite("right", white, {0.5f, 0.0f, 0.0f});
    left->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    engine::Image pixels = Draw();
    EXPECT_EQ(pixels.At(1, 4), kRed);
    EXPECT_EQ(pixels.At(6, 4), (Color32{255, 255, 255, 255}));

    // A block overrides the shared default material for one renderer.
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    right->SetPropertyBlock(block);
    pixels = Draw();
    EXPECT_EQ(pixels.At(6, 4), kGreen);
    // The block's colour is used for the draw and is not written into the material that the other
    // sprites share.
    EXPECT_EQ(rendering().DefaultSpriteMaterial()->GetColor("_Color"), engine::Color(1.0f));
    // Setting an empty block removes the old one, so the renderer reports null and not a block
    // without values. It has to go before the next step, or its green would still override the
    // colour set on the material.
    right->SetPropertyBlock({});
    EXPECT_EQ(right->PropertyBlock(), nullptr);

    // The renderer's own copy changes it alone.
    engine::Material* own = right->material();
    // Asking for material() gives the renderer a copy of its own, with a different address from
    // the shared default. Changing that copy turns the right sprite blue while the left one stays
    // red.
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, rendering().DefaultSpriteMaterial().get());
    own->SetColor("_Color", {0.0f, 0.0f, 1.0f, 1.0f});
    pixels = Draw();
    EXPECT_EQ(pixels.At(6, 4), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(1, 4), kRed);

    // A copy of the object draws like the original.
    engine::GameObject* copy = engine::Instantiate(*right->gameObject());
    copy->transform()->SetPosition({-0.5f, 0.0f, 0.0f});
    left->SetEnabled(false);
    pixels = Draw();
    EXPECT_EQ(pixels.At(1, 4), (Color32{0, 0, 255, 255}));
}

TEST_F(SpriteRendererTest, SortingOrderDecidesWhatIsOnTop) {
    // Green is made first but has the higher order, so neither creation order nor depth (both are
    // at z = 0) would explain it being on top.
    MakeSprite("green", SolidSprite(kGreen, 8, 8, 4.0f), {}, 2);
    engine::SpriteRenderer* red = MakeSprite("red", SolidSprite(kRed, 8, 8, 4.0f), {}, 1);
    EXPECT_EQ(Draw().At(4, 4), kGreen);
    red->SetSortingOrder(3);
    EXPECT_EQ(Draw().At(4, 4), kRed);
}

// The renderer still registers itself with Rendering, but with no texture and no default material
// it has nothing to append. AppendDraws is called directly, since no frame is rendered here.
TEST(SpriteRendererWithoutDevice, AddsNoDraws) {
    engine::ScopedLogSink quiet{[](engine::LogSeverity, std::string_view) {}};
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("sprite");
    auto* renderer =
        object->AddComponent<engine::SpriteRenderer>(engine::MakeSprite(nullptr, engine::Image(4, 4)));
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::DrawList list;
    renderer->AppendDraws(list, *camera);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(renderer->material(), nullptr);
    EXPECT_EQ(engine::Rendering::Of(runtime).renderers().size(), 1u);
}

}  // namespace
