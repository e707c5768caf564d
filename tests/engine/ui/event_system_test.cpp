// Pointer events: raycasts through overlapping canvases, canvas groups and masks, the order of
// enter/down/up/click/exit, click versus drag, and the "over UI" query.

#include "engine/ui/event_system.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_image.h"
#include "ui_test_support.h"

namespace {

using engine::PointerEventData;

// Writes every event it gets as "<object>:<event>".
class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    // The log is borrowed from the fixture, so recorders on several objects can write into one
    // list.
    explicit Recorder(std::vector<std::string>* log) : mLog(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    // The object's name goes into the entry because one list serves many objects; that is how a
    // test sees the order of events between two of them, such as "a:exit" before "b:enter".
    void Note(const char* what) { mLog->push_back(name() + ":" + what); }
    std::vector<std::string>* mLog;
};

// Logs the start and end of a drag but adds up the moves in between, so a test can check the total
// distance without depending on how many drag events carried it. It takes no down, up or click
// events.
class Dragger : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    explicit Dragger(std::vector<std::string>* log) : mLog(log) {}
    void OnBeginDrag(PointerEventData&) override { mLog->push_back(name() + ":begin-drag"); }
    void OnDrag(PointerEventData& data) override { dragged += data.delta; }
    void OnEndDrag(PointerEventData&) override { mLog->push_back(name() + ":end-drag"); }
    glm::vec2 dragged{0.0f};

private:
    std::vector<std::string>* mLog;
};

// Refuses pointers on the left half of the screen.
class RightHalfOnly : public engine::Component, public engine::ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(glm::vec2 p, const engine::Camera*) const override { return p.x >= 540; }
};

// All recorders and draggers of a test share the fixture's log, which starts empty for each test
// because gtest builds a new fixture object.
class EventSystemTest : public ui_testing::UITest {
protected:
    // An image that catches pointers, with a recorder on its object.
    engine::GameObject* Target(std::string name, engine::GameObject* parent, glm::vec2 size,
                               glm::vec2 position = {0, 0}) {
        // The position is an offset from the parent's centre: on the 1080 x 1920 canvas {-200, 0}
        // puts the middle of the target at screen point (340, 960).
        engine::GameObject* go = Make(std::move(name), parent, size, position);
        go->AddComponent<engine::UIImage>();
        go->AddComponent<Recorder>(&log);
        return go;
    }
    // Press and release are handled in separate frames. The last step is needed as well, since the
    // up, click and exit events are checked straight after this returns.
    void Tap(float x, float y) {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }
    // Asks the event system directly, without a finger, so it adds nothing to the log. A miss
    // gives an empty string.
    std::string HitName(float x, float y) {
        engine::GameObject* hit = ui().eventSystem().Raycast({x, y}).object();
        return hit != nullptr ? hit->name() : "";
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostCanvasBySortingOrderGetsThePointer) {
    // The button covers x 440 to 640 and y 910 to 1010, so (540, 960) lies in both targets and
    // sorting decides, while (100, 100) lies in the panel alone.
    engine::GameObject* back = MakeCanvas("back", 100);
    engine::GameObject* front = MakeCanvas("front", 300);
    Target("backPanel", back, {1080, 1920});
    Target("frontButton", front, {200, 100});
    Step();
    EXPECT_EQ(HitName(540, 960), "frontButton");
    EXPECT_EQ(HitName(100, 100), "backPanel");

    front->GetComponent<engine::Canvas>()->SetSortingOrder(50);
    Step();
    EXPECT_EQ(HitName(540, 960), "backPanel") << "now drawn below the full-screen panel";
}

TEST_F(EventSystemTest, LaterSiblingsAndNestedCanvasesLieOnTop) {
    engine::GameObject* canvas = MakeCanvas();
    // Three centred squares with half widths of 200, 100 and 50. An offset of 80 from the centre
    // is outside the window but inside "second"; 150 is outside "second" but inside "first".
    Target("first", canvas, {400, 400});
    Target("second", canvas, {200, 200});
    engine::GameObject* window = Make("window", canvas, {100, 100});
    auto* windowCanvas = window->AddComponent<engine::Canvas>();
    Target("inWindow", window, {100, 100});
    // The nested window comes before its siblings in the hierarchy but still draws above them.
    RT(window)->SetAsFirstSibling();
    Step();
    EXPECT_EQ(HitName(540, 960), "inWindow");
    EXPECT_EQ(HitName(540 + 80, 960), "second");
    EXPECT_EQ(HitName(540 + 150, 960), "first");

    // The centre still lies inside all three squares, so the changed answer comes from the sorting
    // and not from the geometry.
    windowCanvas->SetOverrideSorting(true);
    windowCanvas->SetSortingOrder(-1);
    Step();
    EXPECT_EQ(HitName(540, 960), "second") << "its own lower sorting order puts it underneath";
}

TEST_F(EventSystemTest, GroupsMasksAndFiltersLetPointersThrough) {
    engine::GameObject* canvas = MakeCanvas();
    Target("below", canvas, {1080, 1920});
    // The panel and the viewport have no graphic of their own, so neither can be hit. "content" is
    // 600 wide but the viewport's mask cuts it down to x 440 to 640; the probe at 690 is inside
    // its rectangle and outside the mask.
    engine::GameObject* panel = Make("panel", canvas, {600, 600});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* viewport = Make("viewport", panel, {200, 200});
    viewport->AddComponent<engine::RectMask2D>();
    Target("content", viewport, {600, 600});
    // Centred at y = 960 - 500 = 460, this strip covers y 410 to 510, clear of the panel, whose
    // lower edge is at 660.
    engine::GameObject* filtered = Target("filtered", canvas, {1080, 100}, {0, -500});
    filtered->AddComponent<RightHalfOnly>();
    Step();

    EXPECT_EQ(HitName(540, 960), "content");
    EXPECT_EQ(HitName(540 + 150, 960), "below") << "outside the viewport's mask";
    // No step follows the group's setters: the next raycast already sees the new values.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName(540, 960), "below");
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);
    EXPECT_EQ(HitName(540, 960), "content") << "an invisible group still catches pointers";

