// RectTransform arithmetic: anchors, pivot, anchored position and size delta against the parent's
// rect, and how they follow parent resizes, re-parenting and copies.

#include "engine/ui/rect_transform.h"

#include "engine/core/scene.h"
#include "ui_test_support.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using ui_testing::Near;

// Checks rect transform arithmetic by building small object trees and comparing the results with
// figures worked out by hand. Parent() supplies the 400 x 200 object that several tests hang a
// child under, and InParent() turns the child's pivot-relative rect into the parent's space, where
// edges can be compared directly. Expectations follow one rule: size is the anchor span plus the
// size delta, and the anchored position is the pivot's offset from the anchor reference point.
// Objects live in the fixture's runtime, so each test starts from an empty scene of its own.
class RectTransformTest : public ui_testing::UITest {
protected:
    // A 400 x 200 parent with its pivot at the centre: its rect is (-200, -100)..(200, 100).
    engine::GameObject* Parent() { return Make("parent", nullptr, {400, 200}); }

    // The child's rect in the parent's space (local position + rect).
    static Rect InParent(const RectTransform& rt) {
        // rect() is measured from the object's own pivot, so adding the local position gives
        // parent space. Scale and rotation are ignored, which holds for callers that leave both at
        // their defaults.
        const Rect r = rt.rect();
        return {r.x + rt.localPosition().x, r.y + rt.localPosition().y, r.width, r.height};
    }
};

// One row of inputs with the child's rect before and after the parent grows. Expected rects are in
// parent space, so their x and y already include the pivot.
struct AnchorCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedInParent;     // with the 400 x 200 parent
    Rect expectedAfterResize;  // after the parent becomes 600 x 300
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeTable) {
    // Example, "stretch off-centre pivot": the anchors span x -100..100 and y -100..100, so a zero
    // size delta gives 200 x 200. Pivot (0, 1) puts the reference point at the span's upper-left
    // (-100, 100), and the rect hangs down from there to y -100. At 600 x 300 the span becomes
    // -150..150 on both axes.
    const AnchorCase cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {-50, -25, 100, 50}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {-190, -80, 100, 50},
         {-290, -130, 100, 50}},
        {"upper-right corner, pivot at the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 50},
         {145, 45, 50, 50},
         {245, 95, 50, 50}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {-290, -145, 580, 290}},
        {"horizontal stretch, left pivot",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {10, 0},
         {0, 40},
         {-190, -20, 400, 40},
         {-290, -20, 600, 40}},
        {"stretch off-centre pivot",
         {0.25f, 0},
         {0.75f, 1},
         {0, 1},
         {0, 0},
         {0, 0},
         {-100, -100, 200, 200},
         {-150, -150, 300, 300}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pair for each row keeps the anchors, pivot and size of the previous row from
        // leaking into this one.
        engine::GameObject* parent = Parent();
        engine::GameObject* child = Make("child", parent);
        RectTransform* rt = RT(child);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(InParent(*rt), c.expectedInParent);
        EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchoredPosition));

        // Only the parent is touched here, so a changed child rect proves that the resize reaches
        // it without a further call on the child.
        RT(parent)->SetSizeDelta({600, 300});
        EXPECT_EQ(InParent(*rt), c.expectedAfterResize);
        EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchoredPosition)) << "resizing the parent keeps it";
        EXPECT_TRUE(Near(rt->sizeDelta(), c.sizeDelta));
    }
}

// The anchored position is the value that is kept; the local position is derived from it again
// whenever the reference point moves.
TEST_F(RectTransformTest, ChangingAnchorsPivotOrSizeKeepsTheAnchoredPosition) {
    engine::GameObject* parent = Parent();
    RectTransform* rt = RT(Make("child", parent, {100, 50}, {30, 40}));
    // The reference point moves from the parent's centre to its lower-left corner (-200, -100), so
    // the kept (30, 40) now means local (-170, -60).
    rt->SetAnchors({0, 0}, {0, 0});
    EXPECT_TRUE(Near(rt->anchoredPosition(), {30, 40}));
    EXPECT_TRUE(Near(glm::vec2(rt->localPosition()), {-170, -60}));
    rt->SetPivot({0, 0});
    EXPECT_TRUE(Near(rt->anchoredPosition(), {30, 40}));
    // With the pivot in the lower-left corner the rect starts at (0, 0); its size is unaffected.
    EXPECT_EQ(rt->rect(), (Rect{0, 0, 100, 50}));
    // Moving through the transform moves the anchored position too.
    rt->SetLocalPosition({-100, -100, 0});
    // The derivation also runs backwards: (-100, -100) minus the corner (-200, -100) is (100, 0).
    EXPECT_TRUE(Near(rt->anchoredPosition(), {100, 0}));
}

TEST_F(RectTransformTest, EdgeInsetsSizesAndOffsets) {
    engine::GameObject* parent = Parent();
    RectTransform* rt = RT(Make("child", parent));

    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 10, 80);
    // Each call settles one axis, so Left and Top combine. x starts at -200 + 10 = -190; the top
    // edge is 100 - 5 = 95, and 30 of height puts the bottom at 65.
    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 5, 30);
    EXPECT_EQ(InParent(*rt), (Rect{-190, 65, 80, 30}));
    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 20, 60);
    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Bottom, 0, 10);
    // The same axes are now set from the opposite edges, replacing the earlier values: the right
    // edge is 200 - 20 = 180, so x is 120, and the bottom sits on -100.
    EXPECT_EQ(InParent(*rt), (Rect{120, -100, 60, 10}));

    rt->SetAnchors({0, 0}, {1, 1});
    // Offsets run from the lower-left and upper-right anchors to the matching rect corners, so an
    // inset from the upper right is negative: 200 - 30 = 170 and 100 - 40 = 60.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(InParent(*rt), Rect::MinMax(-190, -80, 170, 60));
    EXPECT_TRUE(Near(rt->offsetMin(), {10, 20}));
    EXPECT_TRUE(Near(rt->offsetMax(), {-30, -40}));

    // The anchors still span the 400 wide parent, so a width of 300 has to come from a size delta
    // of -100 and not from moving the anchors.
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    EXPECT_TRUE(Near(rt->anchorMin(), {0, 0})) << "anchors are kept";

    rt->Stretch();
    EXPECT_EQ(InParent(*rt), (Rect{-200, -100, 400, 200}));
}

