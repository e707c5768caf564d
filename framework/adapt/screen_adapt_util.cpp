/*
 * Stretches a design length by how far the screen's shape falls short of the design's, and leaves
 * it alone otherwise. The short overloads fetch ScreenSize and use the two-argument ones, and the
 * int ones round that result with RoundHalfToEven. Being narrower and being shorter than the
 * design exclude each other, so a given screen stretches at most one of the two kinds of length.
 */
#include "framework/adapt/screen_adapt_util.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/rendering.h"

glm::vec2 ScreenAdaptUtil::ScreenSize() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        return {width_designed, height_designed};
    }
    return glm::vec2(engine::Rendering::Of(*runtime).ScreenSize());
}

float ScreenAdaptUtil::LengthFromHeight(float len, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return len;
    }
    const float ratio = screen.x / screen.y;
    const float designed = width_designed / height_designed;
    return ratio < designed ? len * designed / ratio : len;
}

float ScreenAdaptUtil::LengthFromWidth(float len, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return len;
    }
    const float ratio = screen.y / screen.x;
    const float designed = height_designed / width_designed;
    // 100 on 1080 x 1440 becomes 100 * 1.7778 / 1.3333, about 133.3, and the int form gives 133.
    return ratio < designed ? len * designed / ratio : len;
}

float ScreenAdaptUtil::LengthFromHeight(float len) {
    return LengthFromHeight(len, ScreenSize());
}

int ScreenAdaptUtil::LengthFromHeight(int len) {
    return RoundHalfToEven(LengthFromHeight(static_cast<float>(len)));
}

float ScreenAdaptUtil::LengthFromWidth(float len) {
    return LengthFromWidth(len, ScreenSize());
}

int ScreenAdaptUtil::LengthFromWidth(int len) {
    return RoundHalfToEven(LengthFromWidth(static_cast<float>(len)));
}

int ScreenAdaptUtil::RoundHalfToEven(float value) {
    const double v = value;
    // floor rounds down for negatives too, so the fraction is at least 0 and below 1: -2.5 gives
    // floor -3 and fraction 0.5, and the odd -3 moves up to -2.
    const double floor = std::floor(v);
    const double fraction = v - floor;
    if (fraction > 0.5) {
        return static_cast<int>(floor + 1.0);
    }
    if (fraction < 0.5) {
        return static_cast<int>(floor);
    }
    return std::fmod(floor, 2.0) == 0.0 ? static_cast<int>(floor) : static_cast<int>(floor + 1.0);
}
