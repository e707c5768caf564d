// Layout groups, content size fitters and layout elements: placement arithmetic as tables, and when
// the layout runs.

#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using ui_testing::Near;

class LayoutTest : public ui_testing::UITest {
protected:
    // The child's left and right edges (x) and bottom and top (y) in its parent's space.
    static engine::Rect InParent(engine::GameObject* go) {
        // rect() is measured from the pivot and localPosition() places the pivot in the parent, so
        // their sum gives the edges. A child 100 wide with a centred pivot has rect x = -50; at
        // local x = 60 its left edge is at 10.
        const engine::RectTransform* rt = RT(go);
        const engine::Rect r = rt->rect();
        return {r.x + rt->localPosition().x, r.y + rt->localPosition().y, r.width, r.height};
    }
    // A group whose left edge is at x = 0 and top at y = 0 of its parent space, for readable numbers.
    engine::GameObject* Group(glm::vec2 size) {
        engine::GameObject* canvas = MakeCanvas();
        engine::GameObject* group = Make("group", canvas, size);
        // Local coordinates start at the pivot, so with the pivot in the top left corner children
        // lie at positive x and negative y, and a child touching the top edge has yMax() = 0.
        RT(group)->SetPivot({0, 1});
        return group;
    }
};

TEST_F(LayoutTest, RowOfFixedWidthsWithPaddingSpacingAndFitter) {
    engine::GameObject* group = Group({50, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    // The left padding is 10 and the right 20. They differ so that swapping the two would show in
    // the position of "a".
    layout->SetPadding({10, 20, 0, 0});
    layout->SetSpacing(5);
    // With control and force expand both off, the children keep the sizes given to Make and the
    // group only positions them.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // The fitter replaces the starting width of 50 with what the row needs.
    group->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine::GameObject* a = Make("a", group, {100, 40});
    engine::GameObject* hidden = Make("hidden", group, {500, 40});
    hidden->SetActive(false);
    engine::GameObject* b = Make("b", group, {120, 40});
    engine::GameObject* c = Make("c", group, {100, 40});
    Step();
    // Left edges: 10 for a, 10 + 100 + 5 = 115 for b, 115 + 120 + 5 = 240 for c. The width is 240
    // + 100 + 20 = 360. The inactive child takes neither width nor spacing.
    EXPECT_FLOAT_EQ(InParent(a).x, 10);
    EXPECT_FLOAT_EQ(InParent(b).x, 115);
    EXPECT_FLOAT_EQ(InParent(c).x, 240);
    EXPECT_FLOAT_EQ(RT(group)->rect().width, 360);
    EXPECT_FLOAT_EQ(InParent(a).yMax(), 0) << "pinned to the top edge";

    // Activation alone must trigger a new layout. The child adds 500 and one spacing of 5: b moves
    // from 115 to 620 and the group grows from 360 to 865.
    hidden->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(InParent(b).x, 620) << "an activated child takes its place";
    EXPECT_FLOAT_EQ(RT(group)->rect().width, 865);
    // "a" grows from 100 to 200, so the next child starts at 10 + 200 + 5 = 215.
    RT(a)->SetSizeDelta({200, 40});
    Step();
    EXPECT_FLOAT_EQ(InParent(hidden).x, 215) << "a resized child moves its followers";
}

TEST_F(LayoutTest, ControlledSizesShrinkGrowAndAlign) {
    struct Case {
        const char* what;
        float groupWidth;
        bool forceExpand;
        engine::TextAnchor alignment;
        glm::vec2 first;   // x and width of the first child
        glm::vec2 second;  // of the second
    };
    // Children: min 50, preferred 100; the second one is flexible (weight 1).
    const Case cases[] = {
        {"room to spare goes to the flexible child",
         400,
         false,
         engine::TextAnchor::UpperLeft,
         {0, 100},
         {100, 300}},
        {"force expand shares the surplus", 400, true, engine::TextAnchor::UpperLeft, {0, 200}, {200, 200}},
        {"too narrow: between min and preferred",
         150,
         false,
         engine::TextAnchor::UpperLeft,
         {0, 75},
         {75, 75}},
        {"narrower than the minimums", 80, false, engine::TextAnchor::UpperLeft, {0, 50}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own canvas and group, so nothing set for one case reaches the next.
        engine::GameObject* group = Group({c.groupWidth, 100});
        auto* layout = group->AddComponent<HorizontalLayoutGroup>();
        // Width control stays at its default, which is on: the widths come from the layout
        // elements and not from the size given to Make.
        layout->SetChildForceExpandWidth(c.forceExpand);
        layout->SetChildAlignment(c.alignment);
        engine::GameObject* children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = Make(i == 0 ? "first" : "second", group);
            auto* element = children[i]->AddComponent<LayoutElement>();
            element->SetMinWidth(50);
            element->SetPreferredWidth(100);
            element->SetFlexibleWidth(i == 1 ? 1.0f : 0.0f);
        }
        Step();
        // Position and width are paired in one vector so that a single tolerant comparison covers
        // both.
        EXPECT_TRUE(Near({InParent(children[0]).x, InParent(children[0]).width}, c.first));
        EXPECT_TRUE(Near({InParent(children[1]).x, InParent(children[1]).width}, c.second));
        EXPECT_FLOAT_EQ(InParent(children[0]).height, 100) << "force expand height fills the group";
    }
}

TEST_F(LayoutTest, ChildAlignmentPlacesARowWithoutFlexibleChildren) {
    engine::GameObject* group = Group({400, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The width of 10 gives way to the preferred 100, while the heights of 20 and 40 stay, as
    // height control is off. Different heights show that the children are centred and not aligned
    // by an edge.
    engine::GameObject* a = Make("a", group, {10, 20});
    a->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    engine::GameObject* b = Make("b", group, {10, 40});
    b->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    Step();
    // The children take 200 of 400, so half of the remaining 200 goes in front of the row: a
    // starts at 100 and b at 200.
    EXPECT_FLOAT_EQ(InParent(a).x, 100);
    EXPECT_FLOAT_EQ(InParent(b).x, 200);
    EXPECT_FLOAT_EQ(InParent(a).center().y, -50) << "centred across the row";
    EXPECT_FLOAT_EQ(InParent(b).center().y, -50);
    // Reversing swaps the order within the row but leaves the row where it was, so b now starts at
    // 100.
    layout->SetReverseArrangement(true);
    Step();
    EXPECT_FLOAT_EQ(InParent(b).x, 100);
}

TEST_F(LayoutTest, ColumnOfWrappedTextsFitsItsContent) {
    // Line heights come from a real font, so the expectations below compare the two texts with
    // each other instead of using fixed numbers.
    if (!ui().defaultFont()) {
        GTEST_SKIP() << "the fonts of scripts/setup are not installed";
    }
    engine::GameObject* group = Group({300, 10});
    auto* layout = group->AddComponent<engine::VerticalLayoutGroup>();
    // Force expand is off for heights so that each text keeps the height it asks for.
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(10);
    group->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* shortText = Make("short", group)->AddComponent<engine::Text>();
    shortText->SetText("One line");
    auto* longText = Make("long", group)->AddComponent<engine::Text>();
    longText->SetText("This text is long enough to wrap over several lines in a narrow column");
    // Widths have to be settled before heights: how many lines the long text needs depends on the
    // 300 units it is given.
    Step();
    const float shortHeight = InParent(shortText->gameObject()).height;
    const float longHeight = InParent(longText->gameObject()).height;
    EXPECT_FLOAT_EQ(InParent(shortText->gameObject()).width, 300) << "widths fill the column";
    EXPECT_GT(longHeight, 2.5f * shortHeight) << "the height follows the wrapped width";
    EXPECT_NEAR(RT(group)->rect().height, shortHeight + 10 + longHeight, 0.01f);
    // The top of the second text lies below the first by its height plus the spacing; y is
    // negative downwards.
    EXPECT_NEAR(InParent(longText->gameObject()).yMax(), -(shortHeight + 10), 0.01f);

    // Both texts now take one line, so the column shrinks to two line heights and the spacing.
    longText->SetText("Short now");
    Step();
    EXPECT_NEAR(RT(group)->rect().height, 2 * shortHeight + 10, 0.01f) << "a new string re-lays the column";
}

TEST_F(LayoutTest, GridFillsCellsFromTheStartCorner) {
    struct Case {
        const char* what;
        engine::GridLayoutGroup::Corner corner;
        engine::GridLayoutGroup::Axis axis;
        glm::vec2 fifth;  // top-left of the fifth child, in group space (y down from the top)
        glm::vec2 second;
    };
    // Cells repeat every 110 across and 60 down. With two columns the fifth child is the first of
    // the third row, at y = 2 x 60 = 120. From the right corner the columns swap within the two in
    // use, so it starts at x = 110, although the group is 330 wide. With two rows it opens the
    // third column, at x = 220.
    const Case cases[] = {
        {"rows from the top left",
         engine::GridLayoutGroup::Corner::UpperLeft,
         engine::GridLayoutGroup::Axis::Horizontal,
         {0, 120},
         {110, 0}},
        {"rows from the top right",
         engine::GridLayoutGroup::Corner::UpperRight,
         engine::GridLayoutGroup::Axis::Horizontal,
         {110, 120},
         {0, 0}},
        {"columns from the top left",
         engine::GridLayoutGroup::Corner::UpperLeft,
         engine::GridLayoutGroup::Axis::Vertical,
         {220, 0},
         {0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* group = Group({330, 500});
        auto* grid = group->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        // The fixed count applies to the start axis: two columns when filling by rows, two rows
        // when filling by columns.
        grid->SetConstraint(c.axis == engine::GridLayoutGroup::Axis::Horizontal
                                ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                : engine::GridLayoutGroup::Constraint::FixedRowCount);
        grid->SetConstraintCount(2);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        std::vector<engine::GameObject*> items;
        for (int i = 0; i < 5; ++i) {
            // The items' own size differs from the cell so that the size check proves the grid has
            // set it.
            items.push_back(Make("item", group, {10, 10}));
        }
        Step();
        // The y is negated because the table counts downwards from the top edge.
        EXPECT_TRUE(Near({InParent(items[4]).x, -InParent(items[4]).yMax()}, c.fifth));
        EXPECT_TRUE(Near({InParent(items[1]).x, -InParent(items[1]).yMax()}, c.second));
        EXPECT_EQ(InParent(items[0]).size(), glm::vec2(100, 50));
        // Three rows need 3 x 50 + 2 x 10 = 170, two rows 2 x 50 + 10 = 110.
        EXPECT_FLOAT_EQ(grid->preferredHeight(),
                        c.axis == engine::GridLayoutGroup::Axis::Horizontal ? 170 : 110);
    }
}

TEST_F(LayoutTest, LayoutRunsOnlyAfterAChange) {
    // Sits on the group itself and counts how often its layout runs. One axis is enough for the
    // count, so the vertical call does nothing.
    struct Counter : engine::Component, engine::ILayoutSelfController {
        int horizontal = 0;
        void SetLayoutHorizontal() override { ++horizontal; }
        void SetLayoutVertical() override {}
    };
    engine::GameObject* group = Group({400, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    auto* counter = group->AddComponent<Counter>();
    engine::GameObject* child = Make("child", group);
    // All the setup changes are gathered into one pass in the first frame; the other two frames
    // change nothing and must not add to the count.
    Step(3);
    EXPECT_EQ(counter->horizontal, 1);
    layout->SetSpacing(4);
    Step(2);
    EXPECT_EQ(counter->horizontal, 2);
    // Adding the element and setting its flag happen in the same frame, so they cost one pass
    // together.
    child->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Step();
    EXPECT_EQ(counter->horizontal, 3);
    // A group left marked as dirty would be laid out again in the next frame.
    EXPECT_FALSE(ui().layout().hasDirty());
}

}  // namespace
