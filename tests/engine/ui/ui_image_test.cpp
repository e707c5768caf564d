// Image geometry: simple, preserve aspect, sliced, filled (horizontal, vertical, radial) and native
// size, checked on the mesh the image builds.

#include "engine/ui/ui_image.h"

#include <cmath>

#include "ui_test_support.h"

namespace {

using engine::FillMethod;
using engine::ImageType;
using engine::UIImage;
using ui_testing::Near;

// Builds images of known size and checks the triangles they produce, without drawing anything.
// SpriteOf() gives sprites that carry sizes but no texture, and the static helpers reduce a mesh
// to something comparable: Area() to a total, Covers() to a point test, Bounds() to the extents of
// positions and texture coordinates. Tests change a setting and call mesh() again, so they also
// rely on the image rebuilding its mesh after a change.
class UIImageTest : public ui_testing::UITest {
protected:
    // A 200 x 100 image (pivot at the centre: its rect is (-100, -50)..(100, 50)).
    UIImage* MakeImage(glm::vec2 size = {200, 100}) {
        engine::GameObject* canvas = MakeCanvas();
        return Make("image", canvas, size)->AddComponent<UIImage>();
    }
    // A sprite without a texture (no device here): its size and scale are all the geometry needs.
    static std::shared_ptr<engine::Sprite> SpriteOf(int width, int height, float pixelsPerUnit = 100.0f) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->textureSize = {width, height};
        sprite->rect = {0, 0, width, height};
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
    // Total area of the mesh's triangles.
    static float Area(const engine::UIMesh& mesh) {
        // Absolute areas are summed, so winding does not matter and overlapping triangles count
        // twice. The sliced test relies on this to detect overlaps.
        float area = 0.0f;
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
            const glm::vec2 a(v[i[t]].position), b(v[i[t + 1]].position), c(v[i[t + 2]].position);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    // True when the point lies in at least one triangle, in either winding.
    static bool Covers(const engine::UIMesh& mesh, glm::vec2 p) {
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
            const glm::vec2 a(v[i[t]].position), b(v[i[t + 1]].position), c(v[i[t + 2]].position);
            // Each value is a cross product telling on which side of one edge the point lies.
            // Mixed signs mean outside; a zero counts as neither sign, so a point on an edge is
            // covered.
            const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
            const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
            const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
            const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
            const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(negative && positive)) {
                return true;
            }
        }
        return false;
    }
    // The bounding box of the mesh and of its texture coordinates.
    static std::pair<engine::Rect, engine::Rect> Bounds(const engine::UIMesh& mesh) {
        // The starting values are inverted so that the first vertex replaces them. The mesh must
        // have vertices, which is why the empty fill below is tested with IsEmpty().
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (const engine::UIVertex& v : mesh.Vertices()) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
            uvLo = glm::min(uvLo, v.uv);
            uvHi = glm::max(uvHi, v.uv);
        }
        return {engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y),
                engine::Rect::MinMax(uvLo.x, uvLo.y, uvHi.x, uvHi.y)};
    }
};

TEST_F(UIImageTest, LinearFillsCropTheRectAndTheTexture) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        engine::Rect rect;
        engine::Rect uv;
    };
    // Origin 0 is left or bottom and 1 is right or top. Example: a tenth from the top is 10 of 100
    // units, so y starts at 40, and the texture is cropped to match from v = 0.9 instead of being
    // squeezed.
    const Case cases[] = {
        {"from the left", FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}, {0, 0, 0.25f, 1}},
        {"from the right", FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {"from the bottom", FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}, {0, 0, 1, 0.5f}},
        {"from the top", FillMethod::Vertical, 1, 0.1f, {-100, 40, 200, 10}, {0, 0.9f, 1, 0.1f}},
        {"full", FillMethod::Horizontal, 0, 1.0f, {-100, -50, 200, 100}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIImage* image = MakeImage();
        image->SetType(ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const auto [rect, uv] = Bounds(image->mesh());
        // Corners are compared with a tolerance because amounts such as 0.1 have no exact float
        // value.
        EXPECT_TRUE(Near(rect.min(), c.rect.min())) << "rect";
        EXPECT_TRUE(Near(rect.max(), c.rect.max())) << "rect";
        EXPECT_TRUE(Near(uv.min(), c.uv.min())) << "uv";
        EXPECT_TRUE(Near(uv.max(), c.uv.max())) << "uv";
    }
    // A zero amount must give no geometry at all, not a flat quad.
    UIImage* image = MakeImage();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(image->mesh().IsEmpty());
    image->SetFillAmount(-3.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f) << "clamped";
}

