// Screen adaptation to the 1080 x 1920 portrait design.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/adapt/screen_adapt_scaler.h"
#include "framework/adapt/screen_adapt_util.h"
#include "framework/adapt/screen_adaptor.h"
#include "framework/adapt/ui_adapt_pos_from_design.h"
#include "framework/adapt/ui_adaptor.h"
#include "framework/adapt/ui_effect_render_order.h"

namespace {

// Gives each test its own runtime and sets the screen size on that runtime's rendering, where the
// adapting components and the integer helpers read it. The tests that pass a screen size or no
// size at all do without it.
class ScreenAdaptTest : public ::testing::Test {
protected:
    void Screen(int width, int height) { engine::Rendering::Of(runtime).SetScreenSize({width, height}); }

    engine::Runtime runtime;
};

TEST(ScreenAdaptUtil, DesignLengthsFollowTheScreenShape) {
    struct Case {
        glm::vec2 screen;
        float fromHeight;
        float fromWidth;
    };
    const Case cases[] = {
        {{1080, 1920}, 100.0f, 100.0f},    // the design itself
        {{1080, 2400}, 125.0f, 100.0f},    // narrower: 100 * 0.5625 / 0.45
        {{1440, 1920}, 100.0f, 133.333f},  // wider: 100 * (1920 / 1080) / (1920 / 1440)
        {{0, 1920}, 100.0f, 100.0f},       // no screen: unchanged
    };
    for (const Case& c : cases) {
        // The tolerance absorbs the table's 133.333, which is short of the true 133.3333... by
        // about 0.0003.
        EXPECT_NEAR(ScreenAdaptUtil::LengthFromHeight(100.0f, c.screen), c.fromHeight, 1e-3) << c.screen.x;
        EXPECT_NEAR(ScreenAdaptUtil::LengthFromWidth(100.0f, c.screen), c.fromWidth, 1e-3) << c.screen.x;
    }
}

TEST(ScreenAdaptUtil, RoundsHalvesToEven) {
    // 2.5 and -2.5 tell this rule from rounding halves away from zero, which would give 3 and -3.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2},
                                           {2.4f, 2}, {2.6f, 3}, {125.0f, 125}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(ScreenAdaptUtil::RoundHalfToEven(value), rounded) << value;
    }
}

TEST_F(ScreenAdaptTest, IntLengthsUseTheCurrentScreen) {
    Screen(1080, 2400);
    // The integer call takes no screen and uses the current one: 1080 / 2400 = 0.45, and 100 *
    // 0.5625 / 0.45 = 125.
    EXPECT_EQ(ScreenAdaptUtil::LengthFromHeight(100), 125);
    Screen(1080, 1920);
    EXPECT_EQ(ScreenAdaptUtil::LengthFromHeight(100), 100);
}

TEST_F(ScreenAdaptTest, TheCameraAdaptsOnceWhenCreated) {
    struct Case {
        glm::ivec2 screen;
        Orientation orientation;
        float expectedSize;
        float expectedFov;
        bool fullGlass;
    };
    // Orthographic size 9.6, FixedValue 0.5, field of view 60.
    const Case cases[] = {
        {{1080, 1920}, Orientation::Vertical, 9.6f, 60.0f, false},                           // a / b = 1
        {{1080, 2160}, Orientation::Vertical, 0.5f + (0.5f / 0.5625f) * 9.6f, 60.0f, true},  // a = 0.5
        {{1440, 1920}, Orientation::Vertical, 9.6f + (0.75f - 0.5625f) * (0.75f / 0.5625f), 60.0f, false},
        {{1080, 2160}, Orientation::Horizontal, 0.5f + (2.0f / (1920.0f / 1080.0f)) * 9.6f, 60.0f, false},
        {{1440, 1920},
         Orientation::Horizontal,
         9.6f,
         60.0f * ((1920.0f / 1440.0f) / (1920.0f / 1080.0f)),
         false},
    };
    for (const Case& c : cases) {
        Screen(c.screen.x, c.screen.y);
        engine::GameObject* object = runtime.scene().CreateGameObject("Main Camera");
        // Kept inactive while camera and adaptor are filled in, because adapting happens on
        // activation and would otherwise use the defaults.
        object->SetActive(false);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(9.6f);
        camera->SetFieldOfView(60.0f);
        auto* adaptor = object->AddComponent<ScreenAdaptor>();
        adaptor->ScaleTpye = c.orientation;
        adaptor->FixedValue = 0.5f;
        object->SetActive(true);  // created in the scene: adapts now

        EXPECT_TRUE(adaptor->result.finish);
        EXPECT_EQ(adaptor->result.isFullGlassScreen, c.fullGlass) << c.screen.x << "x" << c.screen.y;
        // The size from before adapting is kept next to the new one.
        EXPECT_FLOAT_EQ(adaptor->result.srcSize, 9.6f);
        // Worked out, the vertical cases give 9.6, about 9.033 and 9.85. The horizontal ones give
        // 0.5 + 1.125 * 9.6 = 11.3 on the tall screen and an unchanged 9.6 on the wide one.
        EXPECT_NEAR(adaptor->result.destSize, c.expectedSize, 1e-4) << c.screen.x << "x" << c.screen.y;
        // Only the last case changes the field of view: 60 * 1.3333 / 1.7778 = 45.
        EXPECT_NEAR(camera->fieldOfView(), c.expectedFov, 1e-4);
        EXPECT_EQ(adaptor->Screen_width, c.screen.x);
        // Removed at once so that the next case starts without this camera in the scene; each case
        // needs a fresh adaptor, since one adapts once.
        engine::DestroyImmediate(object);
    }
}

