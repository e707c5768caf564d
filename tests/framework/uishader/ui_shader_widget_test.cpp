// The UI shader widgets: what they send to their materials before the UI camera draws, and when.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "framework/uishader/ui_fill_amount.h"
#include "framework/uishader/ui_mask.h"
#include "framework/uishader/ui_progress_mask.h"
#include "framework/uishader/ui_to_color.h"
#include "framework/window/ui_camera.h"
#include "framework/window/ui_manager.h"
#include "tests/engine/support/deref.h"

namespace {

using testing_support::Deref;

// Builds the small UI tree the widgets need: a root holding a camera and a canvas. Tests add
// images with widgets to the canvas, step once so that the widgets start, then raise the
// pre-render callback by hand and read back the material's properties.
class UIShaderWidgetTest : public ::testing::Test {
protected:
    UIShaderWidgetTest() {
        // The size is set before the first step, because the canvas takes it over in that step.
        // The expected numbers below rest on 1080 by 1920.
        engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
        engine::Scene& scene = runtime.scene();
        engine::GameObject* root = scene.CreateGameObject("UI Root");
        engine::GameObject* cameraObject = scene.CreateGameObject("UICamera", root->transform());
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<UICamera>();
        canvasObject = scene.CreateGameObjectWith<engine::RectTransform>("Canvas", root->transform());
        canvasObject->AddComponent<engine::Canvas>();
        // Asked for once the camera and canvas exist and before the first step. PreRender and the
        // mask test reach the UI camera through this manager.
        Deref(UIManager::Instance());
        runtime.Step(1.0 / 60.0);  // the root canvas takes the screen's size
    }

    // An image of the given size at `position` (root-canvas units from its centre).
    engine::GameObject* Image(const char* name, glm::vec2 size, glm::vec2 position) {
        engine::GameObject* go =
            runtime.scene().CreateGameObjectWith<engine::RectTransform>(name, canvasObject->transform());
        // The object was created with a RectTransform, but transform() gives the base type, so the
        // cast is needed to reach size and anchored position.
        auto& rect = Deref(dynamic_cast<engine::RectTransform*>(go->transform()));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        go->AddComponent<engine::UIImage>();
        return go;
    }

    // Raises the event the widgets send on, without drawing. A test can so change a widget between
    // two sends and see just what the second one wrote.
    void PreRender() { Deref(Deref(UIManager::Instance()).uiCamera()).onPreRenderCallback.Raise(); }

    engine::Runtime runtime;
    engine::GameObject* canvasObject = nullptr;
};

TEST_F(UIShaderWidgetTest, EachWidgetOwnsANamedMaterialGivenToItsGraphicAtStart) {
    engine::GameObject* ring = Image("ring", {100, 100}, {0, 0});
    auto* fill = ring->AddComponent<UIFillAmount>();
    EXPECT_EQ(Deref(fill->material()).Name(), "UIFillAmount");
    engine::UIImage& image = Deref(ring->GetComponent<engine::UIImage>());
    // The widget has its material as soon as it is added, but the image gets it only when the
    // widget starts in the next step.
    EXPECT_FALSE(image.material());
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(image.material().get(), fill->material());
    // Destroying the widget also takes its material off the image, so the image is not left with
    // the material of a dead widget.
    engine::DestroyImmediate(fill);
    EXPECT_FALSE(image.material());
}

TEST_F(UIShaderWidgetTest, FillAmountSendsItsRangeAndCentreEveryFrame) {
    engine::GameObject* ring = Image("ring", {100, 100}, {200, -300});
    auto* fill = ring->AddComponent<UIFillAmount>();
    runtime.Step(1.0 / 60.0);
    fill->SetAmount(0.25f, 0.75f);
    PreRender();
    engine::Material& material = Deref(fill->material());
    EXPECT_FLOAT_EQ(material.GetFloat("_StartAmount"), 0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 0.75f);
    // The image sits at (200, -300) from the canvas centre, and the centre arrives in those same
    // canvas units.
    const glm::vec4 centre = material.GetVector("_FillCenter");
    EXPECT_NEAR(centre.x, 200.0f, 1e-3);
    EXPECT_NEAR(centre.y, -300.0f, 1e-3);
    EXPECT_EQ(centre.w, 0.0f);
    // Written straight to the field, with no setter to note the change. It still reaches the
    // material because this widget sends without looking for changes.
    fill->fillAmount = 0.5f;
    PreRender();
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 0.5f);

