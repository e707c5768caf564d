/*
 * Turns a delay and a callback into a small routine owned by the controller, and wraps ready-made
 * routines without starting them. The short overload forwards to the full one, which checks the
 * action and clamps the delay before starting anything.
 */
#include "framework/coroutine/coroutine_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/routine/routine_scheduler.h"
#include "framework/app_flags/object_flags.h"

namespace {

// The action is taken by value so that it lives in the coroutine frame; a reference could dangle
// once the caller returns during the wait.
engine::Routine Delayed(double seconds, bool realtime, std::function<void()> action) {
    if (realtime) {
        co_await engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await engine::WaitForSeconds{seconds};
    }
    action();
}

}  // namespace

std::unique_ptr<CoroutineInfo> CoroutineController::CreateCoroutine(engine::Routine routine) {
    if (!routine.valid()) {
        return nullptr;
    }
    return std::make_unique<CoroutineInfo>(std::move(routine));
}

void CoroutineController::DelayDoAction(float delay, Action action) {
    DelayDoAction(delay, false, std::move(action));
}

void CoroutineController::DelayDoAction(float delay, bool realtime, Action action) {
    if (!action) {
        return;
    }
    // max(0, delay) also turns NaN into 0.
    const double seconds = std::max(0.0, static_cast<double>(delay));
    engine::StartRoutine(*this, Delayed(seconds, realtime, std::move(action)));
}

void CoroutineController::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    SetHiddenInHierarchy(*gameObject(), true);
}
