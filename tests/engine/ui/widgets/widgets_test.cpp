// Buttons, sliders and scroll views driven by touches through the event system.

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Button;
using engine::ScrollRect;
using engine::Slider;
using ui_testing::Near;

// Shared fixture that puts a canvas in place, builds buttons which bump one counter, and turns
// taps and drags into touch calls. A frame is stepped after each Down, Move and Up, so the event
// system handles one touch change before the next arrives.
class WidgetsTest : public ui_testing::UITest {
protected:
    void SetUp() override { mCanvas = MakeCanvas(); }

    // The click handler captures the fixture, and buttons built here add to the same counter. No
    // target graphic is set, so the tint checks rely on the button finding the image on its own
    // object.
    Button* MakeButton(engine::GameObject* parent, glm::vec2 size = {200, 100}, glm::vec2 position = {0, 0}) {
        engine::GameObject* go = Make("button", parent, size, position);
        go->AddComponent<engine::UIImage>();
        auto* button = go->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        return button;
    }
    // Colours that switch at once (no fade), so a tint can be checked right after a frame.
    static engine::ColorBlock InstantColors() {
        engine::ColorBlock colors;
        colors.fadeDuration = 0.0f;
        return colors;
    }
    // A button in the middle of the canvas with the instant colours, after its first frame.
    Button* MakeInstantButton() {
        // The default size of 200 x 100 around the canvas centre (540, 960) covers x 440..640 and
        // y 910..1010, which is why the tests tap at (540, 960).
        Button* button = MakeButton(mCanvas);
        button->SetColors(InstantColors());
        Step();
        return button;
    }
    static engine::Color Tint(const Button* button) {
        const engine::Graphic* graphic = button->targetGraphic();
        // A colour of -1 stands for "no graphic", so a missing target fails the comparison with a
        // real colour instead of dereferencing null.
        return graphic != nullptr ? graphic->tint() : engine::Color(-1.0f);
    }
    void Tap(float x, float y) {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }
    // The last move lands exactly on `to`, where the pointer is then released. From x 490 to 390
    // in 4 steps the moves go to 465, 440, 415 and 390.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Down(from.x, from.y);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Without the casts the integer division i / steps would stay 0 until the last step,
            // giving one big jump.
            const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            Move(p.x, p.y);
            Step();
        }
        Up(to.x, to.y);
        Step();
    }

    engine::GameObject* mCanvas = nullptr;
    // Not reset within a test, so the expected counts are running totals.
    int clicks = 0;
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileEnabledAndInteractable) {
    const engine::ColorBlock colors = InstantColors();
    Button* button = MakeInstantButton();
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // Checked with no frame in between: with a zero fade the disabled colour must be on the
    // graphic as soon as the call returns.
    EXPECT_EQ(Tint(button), colors.disabledColor);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1) << "not interactable";
    EXPECT_TRUE(ui().eventSystem().IsPointerOverUI({540, 960})) << "but it still takes the pointer";

    button->SetInteractable(true);
    auto* group = mCanvas->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag was just set back to true, so the refusal here comes from the group on
    // the canvas, its parent.
    EXPECT_FALSE(button->IsInteractable());
    Tap(540, 960);
    EXPECT_EQ(clicks, 1) << "a canvas group above forbids it";
    group->SetInteractable(true);

    button->SetEnabled(false);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1) << "a disabled component gets no events";
    button->SetEnabled(true);
    // Clicks again after both blocks are lifted, which shows that none of the refused taps left
    // the button stuck.
    Tap(540, 960);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ButtonTintsThroughItsStates) {
    engine::ColorBlock colors = InstantColors();
    Button* button = MakeInstantButton();
    Down(540, 960);
    Step();
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    EXPECT_EQ(Tint(button), colors.pressedColor);
    Move(540, 1500);  // off the button, still held
    Step();
    // The pressed state follows the held pointer, not what lies under it: y 1500 is far below or
    // above the button's 910..1010 band.
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    Up(540, 1500);
    Step();
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Normal);
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    // With a fade, the tint reaches the pressed colour after fadeDuration of unscaled time.
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    // With game time stopped, the fade below can finish only if it counts unscaled time.
    runtime().time().SetTimeScale(0.0);
    Down(540, 960);
    Step();
    // One frame is too short for the 0.1 s fade, so the tint must still be on its way.
    EXPECT_NE(Tint(button), colors.pressedColor);
    Step(8);
    EXPECT_EQ(Tint(button), colors.pressedColor);
}

