/*
 * Supplies elapsed seconds from a real or hand-driven source and turns successive readings into
 * frame lengths.
 */
#include "engine/time/clock.h"

namespace engine {

double SteadyClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mOrigin).count();
}

void ManualClock::Advance(double seconds) {
    // `!(x > 0)` also catches NaN.
    if (!(seconds > 0.0)) {
        return;
    }
    mNow += seconds;
}

double FrameStepper::Next() {
    const double now = mClock.Now();
    if (!mStarted) {
        mStarted = true;
        mLast = now;
        return 0.0;
    }
    // Readings of 5.0 and then 4.0 give a delta of 0 and leave mLast at 5.0, so no span counts
    // twice.
    const double delta = now > mLast ? now - mLast : 0.0;
    mLast = now > mLast ? now : mLast;
    return delta;
}

}  // namespace engine
