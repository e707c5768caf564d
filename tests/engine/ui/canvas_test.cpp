// Canvases without a GPU: scaling to the screen, root placement, gathering and batching of graphics,
// the vertex cache, canvas-group alpha and clip-mask culling.

#include "engine/ui/canvas.h"

#include "engine/gfx/draw_list.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_image.h"
#include "ui_test_support.h"

namespace {

using engine::CanvasScaler;
using engine::UIImage;
using ui_testing::Near;

class CanvasTest : public ui_testing::UITest {
protected:
    // Each call makes a new object under the parent, so later images come later in the drawing
    // order.
    UIImage* AddImage(engine::GameObject* parent, glm::vec2 size = {100, 100}, glm::vec2 position = {0, 0},
                      std::string name = "image") {
        return Make(std::move(name), parent, size, position)->AddComponent<UIImage>();
    }
    // Collects what the canvases would draw into a fresh list, so results can be compared without
    // a GPU. Call it after a Step, which brings the canvases up to date.
    engine::DrawList Draws() {
        engine::DrawList list;
        ui().AddDraws(nullptr, list);
        return list;
    }
};

// The ratios are screen size over the reference of 1080 x 1920. Match 0 takes the width ratio, 1
// the height ratio, and values between blend their logarithms: ratios 2 and 1 at 0.5 give 2^0.5 =
// 1.414, not 1.5. For 1080 x 2400 the ratios are 1 and 1.25; Expand takes the smaller, Shrink the
// larger.
TEST(CanvasScalerTest, ScaleFactorTable) {
    struct Case {
        const char* what;
        glm::vec2 screen;
        engine::ScreenMatchMode mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {"reference size", {1080, 1920}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"half size", {540, 960}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f},
        {"tall phone, match width", {1080, 2400}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"tall phone, match height", {1080, 2400}, engine::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {"log-space blend", {2160, 1920}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {"expand", {1080, 2400}, engine::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {"shrink", {1080, 2400}, engine::ScreenMatchMode::Shrink, 0.0f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasScaler scaler;
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f);
    }
}

TEST_F(CanvasTest, RootCanvasFillsTheScreenAtItsScale) {
    SetScreen(540, 960);
    engine::GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    engine::GameObject* corner = Make("corner", canvas, {10, 10});
    // With anchors and pivot in the lower-left corner the rect covers (0, 0) to (10, 10) in canvas
    // units, which is 5 x 5 pixels at scale 0.5.
    RT(corner)->SetAnchors({0, 0}, {0, 0});
    RT(corner)->SetPivot({0, 0});
    Step();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(RT(canvas)->rect().size(), glm::vec2(1080, 1920)) << "laid out at the reference size";
    // Overlay world units are screen pixels: the lower-left corner is the screen's.
    EXPECT_TRUE(Near(glm::vec2(RT(corner)->GetWorldCorners()[0]), {0, 0}));
    EXPECT_TRUE(Near(glm::vec2(RT(corner)->GetWorldCorners()[2]), {5, 5}));
}

TEST_F(CanvasTest, GraphicsSharingMaterialAndTextureShareABatch) {
    engine::GameObject* canvas = MakeCanvas();
    engine::Canvas* c = canvas->GetComponent<engine::Canvas>();
    ASSERT_NE(c, nullptr);
    UIImage* middle = nullptr;
    for (int i = 0; i < 3; ++i) {
        UIImage* image = AddImage(canvas, {10, 10}, {i * 20.0f, 0});
        // Keeps the second of the three images, since only one in the middle can split the run on
        // both sides.
        middle = i == 1 ? image : middle;
    }
    Step();
    EXPECT_EQ(c->batchCount(), 1);
    EXPECT_EQ(c->graphics().size(), 3u);

    // A graphic with its own property block breaks the run into three batches.
    ASSERT_NE(middle, nullptr);
    // Drawing order has to be kept, so the first and last image cannot join across the middle one
    // although they still match.
    middle->PropertyOverrides().SetFloat("_Amount", 1.0f);
    Step();
    EXPECT_EQ(c->batchCount(), 3);

    // A nested canvas batches on its own and draws after its parent.
    engine::GameObject* nested = Make("nested", canvas);
    nested->AddComponent<engine::Canvas>();
    AddImage(nested);
    Step();
    const engine::DrawList list = Draws();
    // Three batches from the parent and one from the nested canvas. Four vertices in the last mesh
    // make a single quad.
    ASSERT_EQ(list.Meshes().size(), 4u);
    EXPECT_EQ(list.Meshes().back().mesh->positions.size(), 4u) << "the nested canvas's image";
}

// The row only positions its children and has no graphic itself, so the canvas holds three
// graphics.
TEST_F(CanvasTest, OnlyChangedGraphicsAreRebuilt) {
    engine::GameObject* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<engine::Canvas>();
    engine::GameObject* row = Make("row", canvas, {300, 100});
    UIImage* a = AddImage(row, {10, 10}, {-50, 0});
    AddImage(row, {10, 10}, {50, 0});
    UIImage* outside = AddImage(canvas, {10, 10}, {0, 300});
    Step();
    EXPECT_EQ(c->rebuiltGraphics(), 3);
    Step();
    EXPECT_EQ(c->rebuiltGraphics(), 0) << "a stable UI rebuilds nothing";

    a->SetColor({1, 0, 0, 1});
    Step();
    EXPECT_EQ(c->rebuiltGraphics(), 1);

    // Moving the row changes where its children's vertices lie, while the image outside the row
    // keeps its cached ones.
    RT(row)->SetAnchoredPosition({0, 40});
    Step();
    EXPECT_EQ(c->rebuiltGraphics(), 2) << "both children of the moved row";

    // A duration of 0 applies the fade at once. The two images in the row still share the
    // remaining batch, and the depth of 2 is the faded image's place in drawing order, counted
    // from 0.
    outside->CrossFadeAlpha(0.0f, 0.0f, true);
    Step();
    EXPECT_EQ(c->rebuiltGraphics(), 1);
    EXPECT_EQ(c->batchCount(), 1) << "a fully transparent graphic is not drawn";
    EXPECT_EQ(outside->depth(), 2) << "but still counts for pointers";
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* outer = Make("outer", canvas);
    outer->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::GameObject* inner = Make("inner", outer);
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    UIImage* image = AddImage(inner);
    image->SetColor({1, 1, 1, 0.8f});
    Step();
    // Returns -1 when nothing is drawn, a value no alpha can have, so a missing mesh is not
    // mistaken for a transparent one.
    auto alphaOf = [&] {
        const engine::DrawList list = Draws();
        return list.Meshes().empty() ? -1.0f : list.Meshes()[0].mesh->colors[0].a;
    };
    // Image alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. The inherited alpha leaves out the
    // image's own colour, hence 0.25.
    EXPECT_NEAR(alphaOf(), 0.2f, 1e-6f);
    EXPECT_NEAR(engine::CanvasGroup::InheritedAlpha(image->gameObject()), 0.25f, 1e-6f);

    innerGroup->SetIgnoreParentGroups(true);
    Step();
    EXPECT_NEAR(alphaOf(), 0.4f, 1e-6f) << "the outer group no longer applies";

    // A disabled group loses its ignore flag along with its alpha, so the outer group counts
    // again. The product is 0.8 * 0.5 as before, but with the other group's factor.
    innerGroup->SetEnabled(false);
    Step();
    EXPECT_NEAR(alphaOf(), 0.4f, 1e-6f) << "only the outer group is left";
}

// The group sits above the nested canvas and reaches into it, while the second root canvas lies
// outside its tree. Comparing rebuild counts shows which canvases gathered their graphics again.
TEST_F(CanvasTest, AGroupTurnedOnOrOffReGathersOnlyTheCanvasesItAppliesTo) {
    engine::GameObject* first = MakeCanvas();
    engine::GameObject* second = MakeCanvas();
    auto* untouched = second->GetComponent<engine::Canvas>();
    AddImage(second);
    engine::GameObject* holder = Make("holder", first);
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    engine::GameObject* nested = Make("nested", holder);
    auto* inner = nested->AddComponent<engine::Canvas>();
    UIImage* inNested = AddImage(nested);
    Step();
    EXPECT_NEAR(engine::CanvasGroup::InheritedAlpha(inNested->gameObject()), 0.5f, 1e-6f);
    // Taken after the first step, so that the initial gathering is not counted.
    const int untouchedBefore = untouched->structureRebuilds();
    const int innerBefore = inner->structureRebuilds();

    group->SetEnabled(false);
    Step();
    EXPECT_EQ(untouched->structureRebuilds(), untouchedBefore)
        << "a canvas the group is not in keeps its structure";
    EXPECT_EQ(inner->structureRebuilds(), innerBefore + 1)
        << "the nested canvas below the group gathers again";
    EXPECT_NEAR(engine::CanvasGroup::InheritedAlpha(inNested->gameObject()), 1.0f, 1e-6f);
}

TEST_F(CanvasTest, RectMaskCullsGraphicsEntirelyOutside) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* viewport = Make("viewport", canvas, {200, 200});
    auto* mask = viewport->AddComponent<engine::RectMask2D>();
    UIImage* inside = AddImage(viewport, {50, 50}, {0, 0});
    // The mask's right edge is 100 from its centre. This image covers 75 to 125 and is kept; the
    // next covers 275 to 325 and is culled, which its depth of -1 shows.
    UIImage* straddling = AddImage(viewport, {50, 50}, {100, 0});
    UIImage* outside = AddImage(viewport, {50, 50}, {300, 0});
    Step();
    EXPECT_GE(inside->depth(), 0);
    EXPECT_GE(straddling->depth(), 0);
    EXPECT_EQ(outside->depth(), -1);
    const engine::DrawList list = Draws();
    // The two visible images share the clip settings, so they still form one batch.
    ASSERT_EQ(list.Meshes().size(), 1u);
    ASSERT_NE(list.Meshes()[0].settings.properties, nullptr);
    // Minimum x and y, then maximum x and y, in screen pixels: 100 to either side of the centre at
    // (540, 960).
    EXPECT_EQ(list.Meshes()[0].settings.properties->GetVector("_ClipRect"), glm::vec4(440, 860, 640, 1060));
    EXPECT_TRUE(list.Meshes()[0].settings.material->IsKeywordEnabled("UI_CLIP_RECT"));

    mask->SetEnabled(false);
    Step();
    EXPECT_GE(outside->depth(), 0) << "without the mask nothing is culled";
    // With the mask off, the block that carried the clip rectangle is gone too, not just the
    // culling.
    EXPECT_EQ(Draws().Meshes()[0].settings.properties, nullptr);
}

// One image is disabled as a component, the other through its object. Both drop out of the
// gathered list at the next step, and reactivating the object brings its image back without any
// further call.
TEST_F(CanvasTest, DisabledAndInactiveGraphicsLeaveTheCanvas) {
    engine::GameObject* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<engine::Canvas>();
    UIImage* a = AddImage(canvas);
    UIImage* b = AddImage(canvas);
    Step();
    EXPECT_EQ(c->graphics().size(), 2u);
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(c->graphics().empty());
    EXPECT_EQ(a->depth(), -1);
    b->gameObject()->SetActive(true);
    Step();
    ASSERT_EQ(c->graphics().size(), 1u);
    EXPECT_EQ(c->graphics()[0], b);
    // Destroy is deferred, so the step is needed before the canvas can be checked for the missing
    // graphic.
    engine::Destroy(b->gameObject());
    Step();
    EXPECT_TRUE(c->graphics().empty());
}

}  // namespace