TEST_F(UIImageTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    UIImage* image = MakeImage({100, 100});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    // Eighths of a turn cover eighths of the square exactly.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f, 1.0f}) {
        SCOPED_TRACE(amount);
        image->SetFillAmount(amount);
        // An eighth of a turn from the middle of a side reaches a corner, cutting a right triangle
        // with legs of 50: 1250 of 10000 units. Amounts between eighths would not be proportional
        // to the area.
        EXPECT_NEAR(Area(image->mesh()), amount * 10000.0f, 0.5f);
    }
    // A quarter from the bottom, clockwise (y up): bottom, then towards the left.
    image->SetFillAmount(0.25f);
    image->SetFillOrigin(static_cast<int>(engine::Origin360::Bottom));
    image->SetFillClockwise(true);
    // The probes are mirror images across the vertical axis, so swapping the direction must swap
    // both answers.
    EXPECT_TRUE(Covers(image->mesh(), {-30, -30}));
    EXPECT_FALSE(Covers(image->mesh(), {30, -30}));
    image->SetFillClockwise(false);
    EXPECT_TRUE(Covers(image->mesh(), {30, -30}));
    EXPECT_FALSE(Covers(image->mesh(), {-30, -30}));
    // From the top, a tenth of a turn counter-clockwise lies just left of the top.
    image->SetFillOrigin(static_cast<int>(engine::Origin360::Top));
    image->SetFillAmount(0.1f);
    // A tenth of a turn is 36 degrees. (-10, 45) lies about 13 degrees left of the top and is
    // covered, (-45, 10) lies about 77 degrees round and is not.
    EXPECT_TRUE(Covers(image->mesh(), {-10, 45}));
    EXPECT_FALSE(Covers(image->mesh(), {10, 45}));
    EXPECT_FALSE(Covers(image->mesh(), {-45, 10}));
}

TEST_F(UIImageTest, SlicedKeepsBordersAndShrinksThemWhenTooLarge) {
    UIImage* image = MakeImage({200, 100});
    auto sliced = SpriteOf(64, 64);
    // Read against the cuts expected below, the order is left, bottom, right, top.
    sliced->border = {10, 20, 30, 40};
    image->SetSprite(sliced);
    image->SetType(ImageType::Sliced);
    const engine::UIMesh& mesh = image->mesh();
    // Nine slices with four vertices each; neighbouring slices do not share vertices.
    EXPECT_EQ(mesh.Vertices().size(), 9u * 4u);
    std::vector<float> xs, ys;
    for (const engine::UIVertex& v : mesh.Vertices()) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    // The outer edges and the two cuts: -100 + 10 = -90 and 100 - 30 = 70. Vertically the cuts are
    // -50 + 20 = -30 and 50 - 40 = 10.
    for (float x : {-100.0f, -90.0f, 70.0f, 100.0f}) {
        EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << x;
    }
    for (float y : {-50.0f, -30.0f, 10.0f, 50.0f}) {
        EXPECT_NE(std::find(ys.begin(), ys.end(), y), ys.end()) << y;
    }
    image->SetFillCenter(false);
    EXPECT_EQ(image->mesh().Vertices().size(), 8u * 4u);
    // The minimum size is the sum of opposite borders, 10 + 30 and 20 + 40, so that the slices are
    // not squashed.
    EXPECT_FLOAT_EQ(image->minWidth(), 40.0f);
    EXPECT_FLOAT_EQ(image->minHeight(), 60.0f);

    // 40 units of height for 60 of borders: both shrink to two thirds and meet in the middle.
    RT(image->gameObject())->SetSizeDelta({200, 40});
    // The centre is switched back on so that the area can add up to the full rect. The borders
    // become about 13.3 and 26.7, which together fill the 40 units.
    image->SetFillCenter(true);
    const auto [rect, uv] = Bounds(image->mesh());
    EXPECT_FLOAT_EQ(rect.height, 40.0f);
    // The bounds alone would not reveal borders that cross each other; the doubled area would.
    EXPECT_NEAR(Area(image->mesh()), 200.0f * 40.0f, 0.01f) << "no overlapping slices";
}

TEST_F(UIImageTest, PreserveAspectFitsInsideThePivotedRect) {
    UIImage* image = MakeImage({100, 100});
    image->SetSprite(SpriteOf(200, 100));
    image->SetPreserveAspect(true);
    auto [rect, uv] = Bounds(image->mesh());
    // The 2:1 sprite is limited by the width, giving 100 x 50. The 50 spare units of height are
    // shared out by the pivot: half below the image here, none once the pivot is at the bottom.
    EXPECT_EQ(rect, (engine::Rect{-50, -25, 100, 50}));
    RT(image->gameObject())->SetPivot({0, 0});
    std::tie(rect, uv) = Bounds(image->mesh());
    EXPECT_EQ(rect, (engine::Rect{0, 0, 100, 50})) << "placed at the pivot's side";
}

TEST_F(UIImageTest, NativeSizeFollowsSpritePixelsPerUnit) {
    UIImage* image = MakeImage({10, 10});
    image->SetNativeSize();
    // The call leaves the rect's size as it was when there is no sprite to take it from.
    EXPECT_EQ(RT(image->gameObject())->rect().size(), glm::vec2(10, 10)) << "nothing without a sprite";
    image->SetSprite(SpriteOf(64, 32));
    image->SetNativeSize();
    EXPECT_EQ(RT(image->gameObject())->rect().size(), glm::vec2(64, 32));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    image->SetSprite(SpriteOf(64, 32, 200.0f));
    image->SetNativeSize();
    // At 100 pixels per unit one pixel is one canvas unit; 200 halves that, so 64 x 32 becomes 32
    // x 16.
    EXPECT_EQ(RT(image->gameObject())->rect().size(), glm::vec2(32, 16));
}

}  // namespace
