/*
 * Checks that input fed between frames is queued and becomes visible when the runtime steps. Each
 * test gets the Input that belongs to its own Runtime, feeds events, calls Step, then reads the
 * state for that frame. Down, up, began and ended hold for a single frame, while a held key lasts
 * across frames.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using engine::KeyEvent;
using engine::PointerAction;
using engine::PointerEvent;
using engine::TouchPhase;

TEST(Input, EventsTakeEffectInTheNextFramesInputPhase) {
    engine::Runtime runtime;
    engine::Input& input = engine::Input::Of(runtime);
    input.Feed(PointerEvent{0, PointerAction::Down, 10, 20});
    EXPECT_EQ(input.touchCount(), 0);  // not applied before the frame

    runtime.Step(1.0 / 45);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches()[0].y, 20);

    input.Feed(PointerEvent{0, PointerAction::Up, 10, 20});
    runtime.Step(1.0 / 45);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    // The ended touch was still listed for one frame, so game code could see it end; this step
    // removes it.
    runtime.Step(1.0 / 45);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, KeyDownHeldAndUpPerFrame) {
    engine::Runtime runtime;
    engine::Input& input = engine::Input::Of(runtime);
    input.Feed(KeyEvent{Key::Back, true, false});
    runtime.Step(0.02);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));

    input.Feed(KeyEvent{Key::Back, true, true});  // auto-repeat is not a new press
    runtime.Step(0.02);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));

    input.Feed(KeyEvent{Key::Back, false, false});
    runtime.Step(0.02);
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    runtime.Step(0.02);
    EXPECT_FALSE(input.GetKeyUp(Key::Back));
}

TEST(Input, PressAndReleaseWithinOneFrameStillPresses) {
    engine::Runtime runtime;
    engine::Input& input = engine::Input::Of(runtime);
    input.Feed(KeyEvent{Key::Space, true, false});
    input.Feed(KeyEvent{Key::Space, false, false});
    // Both events fall into one step. The two edges are kept although the key finishes the frame
    // released, so a quick tap is not lost.
    runtime.Step(0.02);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(Input, ScreenSizeRejectsNonPositive) {
    engine::Runtime runtime;
    engine::Input& input = engine::Input::Of(runtime);
    input.SetScreenSize(540, 960);
    // The call is refused as a whole: a zero width leaves both earlier values in place.
    input.SetScreenSize(0, 960);
    EXPECT_EQ(input.screenWidth(), 540);
    EXPECT_EQ(input.screenHeight(), 960);
}

}  // namespace
