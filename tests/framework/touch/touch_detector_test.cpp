/*
 * Drives a touch detector through a real runtime by feeding it pointer events and stepping single
 * frames, then checks which begin, stay and end reports come out and what positions they carry.
 * Fed events wait in the runtime's input until the next step. The detector's callbacks copy each
 * report into two parallel lists, which are emptied just before a step, so they hold what happened
 * since that step began. The last test needs a runtime without a detector and so builds its own.
 */
#include "framework/touch/touch_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "framework/app_flags/object_flags.h"

namespace {

using engine::PointerAction;

class TouchDetectorTest : public testing::Test {
protected:
    // The three callbacks capture this and write to the fixture's lists, so the subscriptions are
    // kept as members beside them.
    TouchDetectorTest() {
        detector = runtime.scene().CreateGameObject("touch")->AddComponent<TouchDetector>();
        begin = detector->onTouchBegin.Subscribe([this](const TouchInfo& t) { Record("begin", t); });
        stay = detector->onTouchStay.Subscribe([this](const TouchInfo& t) { Record("stay", t); });
        end = detector->onTouchEnd.Subscribe([this](const TouchInfo& t) { Record("end", t); });
    }
    // The UI test is set on the class, not on one detector, so it would outlive the test that set
    // it. One lambda below captures a local vector by reference, and a later test would then call
    // into a dead stack frame.
    ~TouchDetectorTest() override { TouchDetector::SetPointerOverUITest(nullptr); }

    void Feed(int finger, PointerAction action, float x, float y) {
        engine::Input::Of(runtime).Feed(engine::PointerEvent{finger, action, x, y, 0, 0});
    }
    // One frame; returns the kinds reported in it.
    std::vector<std::string> Frame() {
        // Clearing comes before the step, not after it, so that reports raised between frames, as
        // by ForceEndTouch, are added to those of the last frame.
        events.clear();
        infos.clear();
        runtime.Step(1.0 / 45.0);
        return events;
    }
    void Record(const char* kind, const TouchInfo& info) {
        events.emplace_back(kind);
        infos.push_back(info);
    }

