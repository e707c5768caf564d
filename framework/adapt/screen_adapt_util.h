#pragma once
// ScreenAdaptUtil: lengths designed for the portrait 1080 x 1920 screen, adapted to the real screen.
//
//   LengthFromHeight(len): on a screen narrower than the design (width / height below 1080 / 1920)
//     len * (1080 / 1920) / (width / height), else len. 100 on 1080 x 2400 gives 125.
//   LengthFromWidth(len): on a screen shorter than the design (height / width below 1920 / 1080)
//     len * (1920 / 1080) / (height / width), else len.
// The int forms round the result to the nearest integer, halves to even. The forms without a size use
// the current screen (ScreenSize); a size with a zero or negative side leaves the length as it is.
//
// Main thread only for the forms that read the current screen.

#include <glm/vec2.hpp>

class ScreenAdaptUtil {
public:
    static constexpr float width_designed = 1080.0f;
    static constexpr float height_designed = 1920.0f;

    // The screen in pixels: the current runtime's rendering size (1080 x 1920 without a runtime).
    static glm::vec2 ScreenSize();

    static float LengthFromHeight(float len);
    static int LengthFromHeight(int len);
    static float LengthFromWidth(float len);
    static int LengthFromWidth(int len);

    static float LengthFromHeight(float len, glm::vec2 screen);
    static float LengthFromWidth(float len, glm::vec2 screen);
    // Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfToEven(float value);
};
