#pragma once
// Small shaping functions shared by the picture generators.

#include <algorithm>

namespace art {

inline float Saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Hermite step from 0 at e0 to 1 at e1 (e0 may be above e1 for a falling step).
inline float Smoothstep(float e0, float e1, float x) {
    const float t = Saturate((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace art
