#pragma once
// GameTime: the frame times of one runtime, in double precision. Time: the same values, statically, for
// the runtime that is current (Runtime::Current()); with no runtime they come from a process default.
//
//   float dt = static_cast<float>(engine::Time::deltaTime());
//   engine::Time::SetTimeScale(0.0);    // pause the game: scaled time stops, unscaled time goes on
//
// Contracts:
// - The runtime calls BeginFrame(unscaledDelta) once at the start of every frame, before any phase.
//   During frame N, frameCount() is N (the first frame is 1; 0 before any frame).
// - deltaTime = unscaledDeltaTime * timeScale (then capped by maximumDeltaTime when that is set);
//   time() sums deltaTime, unscaledTime() sums unscaledDeltaTime. A time scale of 0 stops time() and
//   everything that runs on it (scaled waits, scaled tweens); unscaledTime() still advances.
// - SetTimeScale: a negative or NaN scale becomes 0 and takes effect from the next frame's delta.
// - targetFrameRate (-1 = as fast as the platform goes) and vSyncCount (0 = off, 1..4 = every n-th
//   blank) are settings for the app host's loop; they do not change the times.
// - maximumDeltaTime (0 = no cap) caps the scaled delta of a long frame; unscaled values are never
//   capped.
// - Main thread only.

#include <cstdint>

namespace engine {

class GameTime {
public:
    void BeginFrame(double unscaledDelta);

    double deltaTime() const { return mDeltaTime; }
    double unscaledDeltaTime() const { return mUnscaledDeltaTime; }
    double time() const { return mTime; }
    double unscaledTime() const { return mUnscaledTime; }
    std::int64_t frameCount() const { return mFrameCount; }

    double timeScale() const { return mTimeScale; }
    void SetTimeScale(double scale);
    int targetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) {
        mTargetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
    }
    int vSyncCount() const { return mVSyncCount; }
    void SetVSyncCount(int count) { mVSyncCount = count < 0 ? 0 : (count > 4 ? 4 : count); }
    double maximumDeltaTime() const { return mMaximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds) { mMaximumDeltaTime = seconds > 0.0 ? seconds : 0.0; }

private:
    double mDeltaTime = 0.0;
    double mUnscaledDeltaTime = 0.0;
    double mTime = 0.0;
    double mUnscaledTime = 0.0;
    std::int64_t mFrameCount = 0;
    double mTimeScale = 1.0;
    int mTargetFrameRate = -1;
    int mVSyncCount = 1;
    double mMaximumDeltaTime = 0.0;
};

class Time {
public:
    static double deltaTime() { return Current().deltaTime(); }
    static double unscaledDeltaTime() { return Current().unscaledDeltaTime(); }
    static double time() { return Current().time(); }
    static double unscaledTime() { return Current().unscaledTime(); }
    static std::int64_t frameCount() { return Current().frameCount(); }
    static double timeScale() { return Current().timeScale(); }
    static void SetTimeScale(double scale) { Current().SetTimeScale(scale); }
    static int targetFrameRate() { return Current().targetFrameRate(); }
    static void SetTargetFrameRate(int framesPerSecond) { Current().SetTargetFrameRate(framesPerSecond); }
    static int vSyncCount() { return Current().vSyncCount(); }
    static void SetVSyncCount(int count) { Current().SetVSyncCount(count); }

    // The current runtime's GameTime, or the process default.
    static GameTime& Current();
    // Only the runtime calls this, when it becomes current or stops being so (null: the default).
    static void SetCurrent(GameTime* time);
};

}  // namespace engine
