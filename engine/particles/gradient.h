#pragma once
// Colours that particle settings take: Gradient (colour keys and alpha keys over normalised time) and
// MinMaxGradient (a colour, a random colour between two, a gradient, or a random point of a gradient).
//
//   engine::Gradient fade({{{1, 0.8f, 0.3f, 1}, 0.0f}, {{1, 0.2f, 0.1f, 1}, 1.0f}},   // colour keys
//                         {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});                 // alpha keys
//   colorOverLifetime.color = fade;
//
// Contracts:
// - At most kMaxKeys colour keys and kMaxKeys alpha keys (no heap), kept sorted by time; extra keys are
//   dropped (logged). The colour keys give red, green and blue (their alpha is ignored), the alpha keys
//   give alpha. Without colour keys the colour is white, without alpha keys alpha is 1.
// - Blend interpolates linearly between keys; Fixed holds each key's value until the next key's time
//   (a hard switch, for strobing colours). Before the first key and after the last, their values hold.
//
// Plain values: any thread, one at a time per value; the particle systems read them on the main thread.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/gfx/color.h"

namespace engine {

struct GradientColorKey {
    Color color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode : std::uint8_t { Blend, Fixed };

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // Opaque white.
    Gradient() = default;
    Gradient(std::initializer_list<GradientColorKey> colorKeys,
             std::initializer_list<GradientAlphaKey> alphaKeys, GradientMode mode = GradientMode::Blend);
    // A single colour from time 0 to time 1 (alpha from the colour).
    static Gradient Solid(const Color& color);

    void SetKeys(std::initializer_list<GradientColorKey> colorKeys,
                 std::initializer_list<GradientAlphaKey> alphaKeys);
    GradientMode mode() const { return mMode; }
    void SetMode(GradientMode mode) { mMode = mode; }

    int colorKeyCount() const { return mColorCount; }
    int alphaKeyCount() const { return mAlphaCount; }
    const GradientColorKey& colorKey(int index) const { return mColors[static_cast<std::size_t>(index)]; }
    const GradientAlphaKey& alphaKey(int index) const { return mAlphas[static_cast<std::size_t>(index)]; }

    Color Evaluate(float time) const;

private:
    std::array<GradientColorKey, kMaxKeys> mColors{};
    std::array<GradientAlphaKey, kMaxKeys> mAlphas{};
    int mColorCount = 0;
    int mAlphaCount = 0;
    GradientMode mMode = GradientMode::Blend;
};

enum class GradientPick : std::uint8_t {
    Constant,      // colorMax
    TwoConstants,  // random between colorMin and colorMax
    OverTime,      // gradientMax at the normalised time
    RandomColor,   // gradientMax at a random time
};

struct MinMaxGradient {
    GradientPick mode = GradientPick::Constant;
    Color colorMin{1.0f};
    Color colorMax{1.0f};
    Gradient gradientMax;

    MinMaxGradient() = default;
    // Implicit on purpose: a plain colour is a constant setting.
    MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode(GradientPick::TwoConstants), colorMin(min), colorMax(max) {}
    MinMaxGradient(const Gradient& gradient) : mode(GradientPick::OverTime), gradientMax(gradient) {}
    static MinMaxGradient RandomColor(const Gradient& gradient) {
        MinMaxGradient value(gradient);
        value.mode = GradientPick::RandomColor;
        return value;
    }

    // `time` is the normalised time (OverTime), `lerp` in 0..1 the random pick (TwoConstants,
    // RandomColor).
    Color Evaluate(float time, float lerp) const;
};

}  // namespace engine
