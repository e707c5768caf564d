/*
 * Stores colour and alpha keys in two independent, time-sorted arrays and samples them at a given
 * time. SetKeys fills both through InsertSorted, and Evaluate relies on that order when Locate
 * searches for the keys around a time. The two tracks may have different key counts and times, so
 * each is located separately. MinMaxGradient builds on this by choosing between fixed colours and
 * a gradient sample according to its mode.
 */
#include "engine/particles/gradient.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

void WarnDropped(const char* kind) {
    LogLine(LogSeverity::Warning, std::string("PARTICLES: a gradient holds at most ") +
                                      std::to_string(Gradient::kMaxKeys) + " " + kind +
                                      " keys; the rest are dropped");
}

// Inserts in time order; keys with equal times keep the order they were given in.
template <class Key, std::size_t N>
int InsertSorted(std::array<Key, N>& keys, int count, const Key& key) {
    // Needs a free slot, so callers check count against kMaxKeys first. Adding time 0.5 to keys at
    // 0 and 1 moves the 1 to slot 2 and puts the new key in slot 1.
    int at = count;
    while (at > 0 && keys[static_cast<std::size_t>(at - 1)].time > key.time) {
        keys[static_cast<std::size_t>(at)] = keys[static_cast<std::size_t>(at - 1)];
        --at;
    }
    keys[static_cast<std::size_t>(at)] = key;
    return count + 1;
}

// The keys around `time`: the index of the last key at or before it (or 0) and the blend towards the
// next one.
template <class Key, std::size_t N>
void Locate(const std::array<Key, N>& keys, int count, float time, GradientMode mode, int& index,
            float& blend) {
    // Needs at least one key; Evaluate skips the call for an empty track.
    index = 0;
    blend = 0.0f;
    if (time <= keys[0].time) {
        return;
    }
    for (int i = 1; i < count; ++i) {
        const Key& b = keys[static_cast<std::size_t>(i)];
        // Strictly less, so a time equal to a later key's time already belongs to that key: Fixed
        // switches exactly there.
        if (time < b.time) {
            index = i - 1;
            const Key& a = keys[static_cast<std::size_t>(index)];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25.
            blend = mode == GradientMode::Fixed || span <= 0.0f ? 0.0f : (time - a.time) / span;
            return;
        }
    }
    index = count - 1;
}

}  // namespace

Gradient::Gradient(std::initializer_list<GradientColorKey> colorKeys,
                   std::initializer_list<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mMode(mode) {
    SetKeys(colorKeys, alphaKeys);
}

Gradient Gradient::Solid(const Color& color) {
    // With one key per track, Locate gives index 0 and blend 0 for every time, so the colour never
    // changes.
    return Gradient({{color, 0.0f}}, {{color.a, 0.0f}});
}

void Gradient::SetKeys(std::initializer_list<GradientColorKey> colorKeys,
                       std::initializer_list<GradientAlphaKey> alphaKeys) {
    // Resetting the counts is enough to discard the old keys, since Evaluate reads no slot at or
    // past them.
    mColorCount = 0;
    mAlphaCount = 0;
    for (const GradientColorKey& key : colorKeys) {
        // The first kMaxKeys keys as given are kept, even if a dropped one has an earlier time.
        // Leaving the loop here logs one warning however many are extra.
        if (mColorCount == kMaxKeys) {
            WarnDropped("colour");
            break;
        }
        mColorCount = InsertSorted(mColors, mColorCount, key);
    }
    for (const GradientAlphaKey& key : alphaKeys) {
        if (mAlphaCount == kMaxKeys) {
            WarnDropped("alpha");
            break;
        }
        mAlphaCount = InsertSorted(mAlphas, mAlphaCount, key);
    }
}

Color Gradient::Evaluate(float time) const {
    // Opaque white, which remains in the channels of a track without keys.
    Color result{1.0f};
    int index = 0;
    float blend = 0.0f;
    if (mColorCount > 0) {
        Locate(mColors, mColorCount, time, mMode, index, blend);
        const Color& a = mColors[static_cast<std::size_t>(index)].color;
        // The last key has no successor and is paired with itself, so no unused slot is read.
        const Color& b = mColors[static_cast<std::size_t>(index + 1 < mColorCount ? index + 1 : index)].color;
        result.r = a.r + (b.r - a.r) * blend;
        result.g = a.g + (b.g - a.g) * blend;
        result.b = a.b + (b.b - a.b) * blend;
    }
    if (mAlphaCount > 0) {
        // Reusing index and blend is fine because Locate resets both before searching.
        Locate(mAlphas, mAlphaCount, time, mMode, index, blend);
        const float a = mAlphas[static_cast<std::size_t>(index)].alpha;
        const float b = mAlphas[static_cast<std::size_t>(index + 1 < mAlphaCount ? index + 1 : index)].alpha;
        result.a = a + (b - a) * blend;
    }
    return result;
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
        case GradientPick::Constant:
            return colorMax;
        case GradientPick::TwoConstants:
            return colorMin + (colorMax - colorMin) * lerp;
        case GradientPick::OverTime:
            return gradientMax.Evaluate(time);
        case GradientPick::RandomColor:
            // The random pick serves as the time here, and `time` is ignored.
            return gradientMax.Evaluate(lerp);
    }
    return colorMax;
}

}  // namespace engine
