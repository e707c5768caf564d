// Camera draws of a DrawList: sorting, batching, layers, blending, culling, viewports and meshes.

#include "engine/gfx/draw_list.h"

#include "engine/gfx/mesh.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/texture.h"
#include "gfx_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color32;
using gfxtest::Near;

// Adds a sprite material and a 16 x 16 target. With the fixture's camera the view from -1 to 1
// spans 16 pixels, so a coordinate v falls on pixel (v + 1) * 8; for example 0 is the left edge of
// pixel 8.
class RenderTest : public gfxtest::GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The skip in the base SetUp returns only from that function. Without this check the lines
        // below would use a shader library that was never made.
        if (IsSkipped()) {
            return;
        }
        mSprite = std::make_unique<engine::Material>(Assets().Find("Sprites/Default"));
        mTarget = Target(16, 16);
    }

    // Renders the list over a fresh clear of colour and depth, then reads the whole target back.
    // The draw statistics stay readable afterwards.
    engine::Image Draw(const engine::DrawList& list, engine::Color clear = {0, 0, 0, 1}) {
        Gfx().Render(list, Camera(mTarget.get(), clear));
        return Gfx().ReadPixels(mTarget.get());
    }

    std::unique_ptr<engine::Material> mSprite;
    std::shared_ptr<engine::RenderTexture> mTarget;
};

TEST_F(RenderTest, QuadsSharingMaterialAndTextureDrawInOneCall) {
    engine::DrawList list;
    for (int i = 0; i < 100; ++i) {
        // Strip i starts at -1 + 0.02 * i, so 100 strips of width 0.02 fill the view side by side.
        // Each has four vertices, which gives the 400 below.
        auto quad = Quad(*mSprite, {1, 1, 1, 1}, {-1.0f + 0.02f * i, -1.0f, 0.02f, 2.0f});
        quad.settings.sortingOrder = i % 7;  // reordering alone does not split the batch
        list.Add(quad);
    }
    Draw(list);
    EXPECT_EQ(Gfx().Stats().drawCalls, 1);
    EXPECT_EQ(Gfx().Stats().vertices, 400);
}

