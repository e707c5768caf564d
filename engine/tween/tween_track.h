#pragma once
// Tracks: what a tween animates. A track reads its start value when the tween starts (unless one was
// given), then writes interpolated values through a setter. Used by the TweenTo templates (tween.h);
// game code does not touch tracks directly.
//
// Main thread only.

#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace detail {

class Track {
public:
    virtual ~Track() = default;
    // Called once, when the tween first starts (after its delay and its OnStart).
    virtual void Begin() = 0;
    // `k` is the eased progress (0 = start value, 1 = end value; may overshoot). `increment` counts
    // whole (end - start) steps to add (incremental loops).
    virtual void Apply(float k, int increment) = 0;
    // A relative tween's end value is an offset from its start value.
    virtual void SetRelative(bool relative) = 0;
};

// How values of one type interpolate. Floats and glm vectors mix linearly; rotations slerp.
template <class V>
struct TweenValueTraits {
    static V Lerp(const V& a, const V& b, float k) { return a + (b - a) * k; }
    static V Offset(const V& a, const V& b, int steps) { return (b - a) * static_cast<float>(steps); }
    static V Add(const V& a, const V& b) { return a + b; }
};

template <>
struct TweenValueTraits<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float k) { return glm::slerp(a, b, k); }
    // Rotations do not accumulate by steps; incremental loops repeat the same turn.
    static glm::quat Offset(const glm::quat&, const glm::quat&, int) { return glm::quat(1, 0, 0, 0); }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return b * a; }
};

template <class V>
class ValueTrack final : public Track {
public:
    using Traits = TweenValueTraits<V>;

    ValueTrack(std::function<V()> getter, std::function<void(const V&)> setter, V to)
        : mGetter(std::move(getter)), mSetter(std::move(setter)), mTo(to) {}
    ValueTrack(std::function<void(const V&)> setter, V from, V to)
        : mSetter(std::move(setter)), mFrom(from), mTo(to), mHasFrom(true) {}

    void Begin() override {
        if (!mHasFrom && mGetter) {
            mFrom = mGetter();
        }
        if (mRelative) {
            mTo = Traits::Add(mFrom, mTo);
        }
    }
    void Apply(float k, int increment) override {
        V value = Traits::Lerp(mFrom, mTo, k);
        if (increment != 0) {
            value = Traits::Add(value, Traits::Offset(mFrom, mTo, increment));
        }
        mSetter(value);
    }
    void SetRelative(bool relative) override { mRelative = relative; }

private:
    std::function<V()> mGetter;
    std::function<void(const V&)> mSetter;
    V mFrom{};
    V mTo{};
    bool mHasFrom = false;
    bool mRelative = false;
};

}  // namespace detail
}  // namespace engine
