#pragma once
// Values that particle settings take: a curve of keys over normalised time, and MinMaxCurve, which is a
// constant, a random value between two constants, a curve, or a random value between two curves.
//
//   main.startSize = 2.0f;                                  // constant
//   main.startSize = engine::MinMaxCurve(0.5f, 1.5f);       // random between two constants
//   sizeOverLifetime.size = engine::MinMaxCurve(1.0f, engine::ParticleCurve::Linear(1.0f, 0.0f));
//
// Contracts:
// - ParticleCurve holds at most kMaxKeys keys (no heap), sorted by time, and interpolates linearly;
//   before the first key and after the last it holds their values. A curve without keys is 0.
// - Times are normalised: a setting evaluated over a particle's life gets age / lifetime, one evaluated
//   over the system's cycle gets cycle time / duration; both run 0..1.
// - Assigning a new MinMaxCurve replaces the mode and every value: assigning a constant to a setting
//   that was random makes it that single constant.
//
// Plain values: any thread, one at a time per value; the particle systems read them on the main thread.

#include <array>
#include <cstdint>
#include <initializer_list>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

class ParticleCurve {
public:
    static constexpr int kMaxKeys = 8;

    ParticleCurve() = default;
    // Keys in any order; beyond kMaxKeys they are dropped (logged).
    ParticleCurve(std::initializer_list<CurveKey> keys);
    // A straight line from `start` at time 0 to `end` at time 1.
    static ParticleCurve Linear(float start, float end);

    // Inserts a key in time order. False (logged) when the curve is full.
    bool AddKey(float time, float value);
    void Clear() { mCount = 0; }

    int keyCount() const { return mCount; }
    const CurveKey& key(int index) const { return mKeys[static_cast<std::size_t>(index)]; }

    float Evaluate(float time) const;

private:
    std::array<CurveKey, kMaxKeys> mKeys{};
    int mCount = 0;
};

enum class CurveMode : std::uint8_t { Constant, TwoConstants, Curve, TwoCurves };

struct MinMaxCurve {
    CurveMode mode = CurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;  // the value of a Constant
    float curveMultiplier = 1.0f;
    ParticleCurve curveMin;
    ParticleCurve curveMax;  // the curve of a Curve

    MinMaxCurve() = default;
    // Implicit on purpose: a plain number is a constant setting.
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(CurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, const ParticleCurve& curve)
        : mode(CurveMode::Curve), curveMultiplier(multiplier), curveMax(curve) {}
    MinMaxCurve(float multiplier, const ParticleCurve& min, const ParticleCurve& max)
        : mode(CurveMode::TwoCurves), curveMultiplier(multiplier), curveMin(min), curveMax(max) {}

    // The setting read as one constant: the constant, or the upper constant of a random pair (a curve's
    // multiplier for the curve modes).
    float constant() const {
        return mode == CurveMode::Constant || mode == CurveMode::TwoConstants ? constantMax : curveMultiplier;
    }

    // `time` is the normalised time (used by the curve modes); `lerp` in 0..1 picks between the two
    // constants or curves (ignored by the single modes).
    float Evaluate(float time, float lerp) const;
};

}  // namespace engine
