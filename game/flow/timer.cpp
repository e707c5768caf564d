/*
 * Counts a target time down in Update, by the frame's delta or in steps of one second, and reports
 * through two stored callbacks. StartCountTime arms the countdown, Update drains timeTarget and
 * Finish closes it. isStart lets Update count, while mIsRunning blocks a second start and decides
 * what the getters return; StartCountTime, Stop and Finish change the two together.
 */
#include "game/flow/timer.h"

#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

void Timer::StartCountTime(float target, ProcessCallback tp, CompleteCallback tc, bool destroyed,
                           bool frame) {
    if (mIsRunning) {
        return;
    }
    if (target < 0) {
        target = std::numeric_limits<float>::max();
    }
    timeTarget = target;
    timeTargetConst = target;
    mTimeCout = 0;
    isComplete = false;
    mIsRunning = true;
    isFrame = frame;
    isDestroyed = destroyed;
    isPause = false;
    if (tp) {
        TimeProcess = std::move(tp);
    }
    if (tc) {
        TimeComplete = std::move(tc);
    }
    isStart = true;
}

float Timer::GetRemainTime() const {
    return mIsRunning ? timeTarget : -1.0f;
}

float Timer::GetRemainTimeRatio() const {
    if (!mIsRunning || !(timeTargetConst > 0)) {
        return 0.0f;  // also a countdown started at 0, which would divide by zero
    }
    return timeTarget / timeTargetConst;
}

void Timer::Stop(int time) {
    timeTarget = static_cast<float>(time);
    mIsRunning = false;
    isStart = false;
}

void Timer::Start() {
    gameObject()->SetDontDestroyOnLoad();
}

void Timer::Update() {
    if (!isStart || isPause) {
        return;
    }
    const float delta = static_cast<float>(gameObject()->scene().runtime().time().deltaTime());
    if (isFrame) {
        if (timeTarget > 0) {
            // Taken off before the callback, so a Stop or restart from inside it stands.
            const float remain = timeTarget;
            timeTarget -= delta;
            if (TimeProcess) {
                TimeProcess(remain);
            }
        } else {
            Finish();
        }
        return;
    }
    mTimeCout += delta;
    if (mTimeCout < 1.0f) {
        return;
    }
    mTimeCout = 0;
    timeTarget -= 1.0f;
    const float remain = timeTarget;
    // A target of 2.5 goes 1.5, 0.5, -0.5: the first two are passed to TimeProcess, the third is
    // not and ends the countdown after about three seconds.
    if (remain >= 0 && TimeProcess) {
        TimeProcess(remain);
    }
    if (remain <= 0 && isStart) {
        Finish();
    }
}

void Timer::Finish() {
    // The flags drop before TimeComplete runs, so the callback can call StartCountTime again; with
    // mIsRunning still set, that call would return at once.
    isStart = false;
    mIsRunning = false;
    isComplete = true;
    if (isDestroyed) {
        engine::Destroy(gameObject());
    }
    if (TimeComplete) {
        TimeComplete();
    }
}