    // Declared first and so destroyed last, after the subscriptions to the detector that lives in
    // its scene.
    engine::Runtime runtime;
    TouchDetector* detector = nullptr;
    engine::Subscription begin, stay, end;
    std::vector<std::string> events;
    std::vector<TouchInfo> infos;
};

using Events = std::vector<std::string>;

TEST_F(TouchDetectorTest, ATouchBeginsStaysAndEndsWithItsPositions) {
    Feed(0, PointerAction::Down, 100, 200);
    EXPECT_EQ(Frame(), Events{"begin"});
    EXPECT_TRUE(infos[0].isFirstPoint);
    EXPECT_FALSE(infos[0].isMoved);
    EXPECT_EQ(infos[0].firstPoint, glm::vec2(100, 200));
    EXPECT_EQ(infos[0].previousPoint, glm::vec2(100, 200));
    TouchInfo now;
    EXPECT_TRUE(detector->GetTouchInfo(now));
    EXPECT_EQ(now.currentPoint, glm::vec2(100, 200));

    Feed(0, PointerAction::Move, 110, 230);
    EXPECT_EQ(Frame(), Events{"stay"});
    EXPECT_FALSE(infos[0].isFirstPoint);
    EXPECT_TRUE(infos[0].isMoved);
    EXPECT_EQ(infos[0].previousPoint, glm::vec2(100, 200));
    EXPECT_EQ(infos[0].currentPoint, glm::vec2(110, 230));
    EXPECT_EQ(infos[0].firstPoint, glm::vec2(100, 200));

    // No event is fed here: a resting finger still reports a stay, and its previous point catches
    // up with the current one.
    EXPECT_EQ(Frame(), Events{"stay"});
    EXPECT_FALSE(infos[0].isMoved);
    EXPECT_EQ(infos[0].previousPoint, glm::vec2(110, 230));

    Feed(0, PointerAction::Up, 500, 500);
    EXPECT_EQ(Frame(), Events{"end"});
    EXPECT_EQ(infos[0].currentPoint, glm::vec2(110, 230));  // the last frame's positions
    // The variable still holds (100, 200) from the earlier call, so the zero below shows that a
    // failed call resets its argument.
    EXPECT_FALSE(detector->GetTouchInfo(now));
    EXPECT_EQ(now.currentPoint, glm::vec2(0.0f));
    EXPECT_EQ(Frame(), Events{});
}

// Both events arrive before one step. The begin takes that frame and the end is held back to the
// next, so listeners see the pair in order and in separate frames.
TEST_F(TouchDetectorTest, APressAndReleaseInOneFrameStillBeginsAndEnds) {
    Feed(0, PointerAction::Down, 10, 10);
    Feed(0, PointerAction::Up, 10, 10);
    EXPECT_EQ(Frame(), Events{"begin"});
    EXPECT_EQ(Frame(), Events{"end"});
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(TouchDetectorTest, MovementBelowAHairIsNotMovement) {
    struct Case {
        float dx;
        bool moved;
    };
    // The limit lies between 0.03 and 0.04 units. The case of -2 shows that the distance counts,
    // not its sign.
    for (const Case c : {Case{0.0f, false}, Case{0.03f, false}, Case{0.04f, true}, Case{-2.0f, true}}) {
        Feed(0, PointerAction::Down, 50, 50);
        Frame();
        Feed(0, PointerAction::Move, 50 + c.dx, 50);
        ASSERT_EQ(Frame(), Events{"stay"});
        EXPECT_EQ(infos[0].isMoved, c.moved) << c.dx;
        // Lifting and stepping once more uses up the end, so the next case starts with a fresh
        // touch.
        Feed(0, PointerAction::Up, 50, 50);
        Frame();
    }
}

TEST_F(TouchDetectorTest, OnlyTheFirstFingerIsFollowedUntilItLifts) {
    Feed(1, PointerAction::Down, 10, 10);
    Feed(2, PointerAction::Down, 20, 20);
    EXPECT_EQ(Frame(), Events{"begin"});
    EXPECT_EQ(infos[0].currentPoint, glm::vec2(10, 10));
    Feed(2, PointerAction::Move, 25, 25);
    EXPECT_EQ(Frame(), Events{"stay"});
    EXPECT_EQ(infos[0].currentPoint, glm::vec2(10, 10));

    // Finger 1 lifts while finger 3 lands in the same frame: the end, then the new begin.
    Feed(1, PointerAction::Up, 10, 10);
    Feed(3, PointerAction::Down, 30, 30);
    // The reports come in this order, so infos[0] belongs to the end of finger 1 and infos[1] to
    // the begin of finger 3.
    EXPECT_EQ(Frame(), (Events{"end", "begin"}));
    EXPECT_EQ(infos[1].currentPoint, glm::vec2(30, 30));

    // Finger 2, down all along, never began in a frame without a followed finger: it is not taken.
    Feed(3, PointerAction::Up, 30, 30);
    EXPECT_EQ(Frame(), Events{"end"});
    EXPECT_EQ(Frame(), Events{});
    EXPECT_FALSE(detector->hasTouched());
}

TEST_F(TouchDetectorTest, TouchesThatBeginOverTheUIAreNeverFollowed) {
    std::vector<int> asked;
    TouchDetector::SetPointerOverUITest([&](int finger) {
        asked.push_back(finger);
        return finger == 0;
    });
    Feed(0, PointerAction::Down, 10, 10);  // on a button
    EXPECT_EQ(Frame(), Events{});
    Feed(0, PointerAction::Move, 500, 500);  // and off it
    EXPECT_EQ(Frame(), Events{});
    EXPECT_EQ(asked, std::vector<int>{0});  // asked only for the touch that began

    Feed(1, PointerAction::Down, 40, 40);
    EXPECT_EQ(Frame(), Events{"begin"});
    Feed(1, PointerAction::Up, 40, 40);
    Frame();

    // With the switch off, finger 0 begins although the UI test would still answer true for it. It
    // has to lift first, as it has been down since the start of the test.
    detector->ignoredOnUI = false;
    Feed(0, PointerAction::Up, 500, 500);
    Frame();
    Feed(0, PointerAction::Down, 10, 10);
    EXPECT_EQ(Frame(), Events{"begin"});
}

TEST_F(TouchDetectorTest, ForcedEndsEndNowButNotFromInsideAnEnd) {
    int nested = 0;
    // This listener forces an end from inside the end report. Without a stop to the nesting it
    // would call itself without limit; nested staying at 1 shows that the inner call does nothing.
    auto again = detector->onTouchEnd.Subscribe([&](const TouchInfo&) {
        ++nested;
        detector->ForceEndTouch();
    });
    Feed(0, PointerAction::Down, 10, 10);
    Frame();
    detector->ForceEndTouch();
    EXPECT_EQ(events, (Events{"begin", "end"}));
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(detector->hasTouched());
    // Nothing is followed any more, so a second forced end raises no report.
    detector->ForceEndTouch();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Frame(), Events{});  // the finger is still down, but it did not begin now
}

TEST_F(TouchDetectorTest, DisablingLetsGoWithoutAnEnd) {
    Feed(0, PointerAction::Down, 10, 10);
    Frame();
    detector->SetEnabled(false);
    detector->SetEnabled(true);
    // The touch is dropped by the switch itself, before another frame runs.
    EXPECT_FALSE(detector->hasTouched());
    EXPECT_EQ(Frame(), Events{});
}

TEST(TouchDetectorMain, OneSharedDetectorKeptAcrossSceneLoads) {
    engine::Runtime runtime;
    EXPECT_EQ(TouchDetector::main(), nullptr);
    TouchDetector::CreateMain();
    TouchDetector* shared = TouchDetector::main();
    ASSERT_NE(shared, nullptr);
    TouchDetector::CreateMain();
    EXPECT_EQ(TouchDetector::main(), shared);
    engine::GameObject* go = shared->gameObject();
    EXPECT_EQ(go->name(), "[TouchDetector]");
    EXPECT_TRUE(go->dontDestroyOnLoad());
    EXPECT_TRUE(IsHiddenInHierarchy(*go));
    // Stands in for a scene load: roots not marked to persist are destroyed, and the shared
    // detector has to survive that.
    runtime.scene().DestroyNonPersistentRoots();
    EXPECT_EQ(TouchDetector::main(), shared);
}

}  // namespace