TEST_F(RenderTest, BatchesSplitWhereMaterialTextureOrBlockChangeInDrawOrder) {
    auto red = engine::Texture2D::Create(Gfx(), engine::Image(1, 1, {255, 0, 0, 255}));
    auto blue = engine::Texture2D::Create(Gfx(), engine::Image(1, 1, {0, 0, 255, 255}));
    // Equal in content to mSprite but another object, and that alone is enough to split a batch.
    engine::Material other = *mSprite;
    // Stays empty: a quad with a block set is kept apart from quads without one, even if the block
    // holds no values.
    engine::MaterialPropertyBlock block;
    struct Case {
        const char* what;
        int expectedCalls;
        std::function<void(engine::QuadDraw&, int)> vary;
    };
    // Each case draws six quads, and the expected calls are the runs of equal state in draw order.
    // The block on quad 3 makes three runs: 0 to 2, 3, and 4 to 5.
    const Case cases[] = {
        {"alternating textures", 6,
         [&](engine::QuadDraw& q, int i) { q.settings.texture = (i % 2 ? red : blue).get(); }},
        {"textures grouped by order", 2,
         [&](engine::QuadDraw& q, int i) {
             q.settings.texture = (i % 2 ? red : blue).get();
             // Sorting gathers quads 0, 2 and 4 (blue) before 1, 3 and 5 (red), so the alternating
             // textures form two runs instead of six.
             q.settings.sortingOrder = i % 2;
         }},
        {"alternating materials", 6,
         [&](engine::QuadDraw& q, int i) { q.settings.material = i % 2 ? &other : mSprite.get(); }},
        {"one block in the middle", 3,
         [&](engine::QuadDraw& q, int i) { q.settings.properties = i == 3 ? &block : nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DrawList list;
        for (int i = 0; i < 6; ++i) {
            auto quad = Quad(*mSprite, {1, 1, 1, 1});
            c.vary(quad, i);
            list.Add(quad);
        }
        // Keeps the calls of the previous case out of this one's count.
        Gfx().ResetStats();
        Draw(list);
        EXPECT_EQ(Gfx().Stats().drawCalls, c.expectedCalls);
    }
}

TEST_F(RenderTest, HigherSortingLayerAndOrderDrawOnTopWhateverTheSubmissionOrder) {
    struct Case {
        int layerA, orderA, layerB, orderB;
        Color32 expected;  // A is red, B is blue; both cover the target, B submitted first
    };
    const Case cases[] = {
        {0, 1, 0, 0, {255, 0, 0, 255}},
        {0, 0, 0, 1, {0, 0, 255, 255}},
        {1, -5, 0, 10, {255, 0, 0, 255}},  // the layer outranks the order
        {0, 0, 0, 0, {255, 0, 0, 255}},    // a tie keeps submission order
    };
    for (const Case& c : cases) {
        engine::DrawList list;
        auto b = Quad(*mSprite, {0, 0, 1, 1});
        b.settings.sortingLayer = c.layerB;
        b.settings.sortingOrder = c.orderB;
        auto a = Quad(*mSprite, {1, 0, 0, 1});
        a.settings.sortingLayer = c.layerA;
        a.settings.sortingOrder = c.orderA;
        list.Add(b);
        list.Add(a);
        // Both quads are fully opaque and fill the view, so the centre pixel shows the one drawn
        // last.
        EXPECT_TRUE(Near(Draw(list).At(8, 8), c.expected))
            << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
    }
}

TEST_F(RenderTest, OpaqueQueuesDrawBeforeTransparentOnes) {
    engine::Material opaque = *mSprite;
    opaque.SetRenderQueue(2000);
    engine::DrawList list;
    auto transparent = Quad(*mSprite, {0, 0, 1, 1});
    // By sorting order alone the red quad, at 100, would end up on top. Blue wins because queue
    // 2000 is drawn before the sprite shader's 3000, whatever the orders.
    transparent.settings.sortingOrder = -100;
    auto solid = Quad(opaque, {1, 0, 0, 1});
    solid.settings.sortingOrder = 100;
    list.Add(transparent);
    list.Add(solid);
    EXPECT_TRUE(Near(Draw(list).At(8, 8), {0, 0, 255, 255}));
}

TEST_F(RenderTest, CullingMaskSkipsLayersTheCameraDoesNotSee) {
    engine::DrawList list;
    auto hidden = Quad(*mSprite, {1, 0, 0, 1});
    hidden.settings.layer = 5;
    list.Add(hidden);
    auto camera = Camera(mTarget.get(), {0, 0, 0, 1});
    // Layer n is seen when bit n of the mask is set; this mask has all bits but the one for layer
    // 5.
    camera.cullingMask = ~(1u << 5);
    Gfx().Render(list, camera);
    // Has to be read before the second render, which does draw the quad.
    EXPECT_EQ(Gfx().Stats().drawCalls, 0);
    camera.cullingMask = 1u << 5;
    Gfx().Render(list, camera);
    EXPECT_TRUE(Near(Gfx().ReadPixels(mTarget.get()).At(0, 0), {255, 0, 0, 255}));
}

TEST_F(RenderTest, BlendModesCombineWithTheTarget) {
    struct Case {
        const char* shader;
        Color32 expected;
    };
    // Source (1, 0, 0, 0.5) over a target of (0.2, 0.2, 0.2, 1).
    const Case cases[] = {
        {"Test/BlendNone", {255, 0, 0, 128}},
        {"Test/BlendAlpha", {153, 26, 26, 255}},  // alpha composes "over": a + 1*(1-a) = 1
        {"Test/BlendAdditive", {179, 51, 51, 255}},
        {"Test/BlendPremultiplied", {255, 26, 26, 255}},
    };
    // Worked for red and green. Alpha: 1 * 0.5 + 0.2 * 0.5 = 0.6, so 153, and 0.2 * 0.5 = 0.1, so
    // 26. Additive: 0.5 + 0.2 = 0.7, so 179, and 0.2 stays 51. Premultiplied: 1 + 0.1 is clamped
    // to 255, and green is 26 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        // The quad keeps only a pointer to the material, so it must live until Draw has returned.
        engine::Material material(TestShaders().Find(c.shader));
        engine::DrawList list;
        list.Add(Quad(material, {1, 0, 0, 0.5f}));
        EXPECT_TRUE(Near(Draw(list, {0.2f, 0.2f, 0.2f, 1}).At(4, 4), c.expected));
    }
}

TEST_F(RenderTest, InvertedCullingDrawsMirroredTriangles) {
    engine::Material material(TestShaders().Find("Test/CullBack"));
    engine::DrawList list;
    auto mirrored = Quad(material, {0, 1, 0, 1});
    mirrored.world = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));  // winding turns clockwise
    list.Add(mirrored);
    // The mirrored quad now shows its back and is culled, leaving the black clear colour.
    EXPECT_TRUE(Near(Draw(list).At(8, 8), {0, 0, 0, 255}));
    Gfx().SetInvertCulling(true);
    EXPECT_TRUE(Near(Draw(list).At(8, 8), {0, 255, 0, 255}));
    // The switch belongs to the shared device and would otherwise turn culling round for later
    // tests.
    Gfx().SetInvertCulling(false);
}

