#pragma once
// Eases: the standard easing equations (Robert Penner's set) that map a tween's progress 0..1 to the
// share of the way from its start value to its end value.
//
//   float k = engine::Evaluate(engine::Ease::OutBack, 0.5f);   // 1.0877: overshoots, then settles
//
// Contracts:
// - Every ease gives 0 at 0 and 1 at 1. Back and Elastic eases leave 0..1 in between (overshoot);
//   callers must not clamp them.
// - Inputs outside 0..1 are clamped first (a tween never asks for them).
// - kDefaultEase is what a tween uses when no ease is set: OutQuad. Sequences default to Linear.
// - Pure functions; any thread.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// The ease's name as written in code and data ("OutBack"); "Linear" for an unknown value.
std::string_view EaseName(Ease ease);
// The ease of that name (exact spelling), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
