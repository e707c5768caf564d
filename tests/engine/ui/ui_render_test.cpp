// The UI on a headless GPU (EGL surfaceless): overlay canvases drawn on the screen, clip masks leaving
// pixels outside their rect untouched, canvas-group alpha, text glyphs, and the alpha hit test.

#include "engine/core/runtime.h"
#include "engine/gfx/texture.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color32;
using gfxtest::Near;

// Draws small UI trees on a 64 x 64 screen and compares single pixels of the result. SetUp()
// creates an overlay canvas with a raycaster, Make() and Image() hang objects under it, and
// Frame() clears the screen, steps the runtime once and reads the pixels back. Positions are
// offsets from the parent's centre, so a centred object of size s covers pixels 32 - s/2 up to 31
// + s/2. State lives in the runtime, so a second Frame() draws the same tree again.
class UIRenderTest : public rendertest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it touches the runtime.
        if (IsSkipped()) {
            return;
        }
        mCanvas = Make("canvas", nullptr, {64, 64});
        mCanvas->AddComponent<engine::Canvas>();
        mCanvas->AddComponent<engine::GraphicRaycaster>();
    }

    engine::UISystem& Ui() { return engine::UISystem::Of(runtime()); }
    engine::GameObject* Make(const char* name, engine::GameObject* parent, glm::vec2 size,
                             glm::vec2 position = {0, 0}) {
        engine::GameObject* go = runtime().scene().CreateGameObjectWith<engine::RectTransform>(
            name, parent != nullptr ? parent->transform() : nullptr);
        // The object was created with a RectTransform as its transform, which is what makes this
        // cast succeed.
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }
    engine::UIImage* Image(engine::GameObject* parent, glm::vec2 size, engine::Color color,
                           glm::vec2 position = {0, 0}) {
        auto* image = Make("image", parent, size, position)->AddComponent<engine::UIImage>();
        image->SetColor(color);
        return image;
    }
    // One frame drawn over a black screen.
    engine::Image Frame() {
        // The clear has to come before the step, which draws on top of it; afterwards it would
        // wipe the picture. Null stands for the screen here and in ReadPixels.
        Gfx().Clear(nullptr, engine::ClearFlags::ColorAndDepth, {0, 0, 0, 1});
        runtime().Step(1.0 / 60.0);
        return Gfx().ReadPixels(nullptr);
    }

    engine::GameObject* mCanvas = nullptr;
};

TEST_F(UIRenderTest, RectMaskLeavesPixelsOutsideItsRectUntouched) {
    engine::GameObject* viewport = Make("viewport", mCanvas, {20, 20});
    viewport->AddComponent<engine::RectMask2D>();
    // Larger than the viewport on both axes, so the edges seen in the picture come from the mask
    // and not from the image.
    Image(viewport, {60, 60}, {1, 0, 0, 1});
    const engine::Image pixels = Frame();
    // The viewport covers pixels 22..41 on both axes.
    for (int i = 0; i < 64; ++i) {
        const bool inside = i >= 22 && i <= 41;
        // One row and one column through the middle check the four edges of the mask to the pixel.
        EXPECT_TRUE(Near(pixels.At(i, 32), inside ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 255}))
            << "x " << i;
        EXPECT_TRUE(Near(pixels.At(32, i), inside ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 255}))
            << "y " << i;
    }
    // The image is the one thing drawn; the mask must not add a draw call.
    EXPECT_EQ(Gfx().Stats().drawCalls, 1);
}

