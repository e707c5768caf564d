/*
 * Turns each raw frame length into scaled and unscaled deltas and running totals, and holds the
 * pointer through which the static accessors reach one GameTime.
 */
#include "engine/time/game_time.h"

#include <cmath>

namespace engine {
namespace {

GameTime gDefaultTime;
GameTime* gCurrentTime = &gDefaultTime;

}  // namespace

void GameTime::BeginFrame(double unscaledDelta) {
    if (!(unscaledDelta > 0.0) || !std::isfinite(unscaledDelta)) {
        unscaledDelta = 0.0;
    }
    ++mFrameCount;
    mUnscaledDeltaTime = unscaledDelta;
    mDeltaTime = unscaledDelta * mTimeScale;
    // The cap follows scaling: 0.5 s at scale 2 with a cap of 0.25 gives 0.25 scaled, 0.5
    // unscaled.
    if (mMaximumDeltaTime > 0.0 && mDeltaTime > mMaximumDeltaTime) {
        mDeltaTime = mMaximumDeltaTime;
    }
    mUnscaledTime += mUnscaledDeltaTime;
    mTime += mDeltaTime;
}

void GameTime::SetTimeScale(double scale) {
    mTimeScale = (scale > 0.0 && std::isfinite(scale)) ? scale : 0.0;
}

GameTime& Time::Current() {
    return *gCurrentTime;
}

void Time::SetCurrent(GameTime* time) {
    gCurrentTime = time != nullptr ? time : &gDefaultTime;
}

}  // namespace engine
