#pragma once
// Timer: a countdown component (the speed boosts run on two of them). It counts the engine's scaled
// game time, so a paused game (time scale 0) freezes it.
//
//   Timer* t = gameObject()->AddComponent<Timer>();
//   t->StartCountTime(30.0f, [](float remain) { ... }, [] { ... }, /*destroyed=*/false, /*frame=*/true);
//   t->Pause();  t->Resume();  t->Stop(0);
//
// Contracts:
// - StartCountTime does nothing while the timer runs. A negative target becomes the largest finite
//   float (a countdown that practically never ends). Empty callbacks keep the ones stored before.
// - Per-frame mode: each frame while the remaining time is above 0, TimeProcess gets the remaining
//   time and the frame's scaled delta is then taken off it; the first frame that finds it at or below
//   0 ends the countdown. One step per frame: a frame never ends a countdown early, and at time
//   scale 0 it goes on reporting without ending.
// - Whole-second mode (targets in whole seconds): the scaled deltas add up; each time they reach 1 s
//   the sum restarts at 0 and the remaining time drops by 1; while it is still >= 0 TimeProcess gets
//   it, and once it is <= 0 the countdown ends. Started with 3: 2, 1, then 0 with the end.
// - Ending: not running any more, the object destroyed (end of frame) if `destroyed`, then
//   TimeComplete. Stop(time) ends without calling anything; Pause/Resume hold and release it.
// - GetRemainTime() is -1 when not running; GetRemainTimeRatio() is 0 when not running or when the
//   countdown started at 0, else remaining / starting time.
// - A new Timer destroys its object at the end unless started with destroyed = false. When it starts
//   it marks its object to survive scene loads. Main thread only.

#include <functional>

#include "engine/core/component.h"

class Timer final : public engine::Component {
public:
    using ProcessCallback = std::function<void(float remain)>;
    using CompleteCallback = std::function<void()>;

    void StartCountTime(float target, ProcessCallback tp, CompleteCallback tc, bool destroyed, bool frame);
    float GetRemainTime() const;
    float GetRemainTimeRatio() const;
    void Stop(int time);
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }

    bool IsRunning() const { return mIsRunning; }
    bool IsPaused() const { return isPause; }
    // The last countdown reached its end (not set by Stop).
    bool IsComplete() const { return isComplete; }

    ProcessCallback TimeProcess;
    CompleteCallback TimeComplete;

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();

    bool mIsRunning = false;
    float mTimeCout = 0;
    float timeTarget = 0;
    float timeTargetConst = 0;
    bool isStart = false;
    bool isComplete = false;
    bool isDestroyed = true;
    bool isFrame = false;
    bool isPause = false;
};
