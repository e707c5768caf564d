// The simulated ad overlay on a headless GPU (EGL surfaceless): drawn over a full-screen window of the
// game's camera-drawn UI, the ad darkens everything and shows its panel; a banner is a light strip
// along the bottom; nothing shows while neither is up.

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/sdk/desktop/simulated_ad_overlay.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color32;

class OverlayRender : public rendertest::SceneTest {
protected:
    static constexpr int kUiLayer = 5;

    void SetUp() override {
        SceneTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The game's UI root: a canvas drawn by the UI camera, with a white window of its top layer.
        engine::Scene& scene = runtime().scene();
        auto* camera = scene.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -50});
        camera->SetBackgroundColor({0, 0, 1, 1});
        camera->SetCullingMask(1U << kUiLayer);
        engine::GameObject* root = scene.CreateGameObjectWith<engine::RectTransform>("Canvas");
        root->SetLayer(kUiLayer);
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(900);
        engine::GameObject* window =
            scene.CreateGameObjectWith<engine::RectTransform>("window", root->transform());
        window->SetLayer(kUiLayer);
        static_cast<engine::RectTransform*>(window->transform())->Stretch();
        window->AddComponent<engine::UIImage>()->SetColor({1, 1, 1, 1});
        overlay = SimulatedAdOverlay::Create(runtime(), {});
    }

    engine::Image Frame() {
        runtime().Step(1.0 / 60.0);
        return Gfx().ReadPixels(nullptr);
    }
    static int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

    std::shared_ptr<SimulatedAdOverlay> overlay;
};

TEST_F(OverlayRender, TheAdCoversTheGamesWindowsAndABannerIsAStripAtTheBottom) {
    // Hidden: the game's white window shows everywhere.
    engine::Image pixels = Frame();
    EXPECT_EQ(pixels.At(3, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(pixels.At(32, 1), (Color32{255, 255, 255, 255}));

    // The 64 x 64 screen holds the 1080 x 1920 design whole: 1 pixel is 30 design units, the banner is
    // the lowest five rows.
    overlay->OnBannerChanged(SimulatedBanner::Bottom, true, "bottom");
    Frame();
    pixels = Frame();
    const Color32 strip = pixels.At(40, 1);
    EXPECT_GT(Brightness(strip), 220);
    EXPECT_GT(strip.r, strip.b) << "the banner's warm paper, not the white window";
    EXPECT_EQ(pixels.At(40, 8), (Color32{255, 255, 255, 255})) << "the game above the banner";

    // The ad darkens everything, the banner included, and its panel sits in the middle.
    overlay->OnAdShown({SimulatedAdKind::RewardedVideo, "rewardvideo", 4});
    Frame();
    pixels = Frame();
    EXPECT_LT(Brightness(pixels.At(3, 32)), 40);
    EXPECT_LT(Brightness(pixels.At(40, 1)), 40);
    const Color32 panel = pixels.At(20, 30);
    EXPECT_GT(panel.b, panel.r) << "the panel's night blue";
    EXPECT_GT(Brightness(panel), Brightness(pixels.At(3, 32)));

    overlay->OnAdHidden({SimulatedAdKind::RewardedVideo, "rewardvideo", 0}, false);
    overlay->OnBannerChanged(SimulatedBanner::Bottom, false, "");
    Frame();
    pixels = Frame();
    EXPECT_EQ(pixels.At(3, 32), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(pixels.At(40, 1), (Color32{255, 255, 255, 255}));
}

}  // namespace