TEST_F(RenderTest, ViewportRectLimitsDrawingAndClearing) {
    // Blue marks the pixels that neither the camera's clear nor its quad may touch.
    Gfx().Clear(mTarget.get(), engine::ClearFlags::ColorOnly, {0, 0, 1, 1});
    engine::DrawList list;
    list.Add(Quad(*mSprite, {1, 0, 0, 1}, {0.0f, -1.0f, 1.0f, 2.0f}));  // the right half of the view
    auto camera = Camera(mTarget.get(), {0, 1, 0, 1});
    // The viewport is columns 8 to 15. The quad fills the right half of the view, so it lands on
    // columns 12 to 15 and leaves 8 to 11 in the green clear colour.
    camera.viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the target
    Gfx().Render(list, camera);
    const engine::Image pixels = Gfx().ReadPixels(mTarget.get());
    EXPECT_TRUE(Near(pixels.At(3, 8), {0, 0, 255, 255}));   // outside: untouched
    EXPECT_TRUE(Near(pixels.At(9, 8), {0, 255, 0, 255}));   // cleared, left of the quad
    EXPECT_TRUE(Near(pixels.At(14, 8), {255, 0, 0, 255}));  // the quad
}

TEST_F(RenderTest, ShadersSeeTheViewportInPixels) {
    engine::Material material(TestShaders().Find("Test/ViewportUv"));
    engine::DrawList list;
    list.Add(Quad(material, {1, 1, 1, 1}));
    auto camera = Camera(mTarget.get(), {0, 0, 0, 1});
    camera.viewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    Gfx().Render(list, camera);
    // Pixel (12, 4) has its centre at (12.5, 4.5): (4.5 / 8, 4.5 / 16) into the right half.
    EXPECT_TRUE(Near(Gfx().ReadPixels(mTarget.get()).At(12, 4), {143, 72, 0, 255}));
    // The blit covers the whole target, so the camera's half-width viewport must not linger: x is
    // now 12.5 / 16 = 0.78, which is 199, while y stays the same.
    Gfx().Blit(nullptr, mTarget.get(), material, 0);
    EXPECT_TRUE(Near(Gfx().ReadPixels(mTarget.get()).At(12, 4), {199, 72, 0, 255}));
}