// Corners run lower-left, upper-left, upper-right, lower-right. With the pivot at the corner and
// scale 2, the 100 x 50 rect covers 200 x 100 from (540, 960).
TEST_F(RectTransformTest, WorldCornersFollowPositionRotationAndScale) {
    engine::GameObject* parent = Parent();
    RT(parent)->SetPosition({540, 960, 0});
    RectTransform* rt = RT(Make("child", parent, {100, 50}));
    rt->SetPivot({0, 0});
    rt->SetLocalScale({2, 2, 1});
    auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {540, 960}));
    EXPECT_TRUE(Near(glm::vec2(corners[1]), {540, 1060}));
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {740, 1060}));
    EXPECT_TRUE(Near(glm::vec2(corners[3]), {740, 960}));

    rt->SetLocalEulerAngles({0, 0, 90});
    corners = rt->GetWorldCorners();
    // A quarter turn takes the far corner's offset (200, 100) to (-100, 200), hence (440, 1160).
    // The tolerance is wider because the rotation adds rounding to coordinates of this size.
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {440, 1160}, 1e-2f));
    // And back: a world point to local.
    EXPECT_TRUE(Near(glm::vec2(rt->InverseTransformPoint(corners[2])), {100, 50}, 1e-2f));
}

TEST_F(RectTransformTest, ReparentingKeepsLocalOrWorldPositionAndAdoptsTheNewParentRect) {
    engine::GameObject* small = Make("small", nullptr, {100, 100});
    engine::GameObject* large = Make("large", nullptr, {800, 400});
    RT(large)->SetPosition({1000, 0, 0});
    engine::GameObject* child = Make("child", small, {10, 10});
    RectTransform* rt = RT(child);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-10, -10});
    EXPECT_FLOAT_EQ(rt->rect().width, 90);

    // False keeps the local values: the size delta of -10 is applied to the new 800 wide parent,
    // giving 790.
    rt->SetParent(large->transform(), false);
    EXPECT_FLOAT_EQ(rt->rect().width, 790) << "stretched anchors follow the new parent";
    EXPECT_TRUE(Near(glm::vec2(rt->localPosition()), {0, 0}));

    // True keeps the world position instead, so the child stays at x 1000, but its width is still
    // taken from the new parent: 100 - 10 = 90.
    rt->SetParent(small->transform(), true);
    EXPECT_TRUE(Near(glm::vec2(rt->position()), {1000, 0})) << "the world position is kept";
    EXPECT_FLOAT_EQ(rt->rect().width, 90);
}

TEST_F(RectTransformTest, CopiesUnderAnotherParentKeepTheirAnchoredPosition) {
    engine::GameObject* a = Make("a", nullptr, {100, 100});
    engine::GameObject* b = Make("b", nullptr, {300, 300});
    RectTransform* rt = RT(Make("item", a, {20, 20}));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({15, 25});
    engine::GameObject* copy = runtime().scene().Instantiate(*rt->gameObject(), b->transform());
    RectTransform* copyRect = RT(copy);
    EXPECT_TRUE(Near(copyRect->anchoredPosition(), {15, 25}));
    // The copy is anchored to b's lower-left corner (-150, -150), and adding (15, 25) gives (-135,
    // -125). Copying the local position from a would give a different result.
    EXPECT_TRUE(Near(glm::vec2(copyRect->localPosition()), {-135, -125}));
}

TEST_F(RectTransformTest, AddedLateItTakesTheParentRectAndKeepsTheLocalPosition) {
    engine::GameObject* parent = Parent();
    engine::GameObject* plain = runtime().scene().CreateGameObject("plain", parent->transform());
    plain->transform()->SetLocalPosition({12, 34, 0});
    auto* rt = plain->AddComponent<RectTransform>();
    EXPECT_EQ(rt->parentRect(), (Rect{-200, -100, 400, 200}));
    EXPECT_TRUE(Near(glm::vec2(rt->localPosition()), {12, 34}));
    // The two positions agree because the parent's centre is its origin and the new component's
    // anchors sit there.
    EXPECT_TRUE(Near(rt->anchoredPosition(), {12, 34}));
}

TEST_F(RectTransformTest, ListenersHearSizeChangesButNotMoves) {
    struct Listener : engine::Component, engine::RectTransformListener {
        int calls = 0;
        void OnRectTransformDimensionsChange() override { ++calls; }
    };
    engine::GameObject* parent = Parent();
    engine::GameObject* child = Make("child", parent);
    RT(child)->SetAnchors({0, 0}, {1, 1});
    // Added after the anchors are set, so that change cannot be counted.
    auto* listener = child->AddComponent<Listener>();
    RT(child)->SetAnchoredPosition({5, 5});
    EXPECT_EQ(listener->calls, 0);
    // The call counts are exact: one resize must produce one notification, even when it comes from
    // the parent.
    RT(parent)->SetSizeDelta({500, 200});
    EXPECT_EQ(listener->calls, 1) << "the stretched child resized with its parent";
    RT(child)->SetSizeDelta({-10, 0});
    EXPECT_EQ(listener->calls, 2);
}

}  // namespace
