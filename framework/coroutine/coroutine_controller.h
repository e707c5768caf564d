#pragma once
// CoroutineController: the scene singleton that hosts framework routines (delayed actions and
// CoroutineInfo runs). Its object survives scene loads and is hidden from the hierarchy.
//
//   CoroutineController::Instance()->DelayDoAction(0.5f, [] { ... });          // 0.5 s of game time
//   CoroutineController::Instance()->DelayDoAction(2.0f, true, [] { ... });    // 2 s of real time
//   auto info = CoroutineController::CreateCoroutine(Blink());                  // not started yet
//
// Contracts:
// - DelayDoAction(delay, realtime, action) calls the action once, in the routine phase of the first
//   frame after max(0, delay) seconds of scaled game time (unscaled time when realtime) have passed;
//   it always waits at least one frame. Game time stops at time scale 0, so do game-time delays.
//   A null action is ignored. Pending delays end unrun with the controller.
// - CreateCoroutine(routine): a CoroutineInfo wrapping the routine, not started; null for an empty
//   routine.
// - Main thread only.

#include <functional>
#include <memory>

#include "engine/routine/routine.h"
#include "framework/coroutine/coroutine_info.h"
#include "framework/singleton/scene_singleton.h"

class CoroutineController final : public SceneSingleton<CoroutineController> {
public:
    using Action = std::function<void()>;

    static std::unique_ptr<CoroutineInfo> CreateCoroutine(engine::Routine routine);

    void DelayDoAction(float delay, Action action);
    void DelayDoAction(float delay, bool realtime, Action action);

protected:
    void OnInit() override;
};
