#pragma once
// AnimationCurve: a keyframed curve of one float over time, as level designers draw easing and
// animation shapes in an editor (the clouds' glide, the game panel's slide).
//
//   engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
//   float y = curve.Evaluate(0.25f);
//
// Contracts:
// - Keys are kept sorted by time; two keys at the same time keep the later one.
// - Between two keys the curve is a cubic Hermite segment through their values with the left key's
//   out-tangent and the right key's in-tangent (value per unit of time). A non-finite tangent on
//   either side makes the segment a step that holds the left value.
// - Outside the keys the curve holds the first or last value. The result is never clamped to the
//   keys' range, so overshooting shapes come out as drawn.
// - No keys: 0 everywhere. One key: its value everywhere.
// - Evaluate is const and allocation-free; a curve shared by many tweens is read-only.
//
// Plain values: any thread, one at a time per curve.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S shape from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return mKeys; }
    std::size_t length() const { return mKeys.size(); }

private:
    void Normalise();

    std::vector<Keyframe> mKeys;
};

}  // namespace engine