    // Disabled, it stops listening.
    fill->SetEnabled(false);
    fill->fillAmount = 0.1f;
    PreRender();
    // Still 0.5 from the last send; the 0.1 set while disabled never arrived.
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount"), 0.5f);
}

TEST_F(UIShaderWidgetTest, ProgressMaskSendsItsRangeAndRectOnlyAfterAChange) {
    engine::GameObject* bar = Image("bar", {400, 40}, {0, 100});
    auto* mask = bar->AddComponent<UIProgressMask>();
    mask->foreground = bar->GetComponent<engine::UIImage>();
    mask->direction = UIProgressMask::DirectionType::Right_To_Left;
    // Running from right to left, a value of 0.25 fills the last quarter: the start is 1 - 0.25 =
    // 0.75 and the end is 1.
    mask->SetValue(0.25f);
    runtime.Step(1.0 / 60.0);
    PreRender();
    engine::Material& material = Deref(mask->material());
    EXPECT_FLOAT_EQ(material.GetFloat("_StartValue"), 0.75f);
    EXPECT_FLOAT_EQ(material.GetFloat("_EndValue"), 1.0f);
    // Packed as left, bottom, right, top in canvas units. A bar of 400 by 40 centred at (0, 100)
    // spans -200 to 200 across and 80 to 120 upwards.
    const glm::vec4 rect = material.GetVector("_Rect");
    EXPECT_NEAR(rect.x, -200.0f, 1e-3);
    EXPECT_NEAR(rect.y, 80.0f, 1e-3);
    EXPECT_NEAR(rect.z, 200.0f, 1e-3);
    EXPECT_NEAR(rect.w, 120.0f, 1e-3);
    EXPECT_TRUE(material.IsKeywordEnabled("_DIRECTION_HORIZONTAL"));
    EXPECT_FALSE(material.IsKeywordEnabled("_DIRECTION_VERTICLE"));

    // The same value again sends nothing new.
    material.SetFloat("_StartValue", -1.0f);
    // The -1 written to the material marks it: any new send would overwrite it with 0.75.
    mask->SetValue(0.25f);
    PreRender();
    EXPECT_FLOAT_EQ(material.GetFloat("_StartValue"), -1.0f);

    // A resized screen moves the root canvas: its mapping and the rectangle are sent again.
    const glm::mat4 before = material.GetMatrix(UIShaderWidget::kWorldToCanvasProperty);
    engine::Rendering::Of(runtime).SetScreenSize({1080, 960});
    // The canvas takes the new size in this step, so it has to run before the send. The marker of
    // -1 then gives way to 0.75 although the value itself did not change.
    runtime.Step(1.0 / 60.0);
    PreRender();
    EXPECT_FLOAT_EQ(material.GetFloat("_StartValue"), 0.75f);
    EXPECT_NE(material.GetMatrix(UIShaderWidget::kWorldToCanvasProperty), before);
}

TEST_F(UIShaderWidgetTest, ProgressDirectionsGiveTheirRanges) {
    using Direction = UIProgressMask::DirectionType;
    struct Case {
        Direction direction;
        float start;
        float end;
        bool horizontal;
    };
    // With a value of 0.4, the two forward directions run from 0 to 0.4 and the two reversed ones
    // from 1 - 0.4 = 0.6 to 1.
    const Case cases[] = {{Direction::Left_To_Right, 0.0f, 0.4f, true},
                          {Direction::Right_To_Left, 0.6f, 1.0f, true},
                          {Direction::Bottom_To_Top, 0.0f, 0.4f, false},
                          {Direction::Top_To_Bottom, 0.6f, 1.0f, false}};
    engine::GameObject* bar = Image("bar", {40, 400}, {0, 0});
    auto* mask = bar->AddComponent<UIProgressMask>();
    mask->foreground = bar->GetComponent<engine::UIImage>();
    runtime.Step(1.0 / 60.0);
    for (const Case& c : cases) {
        mask->direction = c.direction;
        mask->SetValue(0.4f);
        // From the second case on the value is already 0.4, so SetValue alone brings nothing new,
        // and the direction is a plain field. The range has to be worked out again by this call.
        mask->RefreshStartEndValue();
        PreRender();
        engine::Material& material = Deref(mask->material());
        EXPECT_FLOAT_EQ(material.GetFloat("_StartValue"), c.start);
        EXPECT_FLOAT_EQ(material.GetFloat("_EndValue"), c.end);
        // One widget serves all four cases, so the step from horizontal to vertical also shows
        // that the old keyword is switched off when the new one is set.
        EXPECT_EQ(material.IsKeywordEnabled("_DIRECTION_HORIZONTAL"), c.horizontal);
        EXPECT_EQ(material.IsKeywordEnabled("_DIRECTION_VERTICLE"), !c.horizontal);
    }
}

