/*
 * Collects platform events between frames and turns them into input that stays constant during a
 * frame. Feed passes pointer events to the tracker and queues key events; BeginFrame, run by the
 * runtime's Input phase, applies both and rebuilds the pressed and released sets, while the held
 * set carries over.
 */
#include "engine/input/input.h"

#include <type_traits>
#include <variant>

#include "engine/core/log.h"

namespace engine {

namespace {
// Input is applied before anything else of the frame reads it.
constexpr int kInputPhaseOrder = -1000;
}  // namespace

Input::Input(Runtime& runtime)
    : mPhase(runtime.AddPhaseCallback(
          FramePhase::Input, [this] { BeginFrame(); }, kInputPhaseOrder)) {}

Input* Input::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? &runtime->Service<Input>() : nullptr;
}

void Input::Feed(const PlatformEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerEvent>) {
                mTracker.Add(e);
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                mPendingKeys.push_back(e);
            }
        },
        event);
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogLine(LogSeverity::Warning, "INPUT: ignored a screen size that is not positive");
        return;
    }
    mScreenWidth = width;
    mScreenHeight = height;
}

void Input::BeginFrame() {
    mTracker.Update();
    mPressed.clear();
    mReleased.clear();
    // Events apply in arrival order, so a key tapped within one frame ends up both pressed and
    // released but not held. Repeats, a second down while held, and an up for a key not held
    // change nothing.
    for (const KeyEvent& key : mPendingKeys) {
        if (key.down) {
            if (!key.repeat && mHeld.insert(key.key).second) {
                mPressed.insert(key.key);
            }
        } else if (mHeld.erase(key.key) > 0) {
            mReleased.insert(key.key);
        }
    }
    mPendingKeys.clear();
}

}  // namespace engine