TEST_F(UIRenderTest, NestedMasksClipToTheirIntersectionAndUnclippedGraphicsAreWhole) {
    // Positions add up down the tree: outer is centred at 32 - 10 = 22, inner at 22 + 20 = 42 and
    // the image at 42 - 10 = 32, so the image spans the whole screen and the masks alone decide
    // the edges.
    engine::GameObject* outer = Make("outer", mCanvas, {40, 40}, {-10, 0});
    outer->AddComponent<engine::RectMask2D>();
    engine::GameObject* inner = Make("inner", outer, {40, 40}, {20, 0});
    inner->AddComponent<engine::RectMask2D>();
    Image(inner, {64, 64}, {0, 1, 0, 1}, {-10, 0});
    // Centred at 60, it covers pixels 58..61. It hangs under the canvas and not under a mask, so
    // clipping set for the other image must not carry over to it.
    Image(mCanvas, {4, 4}, {0, 0, 1, 1}, {28, 28});  // an unclipped corner mark
    const engine::Image pixels = Frame();
    // outer spans x 2..41, inner x 22..61: together 22..41.
    EXPECT_TRUE(Near(pixels.At(21, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(22, 32), {0, 255, 0, 255}));
    // Pixels 41 and 42 check outer's right edge, as 21 and 22 check inner's left edge.
    EXPECT_TRUE(Near(pixels.At(41, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(42, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(61, 61), {0, 0, 255, 255}));
}

TEST_F(UIRenderTest, CanvasGroupAlphaBlendsTheWholeSubtree) {
    engine::GameObject* panel = Make("panel", mCanvas, {64, 64});
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Image(panel, {64, 64}, {1, 1, 1, 1});
    const engine::Image pixels = Frame();
    const Color32 pixel = pixels.At(10, 10);
    // Half of white over black is 127.5, hence 128 with a tolerance of 2. The alpha read back is
    // replaced by 255, so just the colour is compared.
    EXPECT_TRUE(Near({pixel.r, pixel.g, pixel.b, 255}, {128, 128, 128, 255}, 2));
}

TEST_F(UIRenderTest, TextDrawsGlyphsInsideItsBox) {
    // Unlike the other tests in this fixture, this one needs a font.
    if (!Ui().defaultFont()) {
        GTEST_SKIP() << "the fonts of scripts/setup are not installed";
    }
    auto* text = Make("label", mCanvas, {40, 40})->AddComponent<engine::Text>();
    text->SetText("H");
    text->SetFontSize(24);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    const engine::Image pixels = Frame();
    int lit = 0;
    int outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Bright pixels count as strokes; faint edge pixels fall below the threshold.
            if (pixels.At(x, y).r > 128) {
                ++lit;
                // The 40 x 40 box centred on the screen covers pixels 12..51.
                outside += (x < 12 || x >= 52 || y < 12 || y >= 52) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 40) << "the glyph's strokes";
    EXPECT_EQ(outside, 0);

    // Drawing the same label again uploads nothing and lays out nothing.
    const std::uint64_t layouts = text->layoutCount();
    Frame();
    EXPECT_EQ(text->layoutCount(), layouts);
}

TEST_F(UIRenderTest, AlphaThresholdLetsPointersThroughTransparentPixels) {
    engine::Image picture(2, 1, Color32{255, 255, 255, 255});
    // The left of the two pixels becomes transparent. Stretched over 64 units, it covers the left
    // half of the image.
    picture.At(0, 0).a = 0;
    engine::SpriteOptions options;
    options.readable = true;
    options.filter = engine::FilterMode::Point;
    auto sprite = engine::MakeSprite(&Gfx(), picture, options, "half");
    ASSERT_TRUE(sprite);
    // Created first, so it lies beneath the second image of the same size and is reached when that
    // one lets the pointer through.
    Image(mCanvas, {64, 64}, {0, 0, 1, 1})->gameObject()->SetName("below");
    engine::UIImage* image = Image(mCanvas, {64, 64}, {1, 1, 1, 1});
    image->gameObject()->SetName("picture");
    image->SetSprite(sprite);
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    Frame();
    // Gives the name of the topmost hit, or an empty string when nothing is hit, so a miss fails
    // the comparison instead of dereferencing null.
    auto hitName = [&](glm::vec2 p) {
        const engine::GameObject* hit = Ui().eventSystem().Raycast(p).object();
        return hit != nullptr ? hit->name() : std::string();
    };
    // x 10 falls on the transparent pixel, whose alpha 0 is under 0.5, so the ray goes on to the
    // object below; x 50 falls on the opaque one.
    EXPECT_EQ(hitName({10, 32}), "below");
    EXPECT_EQ(hitName({50, 32}), "picture");
    // With a threshold of 0 an alpha of 0 is enough, and the whole rect takes the pointer again.
    image->SetAlphaHitTestMinimumThreshold(0.0f);
    EXPECT_EQ(hitName({10, 32}), "picture");
}

}  // namespace

namespace {

// Two cameras share the screen: the game camera fills it with blue, then the UI camera adds the
// canvas on top.
TEST_F(UIRenderTest, CameraCanvasDrawsThroughItsCameraAboveTheGame) {
    constexpr int kUiLayer = 5;
    engine::Scene& scene = runtime().scene();
    // The game: a camera that sees the default layer and clears to blue.
    auto* game = scene.CreateGameObject("game camera")->AddComponent<engine::Camera>();
    game->SetBackgroundColor({0, 0, 1, 1});
    game->SetCullingMask(1U << 0);
    // The UI camera draws after it, sees only the UI layer and keeps the game's picture.
    engine::GameObject* uiCameraObject = scene.CreateGameObject("UICamera");
    uiCameraObject->transform()->SetPosition({0, 0, -50});
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCamera->SetDepth(1);
    // Clearing depth alone keeps the colours already drawn; a colour clear here would remove the
    // blue checked at the end.
    uiCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    uiCamera->SetCullingMask(1U << kUiLayer);
    uiCamera->SetOrthographicSize(3.0f);

    engine::GameObject* root = Make("root", nullptr, {10, 10});
    // The layer is set on the root alone, and the image added below it must still be seen by a
    // camera limited to that layer.
    root->SetLayer(kUiLayer);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    canvas->SetPlaneDistance(10);
    Image(root, {32, 32}, {0, 1, 0, 1});
    // Left active, it would still be an overlay canvas in the scene during the final check on
    // overlay draws.
    mCanvas->SetActive(false);  // the fixture's overlay canvas is not part of this picture

    const engine::Image pixels = Frame();
    EXPECT_TRUE(Near(pixels.At(32, 32), {0, 255, 0, 255}));
    // The image's 32 units cover pixels 16..47 although the camera's orthographic size is 3, so
    // canvas units stay equal to screen pixels. (20, 20) is inside, while x 12 and (60, 60) are
    // outside.
    EXPECT_TRUE(Near(pixels.At(20, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(12, 32), {0, 0, 255, 255})) << "the game shows around the UI";
    EXPECT_TRUE(Near(pixels.At(60, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(Ui().overlayDraws().IsEmpty()) << "drawn by the camera, not as an overlay";
}

}  // namespace