// Adds a slider to the canvas and records its change events, with the fill and handle kept so that
// tests can read the anchors the slider moves.
class SliderTest : public WidgetsTest {
protected:
    // A 400 x 40 slider: fill area and handle area both span it.
    Slider* MakeSlider() {
        engine::GameObject* root = Make("slider", mCanvas, {400, 40});
        root->AddComponent<engine::UIImage>();
        engine::GameObject* fillArea = Make("fillArea", root);
        // Both areas stretch over the root, so a fraction of the area is the same fraction of the
        // slider's 400 pixels.
        RT(fillArea)->Stretch();
        engine::GameObject* fill = Make("fill", fillArea);
        fill->AddComponent<engine::UIImage>();
        // With no extra size the fill is exactly the rectangle between its anchors, so moving an
        // anchor resizes it.
        RT(fill)->SetSizeDelta({0, 0});
        engine::GameObject* handleArea = Make("handleArea", root);
        RT(handleArea)->Stretch();
        engine::GameObject* handle = Make("handle", handleArea, {20, 0});
        handle->AddComponent<engine::UIImage>();
        auto* slider = root->AddComponent<Slider>();
        mFill = RT(fill);
        mHandle = RT(handle);
        slider->SetFillRect(mFill);
        slider->SetHandleRect(mHandle);
        // Added last, after the rects are set, so `values` holds changes made by the tests and not
        // by the setup.
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
        return slider;
    }
    std::vector<float> values;
    engine::RectTransform* mFill = nullptr;
    engine::RectTransform* mHandle = nullptr;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Slider* slider = MakeSlider();
    Step();
    // The slider spans x 340..740 on the screen.
    Down(440, 960);
    Step();
    // (440 - 340) / 400 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f) << "a press jumps to the pointer";
    Move(640, 960);
    Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "dragging follows at once";
    Move(900, 960);
    Step();
    // (900 - 340) / 400 would be 1.4, so the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped";
    Up(900, 960);
    Step();
    // One entry each for 0.25, 0.75 and 1.0; the release changes nothing and so adds none.
    EXPECT_EQ(values.size(), 3u);
    // The normalized value is written into the x anchors: the fill ends there and the handle sits
    // there.
    EXPECT_TRUE(Near(mFill->anchorMax(), {1.0f, 1.0f}));
    EXPECT_TRUE(Near(mHandle->anchorMin(), {1.0f, 0.0f}));

    // Grabbing the handle off-centre does not make it jump.
    slider->SetValue(0.5f);
    values.clear();
    // At 0.5 the 20-pixel handle covers x 530..550, so this grabs it 5 pixels right of its centre.
    Down(545, 960);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Move(645, 960);
    Step();
    // The 100-pixel move adds 100 / 400 = 0.25. If the grab offset were ignored, the value would
    // be (645 - 340) / 400 = 0.7625.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Up(645, 960);
    Step();
}

TEST_F(SliderTest, RangeWholeNumbersDirectionAndInteractable) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetDirection(Slider::Direction::RightToLeft);
    Step();
    Down(440, 960);  // a quarter from the left = three quarters of the way from the right
    Step();
    Up(440, 960);
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 8.0f) << "7.5 rounded";
    // Right to left, the fill grows from the right edge, so its left anchor is 1 - 8 / 10 = 0.2.
    EXPECT_TRUE(Near(mFill->anchorMin(), {0.2f, 0.0f}));

    slider->SetInteractable(false);
    // On an interactable slider this tap would give (740 - 700) / 400 = 0.1 of the range, so an
    // unchanged 8 means it was ignored.
    Tap(700, 960);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(values.back(), 8.0f) << "no notification";
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

