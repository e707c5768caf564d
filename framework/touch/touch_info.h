#pragma once
// TouchInfo: the followed finger as the touch detector reports it. Positions are screen pixels, x
// from the left and y from the bottom (the engine's screen space).

#include <glm/glm.hpp>

struct TouchInfo {
    glm::vec2 currentPoint{0.0f};   // this frame
    glm::vec2 previousPoint{0.0f};  // the frame before
    bool isFirstPoint = false;      // only in the frame the touch began
    glm::vec2 firstPoint{0.0f};     // where the touch began
    // False in the first frame; otherwise whether the finger moved more than a hair since the last
    // frame (squared distance above 0.001 px²).
    bool isMoved = false;
};
