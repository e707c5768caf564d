/*
 * Converts colours between floating point and 8-bit channels, clamping on the way to bytes.
 */
#include "engine/gfx/color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {  // also catches NaN
        return 0;
    }
    // 0.5 becomes 127.5, which lround takes away from zero to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 color) {
    return Color(color.r, color.g, color.b, color.a) / 255.0f;
}

}  // namespace engine
