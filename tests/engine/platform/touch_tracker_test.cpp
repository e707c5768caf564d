/*
 * Plays scripted frames of pointer events through a touch tracker and compares the touches after
 * each frame as text. In a frame all events go in through Add, then a single Update settles what
 * Touches reports. A finger shows one phase per frame, so an event that would need a second phase
 * waits for a later Update.
 */
#include "engine/platform/touch_tracker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using engine::PointerAction;
using engine::PointerEvent;
using engine::TouchPhase;

const char* Name(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// A frame's touches as text, "id:Phase@x,y(dx,dy)" separated by spaces.
std::string Describe(const std::vector<engine::Touch>& touches) {
    std::ostringstream text;
    for (const auto& touch : touches) {
        text << (text.tellp() > 0 ? " " : "") << touch.fingerId << ':' << Name(touch.phase) << '@' << touch.x
             << ',' << touch.y << '(' << touch.deltaX << ',' << touch.deltaY << ')';
    }
    return text.str();
}

PointerEvent Down(int id, float x, float y) {
    return {id, PointerAction::Down, x, y, 0, 0};
}
// The deltas stay zero in these builders, yet the scenarios expect real ones: the tracker works
// them out from the positions.
PointerEvent Move(int id, float x, float y) {
    return {id, PointerAction::Move, x, y, 0, 0};
}
PointerEvent Up(int id, float x, float y) {
    return {id, PointerAction::Up, x, y, 0, 0};
}
PointerEvent Cancel(int id, float x, float y) {
    return {id, PointerAction::Cancel, x, y, 0, 0};
}

// One round of input and the touches expected after it; an empty list of events is a frame in
// which nothing happened.
struct Frame {
    std::vector<PointerEvent> events;
    std::string expected;
};

struct Scenario {
    const char* name;
    std::vector<Frame> frames;
};

TEST(TouchTracker, PhasesFrameByFrame) {
    // Moves within a frame are merged and measured from the previous frame: (10, 20) to (15, 30)
    // gives (5, 10). A press and lift in one frame show Began at the last position, and Ended only
    // in the next frame, so a quick tap is not lost. When a finger lifts and presses again, Ended
    // comes first and the new press waits, taking its move along: Began at (51, 60). Touches are
    // listed in the order of pressing, not by id.
    const Scenario scenarios[] = {
        {"press, hold, move, lift",
         {{{Down(0, 10, 20)}, "0:Began@10,20(0,0)"},
          {{}, "0:Stationary@10,20(0,0)"},
          {{Move(0, 13, 24), Move(0, 15, 30)}, "0:Moved@15,30(5,10)"},
          {{Up(0, 16, 30)}, "0:Ended@16,30(1,0)"},
          {{}, ""}}},
        {"press and lift within one frame",
         {{{Down(0, 1, 2), Move(0, 3, 4), Up(0, 3, 4)}, "0:Began@3,4(0,0)"},
          {{}, "0:Ended@3,4(0,0)"},
          {{}, ""}}},
        {"lift and press again within one frame",
         {{{Down(1, 5, 5)}, "1:Began@5,5(0,0)"},
          {{Up(1, 5, 5), Down(1, 50, 60), Move(1, 51, 60)}, "1:Ended@5,5(0,0)"},
          {{}, "1:Began@51,60(0,0)"},
          {{}, "1:Stationary@51,60(0,0)"}}},
        {"two fingers keep their order and do not hold each other up",
         {{{Down(2, 1, 1), Down(1, 9, 9)}, "2:Began@1,1(0,0) 1:Began@9,9(0,0)"},
          {{Up(1, 9, 9), Move(2, 2, 1)}, "2:Moved@2,1(1,0) 1:Ended@9,9(0,0)"},
          {{Down(1, 7, 7)}, "2:Stationary@2,1(0,0) 1:Began@7,7(0,0)"}}},
        {"a move to the same spot is no move",
         {{{Down(0, 4, 4)}, "0:Began@4,4(0,0)"}, {{Move(0, 4, 4)}, "0:Stationary@4,4(0,0)"}}},
        {"cancel",
         {{{Down(0, 4, 4)}, "0:Began@4,4(0,0)"}, {{Cancel(0, 4, 4)}, "0:Canceled@4,4(0,0)"}, {{}, ""}}},
        {"moves and lifts of fingers that are not down are ignored",
         {{{Move(3, 1, 1), Up(3, 1, 1)}, ""},
          {{Down(0, 1, 1)}, "0:Began@1,1(0,0)"},
          {{Up(0, 1, 1), Move(0, 8, 8)}, "0:Ended@1,1(0,0)"},
          {{}, ""}}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        engine::TouchTracker tracker;
        int index = 0;
        for (const auto& frame : scenario.frames) {
            for (const auto& event : frame.events) {
                tracker.Add(event);
            }
            // Needed in empty frames too: it turns Began into Stationary, brings out waiting
            // phases and drops touches that ended in the frame before.
            tracker.Update();
            EXPECT_EQ(Describe(tracker.Touches()), frame.expected) << "frame " << index++;
        }
    }
}

}  // namespace