    // Both points are on the strip. The filter accepts x = 700 and refuses 300, and the refused
    // ray goes on to the panel behind instead of ending there.
    EXPECT_EQ(HitName(700, 460), "filtered");
    EXPECT_EQ(HitName(300, 460), "below");

    // The viewport has no image itself, so the search finds the one on "content".
    viewport->GetComponentInChildren<engine::UIImage>()->SetRaycastTarget(false);
    Step();
    EXPECT_EQ(HitName(540, 960), "below");
}

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* button = Target("button", canvas, {200, 100});
    engine::GameObject* label = Make("label", button, {100, 50});
    label->AddComponent<engine::UIImage>();  // a child graphic: events bubble up to the button
    Step();
    Tap(540, 960);
    // Comparing the whole log also rules out repeated events. The exit comes last because a lifted
    // finger no longer points at anything.
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click",
                                             "button:exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
    engine::GameObject* canvas = MakeCanvas();
    // "a" covers x 290 to 390 and "b" covers 690 to 790, so the finger starts inside one and ends
    // inside the other.
    Target("a", canvas, {100, 100}, {-200, 0});
    Target("b", canvas, {100, 100}, {200, 0});
    Step();
    Down(340, 960);
    Step();
    Move(740, 960);
    Step();
    Up(740, 960);
    Step();
    // Enter and exit follow the finger, but the up event goes to "a", where the press began. The
    // release is over "b", so neither object gets a click.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
}

