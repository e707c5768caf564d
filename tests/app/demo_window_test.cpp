// The demo window from the game's own assets, without a device: it opens with its pop-up animation,
// its widgets are bound, and its OK button closes it.

#include "app/demo_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "framework/window/ui_manager.h"
#include "tests/engine/support/deref.h"

namespace {

using testing_support::Deref;

TEST(DemoWindow, OpensAnimatedWithItsWidgetsBoundAndClosesFromItsButton) {
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink{[&](engine::LogSeverity severity, std::string_view line) {
        if (severity != engine::LogSeverity::Info) {
            warnings.emplace_back(line);
        }
    }};
    engine::Runtime runtime;
    engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
    Panel_Demo& window = Deref(ShowDemoWindow());
    UIManager& manager = Deref(UIManager::InstanceNotAutoCreate());
    // The game's UI root: a 1080 x 1920 canvas drawn by the UI camera.
    engine::Canvas& root = Deref(manager.Root());
    EXPECT_EQ(root.worldCamera(), Deref(manager.uiCamera()).currentCamera());
    EXPECT_EQ(Deref(root.GetComponent<engine::CanvasScaler>()).referenceResolution(), glm::vec2(1080, 1920));
    EXPECT_TRUE(manager.IsWindowShown<Panel_Demo>());
    EXPECT_TRUE(window.IsLock());  // the pop-up animation runs
    EXPECT_EQ(window.MinPanelDepth(), 300);
    engine::UIImage& mask = Deref(window.bgMask());

    for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(window.IsLock());
    engine::Transform& bg = Deref(window.transform()->Find("bg"));
    EXPECT_FLOAT_EQ(bg.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Deref(bg.gameObject()->GetComponent<engine::CanvasGroup>()).alpha(), 1.0f);
    EXPECT_NEAR(mask.color().a, 0.6f, 1e-6);

    // The slider drives the ring.
    engine::Slider& slider = Deref(window.slider());
    EXPECT_NE(slider.fillRect(), nullptr);
    EXPECT_NE(slider.handleRect(), nullptr);
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(Deref(window.ring()).fillAmount, 0.25f);

    engine::Transform& ok = Deref(window.transform()->Find("bg/btn_ok"));
    Deref(ok.gameObject()->GetComponent<engine::Button>()).Press();
    EXPECT_FALSE(manager.IsWindowShown<Panel_Demo>());
    for (int i = 0; i < 30; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(window.gameObject()->activeSelf());
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