TEST_F(RenderTest, CameraMatricesPlaceWorldSpaceSprites) {
    // An orthographic camera 8 units tall at (10, 0, -10) looking along +z; a 2 x 2 sprite at (12, 2).
    auto camera = Camera(mTarget.get(), {0, 0, 0, 1});
    // Half the height is 4 and the aspect is 1, so 8 units span 16 pixels, two per unit. World x =
    // 11 falls on (11 - 6) * 2 = 10 and x = 13 on 14, the sprite's far edge.
    camera.projection = engine::OrthographicProjection(4.0f, 1.0f, 0.1f, 100.0f);
    camera.view = engine::ViewFromCameraTransform(glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, -10)));
    engine::DrawList list;
    auto quad = Quad(*mSprite, {1, 1, 0, 1}, {-1, -1, 2, 2});
    quad.world = glm::translate(glm::mat4(1.0f), glm::vec3(12, 2, 0));
    list.Add(quad);
    Gfx().Render(list, camera);
    const engine::Image pixels = Gfx().ReadPixels(mTarget.get());
    // x 11..13 of 6..14 and y 1..3 of -4..4 are pixels 10..14 and 10..14.
    EXPECT_TRUE(Near(pixels.At(12, 12), {255, 255, 0, 255}));
    // Column 9, and row 9 below, lie just outside the sprite's near edges, so a shift of one pixel
    // towards them would show.
    EXPECT_TRUE(Near(pixels.At(9, 12), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.At(12, 9), {0, 0, 0, 255}));
}

TEST_F(RenderTest, MeshesAreTransformedTintedAndBatchedWithQuads) {
    engine::Mesh triangle;
    triangle.positions = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    // White vertex colours, so the tint of the draw comes through unchanged as green.
    triangle.colors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    triangle.indices = {0, 1, 2};
    engine::DrawList list;
    engine::MeshDraw mesh;
    mesh.mesh = &triangle;
    mesh.color = {0, 1, 0, 1};
    mesh.settings.material = mSprite.get();
    // The quad has x and y of at least 0 and the triangle has x + y of at most 0. They meet only
    // at the origin, so neither hides the other.
    list.Add(Quad(*mSprite, {0, 0, 1, 1}, {0.0f, 0.0f, 1.0f, 1.0f}));  // upper right quarter
    list.Add(mesh);
    const engine::Image pixels = Draw(list);
    // Mesh and quad share the material and have no texture or block, so they fit into one batch.
    EXPECT_EQ(Gfx().Stats().drawCalls, 1);
    EXPECT_TRUE(Near(pixels.At(2, 2), {0, 255, 0, 255}));    // inside the triangle
    EXPECT_TRUE(Near(pixels.At(13, 13), {0, 0, 255, 255}));  // the quad
    // The centre of pixel 10 is 10.5 / 8 - 1 = 0.31 on both axes; the sum of 0.62 is above 0,
    // outside the triangle.
    EXPECT_TRUE(Near(pixels.At(10, 10), {0, 0, 255, 255}));  // quad, above the diagonal
}

TEST_F(RenderTest, BadItemsAreDroppedWithOneLinePerList) {
    engine::Mesh broken;
    broken.positions = {{0, 0, 0}, {1, 0, 0}};
    // With two positions the valid indices are 0 and 1, so index 2 spoils the whole mesh.
    broken.indices = {0, 1, 2};
    engine::DrawList list;
    engine::MeshDraw mesh;
    mesh.mesh = &broken;
    mesh.settings.material = mSprite.get();
    list.Add(mesh);
    engine::QuadDraw noMaterial;
    list.Add(noMaterial);
    auto badLayer = Quad(*mSprite, {1, 1, 1, 1});
    // Layers run from 0 to 31, one for each bit of a camera's culling mask.
    badLayer.settings.layer = 32;
    list.Add(badLayer);
    // Bad items are refused by Add itself and never reach a render.
    EXPECT_TRUE(list.IsEmpty());
    // Three items are dropped for three different reasons, yet one line is logged; the reason
    // counted below is that of the mesh, the first to go.
    EXPECT_EQ(CountLines("draw item dropped"), 1);
    EXPECT_EQ(CountLines("index out of range"), 1);
}

}  // namespace
