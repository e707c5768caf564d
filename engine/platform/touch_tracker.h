#pragma once
// Turns pointer events into the touches of one frame, each with its phase, as game code reads
// touch input: every finger that is down appears once per frame, Began in its first frame,
// Moved or Stationary while held, and Ended or Canceled in its last.
//
//   tracker.Add(pointerEvent);   // for each pointer event of the frame
//   tracker.Update();            // once per frame, before the game reads touches
//   for (const Touch& touch : tracker.Touches()) ...
//
// No event is lost when a frame is long: a finger that goes down and up within one frame is
// reported Began in that frame and Ended in the next, and a finger lifted and put down again
// within one frame is reported Ended, then Began a frame later. Main thread only.

#include <vector>

#include "engine/platform/platform_events.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    float x = 0;       // pixels from the left
    float y = 0;       // pixels from the bottom
    float deltaX = 0;  // movement during this frame, pixels (0 in the Began frame)
    float deltaY = 0;
    TouchPhase phase = TouchPhase::Began;
};

class TouchTracker {
public:
    // Queues a pointer event for the next Update.
    void Add(const PointerEvent& event) { mPending.push_back(event); }

    // Starts a new frame: drops the touches that ended in the previous one and applies the queued
    // events.
    void Update();

    // This frame's touches, in the order they began. Valid until the next Update.
    const std::vector<Touch>& Touches() const { return mTouches; }

private:
    std::vector<Touch> mTouches;
    std::vector<PointerEvent> mPending;
};

}  // namespace engine