TEST_F(EventSystemTest, ClickSurvivesSmallMovesButADragTakesItAway) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* scroller = Make("scroller", canvas, {600, 600});
    // The item has no drag handlers, so a drag that starts on it goes to its parent, the scroller.
    auto* dragger = scroller->AddComponent<Dragger>(&log);
    Target("item", scroller, {200, 200});
    Step();

    struct Case {
        float move;
        std::vector<std::string> expected;
    };
    // The drag threshold is 10 pixels, inclusive: 9.9 is still a click, 10.0 is a drag. The item
    // reaches 100 pixels above its centre, so even the move of 40 ends on it, and the click is
    // lost to the drag and not to leaving the item.
    const Case cases[] = {
        {5.0f, {"item:down", "item:up", "item:click"}},
        {9.9f, {"item:down", "item:up", "item:click"}},
        {10.0f, {"item:down", "scroller:begin-drag", "item:up", "scroller:end-drag"}},
        {40.0f, {"item:down", "scroller:begin-drag", "item:up", "scroller:end-drag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // The cases share one scene, so the log and the dragged distance must be reset or they
        // would carry over.
        log.clear();
        dragger->dragged = {};
        Down(540, 960);
        Step();
        Move(540, 960 + c.move);
        Step();
        Up(540, 960 + c.move);
        Step();
        std::vector<std::string> events;
        // Enter and exit are dropped here; the order that matters is that of press, drag and
        // release.
        for (const std::string& e : log) {
            if (e.find("enter") == std::string::npos && e.find("exit") == std::string::npos) {
                events.push_back(e);
            }
        }
        EXPECT_EQ(events, c.expected);
        // The drag reports the whole distance from the press, including the part below the
        // threshold: a move of 40 gives 40, not 30.
        if (c.move >= 10.0f) {
            EXPECT_FLOAT_EQ(dragger->dragged.y, c.move);
        }
    }
}

TEST_F(EventSystemTest, PointerOverUIFollowsEachFingersRaycast) {
    engine::GameObject* canvas = MakeCanvas();
    Target("button", canvas, {200, 200});
    Step();
    // Finger 1 lands on the button, which covers x 440 to 640 and y 860 to 1060; finger 2 lands on
    // empty canvas.
    Down(540, 960, 1);
    Down(100, 100, 2);
    Step();
    auto& events = ui().eventSystem();
    EXPECT_TRUE(events.IsPointerOverGameObject(1));
    EXPECT_FALSE(events.IsPointerOverGameObject(2));
    EXPECT_FALSE(events.IsPointerOverGameObject(3)) << "no such finger";
    Up(540, 960, 1);
    Step();
    EXPECT_TRUE(events.IsPointerOverGameObject(1)) << "still answered in the frame the finger lifts";
    // The first step after the release still knows the finger; this second one forgets it.
    Step();
    EXPECT_FALSE(events.IsPointerOverGameObject(1));
    // This query takes a screen point instead of a finger, so it still answers with no finger
    // down.
    EXPECT_TRUE(events.IsPointerOverUI({540, 960}));
    EXPECT_FALSE(events.IsPointerOverUI({540, 1500}));
}

TEST_F(EventSystemTest, DisabledHandlersAndObjectsDestroyedDuringAPressAreSkipped) {
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* button = Target("button", canvas, {200, 200});
    // The image stays enabled and can still be hit; it is the recorder alone that must receive
    // nothing.
    button->GetComponent<Recorder>()->SetEnabled(false);
    Step();
    Tap(540, 960);
    EXPECT_TRUE(log.empty());

    button->GetComponent<Recorder>()->SetEnabled(true);
    Down(540, 960);
    Step();
    // The button goes away between press and release, so the release has no living target: no up,
    // click or exit follows.
    engine::Destroy(button);
    Step();
    Up(540, 960);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down"}));
}

}  // namespace

namespace {

TEST_F(EventSystemTest, CameraCanvasesAreHitThroughTheirCamera) {
    engine::GameObject* cameraObject = runtime().scene().CreateGameObject("UICamera");
    // The camera is moved off the origin so that the canvas has to follow it to x = 500; a canvas
    // left at the origin would fail the position check.
    cameraObject->transform()->SetPosition({500, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the view height: 2 x 9.6 = 19.2 units over 1920 pixels gives a
    // canvas scale of 0.01.
    camera->SetOrthographicSize(9.6f);
    engine::GameObject* root = Make("root");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    root->AddComponent<engine::GraphicRaycaster>();
    Target("centre", root, {200, 200});
    // Centred at (540 - 490, 960 - 910) = (50, 50), this target covers 0 to 100 on both axes,
    // which takes in the probe at (10, 10).
    Target("corner", root, {100, 100}, {-490, -910});
    Step();
    EXPECT_NEAR(RT(root)->position().x, 500.0f, 1e-3f) << "placed in front of the camera";
    EXPECT_NEAR(RT(root)->lossyScale().x, 0.01f, 1e-6f) << "19.2 world units over 1920 pixels";
    EXPECT_EQ(HitName(540, 960), "centre");
    EXPECT_EQ(HitName(10, 10), "corner");
    EXPECT_EQ(HitName(300, 300), "");
    Tap(540, 960);
    EXPECT_EQ(log.back(), "centre:exit");
    EXPECT_NE(std::find(log.begin(), log.end(), "centre:click"), log.end());
}

}  // namespace
