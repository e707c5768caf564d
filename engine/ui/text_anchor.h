#pragma once
// TextAnchor: nine points of a rect, for text alignment and a layout group's child alignment. The
// value's column (value % 3) is left, centre, right; its row (value / 3) is upper, middle, lower.
//
// Plain values and pure functions: any thread.

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine
