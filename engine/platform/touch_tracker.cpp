#include "engine/platform/touch_tracker.h"

#include <algorithm>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void TouchTracker::Update() {
    std::erase_if(mTouches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : mTouches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaX = touch.deltaY = 0;
    }

    // A finger can take only one phase per frame. An event that would give it a second one waits
    // for the next frame, together with every later event of that finger, so order is kept.
    std::vector<PointerEvent> events;
    events.swap(mPending);
    std::vector<int> waiting;
    for (const PointerEvent& event : events) {
        if (std::find(waiting.begin(), waiting.end(), event.fingerId) != waiting.end()) {
            mPending.push_back(event);
            continue;
        }
        auto found = std::find_if(mTouches.begin(), mTouches.end(),
                                  [&](const Touch& touch) { return touch.fingerId == event.fingerId; });
        Touch* touch = found == mTouches.end() ? nullptr : &*found;
        const bool over = touch != nullptr && IsOver(touch->phase);

        if (event.action == PointerAction::Down && touch == nullptr) {
            mTouches.push_back({event.fingerId, event.x, event.y, 0, 0, TouchPhase::Began});
            continue;
        }
        if (touch == nullptr || (over && event.action != PointerAction::Down)) {
            continue;  // a move or lift of a finger that is not down
        }
        const bool lifts = event.action == PointerAction::Up || event.action == PointerAction::Cancel;
        if (over || (lifts && touch->phase == TouchPhase::Began)) {
            waiting.push_back(event.fingerId);
            mPending.push_back(event);
            continue;
        }
        // A second Down of a finger that is down only moves it.
        const bool moves = event.x != touch->x || event.y != touch->y;
        if (touch->phase != TouchPhase::Began) {
            touch->deltaX += event.x - touch->x;
            touch->deltaY += event.y - touch->y;
        }
        touch->x = event.x;
        touch->y = event.y;
        if (lifts) {
            touch->phase = event.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        } else if (moves && touch->phase == TouchPhase::Stationary) {
            touch->phase = TouchPhase::Moved;
        }
    }
}

}  // namespace engine
