#pragma once
// GraphicRaycaster: makes the canvas on its object (and nested canvases without a raycaster of their
// own) hittable by pointers. A graphic is hit when it is a raycast target, was drawn at the last
// preparation (not culled), the pointer's ray meets its rect, it faces the camera (unless reversed
// graphics are allowed) and every raycast filter above it accepts the point (Graphic::Raycast).
//
// Main thread only.

#include "engine/core/component.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    static constexpr bool kCopyable = true;

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;

    // Graphics turned away from the camera (a card flipped over) are not hit. Default true.
    bool ignoreReversedGraphics() const { return mIgnoreReversed; }
    void SetIgnoreReversedGraphics(bool ignore) { mIgnoreReversed = ignore; }

private:
    bool mIgnoreReversed = true;
};

}  // namespace engine
