/*
 * Builds a sorted key list without duplicate times and samples it as a piecewise cubic. The
 * constructors that take keys and AddKey all end in Normalise, and Evaluate depends on what it
 * leaves: the binary search needs the order, and the division by the segment length needs distinct
 * times.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : mKeys(keys) {
    Normalise();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    Normalise();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. The slope is then 0 and Normalise keeps just the second
    // key, so the curve is v1 everywhere.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    mKeys.push_back(key);
    Normalise();
}

void AnimationCurve::Normalise() {
    // Stable, so that of two keys at one time the one given later ends up last and survives.
    std::stable_sort(mKeys.begin(), mKeys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::vector<Keyframe> unique;
    unique.reserve(mKeys.size());
    for (const Keyframe& key : mKeys) {
        if (!unique.empty() && unique.back().time == key.time) {
            unique.back() = key;
        } else {
            unique.push_back(key);
        }
    }
    mKeys = std::move(unique);
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) {
        return 0.0f;
    }
    if (mKeys.size() == 1 || !(time > mKeys.front().time)) {
        return mKeys.front().value;  // also NaN
    }
    if (time >= mKeys.back().time) {
        return mKeys.back().value;
    }
    // The first key after `time`; the segment is [right - 1, right].
    const auto right = std::upper_bound(mKeys.begin(), mKeys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave `time` after the first key and before the last, so both neighbours
    // exist.
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights. Tangents are per unit of time, so dt scales them to the segment. Linear(0,
    // 0, 2, 4) at 0.5 has s = 0.25 and sums 0.5625 + 0.625 - 0.1875 = 1.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