// A valid location means that the cover catches the touch; false lets it pass to what lies below.
// The checks for true and false therefore read the opposite way round from the hole.
TEST_F(UIShaderWidgetTest, MaskLetsTouchesThroughOnlyStrictlyInsideItsHole) {
    engine::GameObject* cover = Image("cover", {1080, 1920}, {0, 0});
    auto* mask = cover->AddComponent<UIMask>();
    // The default hole is the whole screen.
    EXPECT_FALSE(mask->IsRaycastLocationValid({540, 960}, nullptr));
    EXPECT_FALSE(mask->IsRaycastLocationValid({1, 1919}, nullptr));
    // This switch overrides the hole: the cover now catches a point that it let through a moment
    // ago. It is turned off again so that the hole counts in the checks below.
    mask->SetFullRaycastLocationValid(true);
    EXPECT_TRUE(mask->IsRaycastLocationValid({540, 960}, nullptr));
    mask->SetFullRaycastLocationValid(false);

    // The arguments are left, right, top and bottom as shares of the screen. On 1080 by 1920 the
    // hole spans x from 270 to 810 and y from 480 to 960, measured from the bottom.
    mask->SetRectMask(0.25f, 0.75f, 0.5f, 0.25f);
    const engine::Camera* camera = Deref(Deref(UIManager::Instance()).uiCamera()).currentCamera();
    // The answers must be the same with no camera and with the UI camera. The cast gives both list
    // entries one type, which the loop needs to deduce its list.
    for (const engine::Camera* eventCamera : {static_cast<const engine::Camera*>(nullptr), camera}) {
        EXPECT_FALSE(mask->IsRaycastLocationValid({540, 720}, eventCamera));  // inside
        EXPECT_TRUE(mask->IsRaycastLocationValid({270, 720}, eventCamera));   // on the left border
        EXPECT_TRUE(mask->IsRaycastLocationValid({540, 960}, eventCamera));   // on the top border
        EXPECT_TRUE(mask->IsRaycastLocationValid({100, 100}, eventCamera));   // outside
    }

    runtime.Step(1.0 / 60.0);
    PreRender();
    EXPECT_EQ(Deref(mask->material()).GetVector("_RectMask"), glm::vec4(0.25f, 0.75f, 0.5f, 0.25f));
    // Alpha is limited to 1, so 1.7 ends up as fully opaque.
    mask->SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(mask->color().a, 1.0f);
}

TEST_F(UIShaderWidgetTest, ToColorSendsOnlyAfterAChange) {
    engine::GameObject* icon = Image("icon", {64, 64}, {0, 0});
    auto* tint = icon->AddComponent<UIToColor>();
    tint->SetTargetColor({1.0f, 0.8f, 0.2f, 1.0f});
    tint->SetAmount(0.5f);
    runtime.Step(1.0 / 60.0);
    PreRender();
    engine::Material& material = Deref(tint->material());
    EXPECT_FLOAT_EQ(material.GetFloat("_ToColorAmount"), 0.5f);
    EXPECT_EQ(material.GetColor("_ToColor"), engine::Color(1.0f, 0.8f, 0.2f, 1.0f));
    // The marker of -1 survives a send after the same amount is set again, and is replaced once
    // the amount really changes to 0.9.
    material.SetFloat("_ToColorAmount", -1.0f);
    tint->SetAmount(0.5f);
    PreRender();
    EXPECT_FLOAT_EQ(material.GetFloat("_ToColorAmount"), -1.0f);
    tint->SetAmount(0.9f);
    PreRender();
    EXPECT_FLOAT_EQ(material.GetFloat("_ToColorAmount"), 0.9f);
}

}  // namespace