// Builds a horizontal scroll view with a button inside, so tests can see whether a touch ends up
// as a scroll or as a click.
class ScrollRectTest : public WidgetsTest {
protected:
    // A 400 x 200 viewport at the centre of the screen (x 340..740) with a 1000-wide content whose
    // pivot is its left edge, placed at the viewport's left edge.
    ScrollRect* MakeScroll(ScrollRect::MovementType movement) {
        engine::GameObject* root = Make("scroll", mCanvas, {400, 200});
        root->AddComponent<engine::UIImage>();
        mContent = Make("content", root, {1000, 200});
        RT(mContent)->SetPivot({0, 0.5f});
        // With pivot and anchors both on the left, the anchored x is the distance from the
        // viewport's left edge to the content's: 0 at the start and 400 - 1000 = -600 at the far
        // end.
        RT(mContent)->SetAnchors({0, 0.5f}, {0, 0.5f});
        RT(mContent)->SetAnchoredPosition({0, 0});
        mButton = MakeButton(mContent, {100, 100});
        RT(mButton->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
        // Puts the button's centre at 340 + 150 = 490 on the screen while the content is
        // unscrolled.
        RT(mButton->gameObject())->SetAnchoredPosition({150, 0});
        auto* scroll = root->AddComponent<ScrollRect>();
        scroll->SetContent(RT(mContent));
        scroll->SetVertical(false);
        scroll->SetMovementType(movement);
        return scroll;
    }
    float ContentX() const { return RT(mContent)->anchoredPosition().x; }

    engine::GameObject* mContent = nullptr;
    Button* mButton = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLengthAndWorksWhileDisabled) {
    ScrollRect* scroll = MakeScroll(ScrollRect::MovementType::Clamped);
    // No frame is stepped in this test either, so the position must be computed inside the calls
    // themselves.
    scroll->SetEnabled(false);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(ContentX(), -600.0f) << "the right edges meet";
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -300.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    // Content narrower than the view: 0 or 1 only.
    RT(mContent)->SetSizeDelta({300, 200});
    scroll->SetHorizontalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DraggingScrollsAndTakesTheClickAway) {
    ScrollRect* scroll = MakeScroll(ScrollRect::MovementType::Clamped);
    // Inertia would carry the content on after release and spoil the exact offsets below.
    scroll->SetInertia(false);
    Step();
    // The button sits at x 440..540 on the screen. The drag begins once the pointer has moved 25
    // pixels (past the 10 pixel threshold) and moves the content from there on.
    Drag({490, 960}, {390, 960});
    // The moves go to 465, 440, 415 and 390. The first one starts the drag, and the remaining 75
    // pixels scroll.
    EXPECT_FLOAT_EQ(ContentX(), -75.0f);
    EXPECT_EQ(clicks, 0) << "the drag took the press away from the button";
    // The steps are 635 pixels long, so about 1900 pixels of drag remain after the first, far more
    // than the 600 that can be hidden.
    Drag({540, 960}, {-2000, 960});
    EXPECT_FLOAT_EQ(ContentX(), -600.0f) << "clamped at the right end";
    // Scrolls back to the start so that the button lies under x 490 again for the tap.
    scroll->SetHorizontalNormalizedPosition(0.0f);
    Step();
    Tap(490, 960);
    EXPECT_EQ(clicks, 1) << "a tap still clicks the button inside";
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndInertiaCoasts) {
    ScrollRect* scroll = MakeScroll(ScrollRect::MovementType::Elastic);
    Step();
    Drag({540, 960}, {740, 960});
    EXPECT_GT(ContentX(), 0.0f) << "pulled past the left edge";
    EXPECT_LT(ContentX(), 200.0f) << "with resistance";
    Step(60);
    EXPECT_NEAR(ContentX(), 0.0f, 0.5f) << "sprung back within a second";

    // A quick flick keeps moving after release, and slows down.
    Down(700, 960);
    Step();
    Move(650, 960);
    Step();
    Move(600, 960);
    Step();
    Up(600, 960);
    Step();
    // Taken after the release frame, so movement beyond this point comes from inertia and not from
    // the pointer.
    const float released = ContentX();
    Step(5);
    const float coasting = ContentX();
    EXPECT_LT(coasting, released - 5.0f);
    EXPECT_LT(scroll->velocity().x, 0.0f);
    Step(600);
    // The velocity has to end at zero, not just become small.
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0.0f);
    // The far end is -600; the half pixel leaves room for the elastic spring to settle.
    EXPECT_GE(ContentX(), -600.5f);
}

}  // namespace
