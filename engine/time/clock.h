#pragma once
// Clocks for the frame loop: where the length of each frame comes from.
//
//   engine::SteadyClock clock;              // the machine's monotonic clock (the desktop loop)
//   engine::ManualClock clock;              // advanced by hand (tests, headless fixed steps)
//   engine::FrameStepper stepper(clock);
//   runtime.Step(stepper.Next());           // one frame as long as the time since the previous one
//
// Contracts: Now() is in seconds, monotonic, from an arbitrary origin. FrameStepper::Next() returns
// the seconds since its previous call (0 on the first call), never negative. Tests that want a frame of
// an exact length call Runtime::Step(dt) directly. Not thread-safe; one loop drives one stepper.

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override;

private:
    std::chrono::steady_clock::time_point mOrigin = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : mNow(start) {}
    double Now() const override { return mNow; }
    // Moves the clock forward; a negative or NaN step is ignored.
    void Advance(double seconds);

private:
    double mNow;
};

class FrameStepper {
public:
    explicit FrameStepper(const Clock& clock) : mClock(clock) {}
    double Next();

private:
    const Clock& mClock;
    double mLast = 0.0;
    bool mStarted = false;
};

}  // namespace engine
