/*
 * Keeps up to kMaxKeys keys sorted by time, interpolates between them, and turns a particle
 * setting into one number. Both the constructor and Linear add keys through AddKey, which
 * maintains the order that ParticleCurve::Evaluate depends on. MinMaxCurve::Evaluate then picks
 * constants or curves by mode.
 */
#include "engine/particles/min_max_curve.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

ParticleCurve::ParticleCurve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& key : keys) {
        // The result is ignored, so each key beyond the limit is dropped with its own warning.
        AddKey(key.time, key.value);
    }
}

ParticleCurve ParticleCurve::Linear(float start, float end) {
    return ParticleCurve{{0.0f, start}, {1.0f, end}};
}

bool ParticleCurve::AddKey(float time, float value) {
    if (mCount == kMaxKeys) {
        LogLine(LogSeverity::Warning, "PARTICLES: a curve holds at most " + std::to_string(kMaxKeys) +
                                          " keys; the key at time " + std::to_string(time) + " is dropped");
        return false;
    }
    int at = mCount;
    // Equal times keep insertion order, which allows a step: with keys (0, 1), (0.5, 1), (0.5, 3)
    // the value jumps to 3 at 0.5.
    while (at > 0 && mKeys[static_cast<std::size_t>(at - 1)].time > time) {
        mKeys[static_cast<std::size_t>(at)] = mKeys[static_cast<std::size_t>(at - 1)];
        --at;
    }
    mKeys[static_cast<std::size_t>(at)] = CurveKey{time, value};
    ++mCount;
    return true;
}

float ParticleCurve::Evaluate(float time) const {
    if (mCount == 0) {
        return 0.0f;
    }
    if (time <= mKeys[0].time) {
        return mKeys[0].value;
    }
    for (int i = 1; i < mCount; ++i) {
        const CurveKey& b = mKeys[static_cast<std::size_t>(i)];
        if (time < b.time) {
            const CurveKey& a = mKeys[static_cast<std::size_t>(i - 1)];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            // Linear(1, 0) at 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
            return a.value + (b.value - a.value) * t;
        }
    }
    return mKeys[static_cast<std::size_t>(mCount - 1)].value;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
        case CurveMode::Constant:
            return constantMax;
        case CurveMode::TwoConstants:
            return constantMin + (constantMax - constantMin) * lerp;
        case CurveMode::Curve:
            return curveMultiplier * curveMax.Evaluate(time);
        case CurveMode::TwoCurves: {
            const float a = curveMin.Evaluate(time);
            // Both curves are read at the same time, then mixed and scaled: values 1 and 3 with
            // lerp 0.25 and multiplier 2 give 2 * 1.5 = 3.
            return curveMultiplier * (a + (curveMax.Evaluate(time) - a) * lerp);
        }
    }
    return constantMax;
}

}  // namespace engine