TEST_F(ScreenAdaptTest, WithoutACameraNothingChanges) {
    auto* adaptor = runtime.scene().CreateGameObject("no camera")->AddComponent<ScreenAdaptor>();
    EXPECT_FALSE(adaptor->result.finish);
    // Checked as a ratio, so source and destination must be equal and not zero: 0 / 0 would be NaN
    // and fail.
    EXPECT_FLOAT_EQ(adaptor->result.destSize / adaptor->result.srcSize, 1.0f);
}

TEST_F(ScreenAdaptTest, TheCanvasFitsTheSideThatIsShort) {
    Screen(1440, 1920);  // wider than the design: fit the height
    engine::GameObject* object = runtime.scene().CreateGameObject("Canvas");
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    object->AddComponent<UIAdaptor>();
    // No frame has run yet, so the adaptor must set the match while it is being added. The scaler
    // has to be on the object first.
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    Screen(1080, 2400);  // narrower: fit the width, from the next frame on
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

// Narrow screens scale by the ratio of the aspects, here 0.45 / 0.5625 = 0.8, while wider ones
// stay at 1 and are not enlarged.
TEST_F(ScreenAdaptTest, TheUniformScalerShrinksOnNarrowScreens) {
    Screen(1080, 2400);
    auto* scaler = runtime.scene().CreateGameObject("scaled")->AddComponent<ScreenAdaptScaler>();
    runtime.Step(1.0 / 60.0);  // adapts at start
    EXPECT_NEAR(scaler->transform()->localScale().x, 0.45f / 0.5625f, 1e-5);
    Screen(1440, 1920);
    // Called by hand because the start has already passed and the new screen size is to be applied
    // without a frame.
    scaler->Adapt();
    EXPECT_FLOAT_EQ(scaler->transform()->localScale().y, 1.0f);
}

TEST_F(ScreenAdaptTest, DesignPositionsAreAdaptedOnTheChosenAxes) {
    Screen(1080, 2400);
    engine::GameObject* object = runtime.scene().CreateGameObject("label");
    // Inactive until position and axis are set, since activation reads both.
    object->SetActive(false);
    object->transform()->SetLocalPosition({40.0f, 100.0f, 3.0f});
    auto* adapt = object->AddComponent<UIAdaptPosFromDesign>();
    adapt->adaptY = true;
    object->SetActive(true);
    // Only adaptY is set, so y goes from 100 to 125 while x and z stay as they were.
    EXPECT_EQ(object->transform()->localPosition(), glm::vec3(40.0f, 125.0f, 3.0f));
    // The unadapted position is kept, so the design values are still available after the transform
    // has changed.
    EXPECT_EQ(adapt->designPos(), glm::vec2(40.0f, 100.0f));
}

TEST_F(ScreenAdaptTest, EffectOrderIsTheParticleRenderersOrder) {
    engine::GameObject* object = runtime.scene().CreateGameObject("effect");
    auto* order = object->AddComponent<UIEffectRenderOrder>();
    EXPECT_EQ(order->sortingOrder(), 0);  // looked up on first use: none yet
    // There is no particle system on this object, and setting an order must still be harmless.
    order->SetSortingOrder(7);

    engine::GameObject* withSystem = runtime.scene().CreateGameObject("sparks");
    // Added before the order component is first used, because that first use is when the renderer
    // is looked up.
    auto* system = withSystem->AddComponent<engine::ParticleSystem>();
    auto* sparks = withSystem->AddComponent<UIEffectRenderOrder>();
    sparks->SetSortingOrder(305);
    // The value has to arrive in the renderer itself, not just be remembered by the component.
    EXPECT_EQ(system->renderer().sortingOrder, 305);
    EXPECT_EQ(sparks->sortingOrder(), 305);
}

}  // namespace
