#pragma once
// ICanvasRaycastFilter: a component that can refuse a raycast hit on the graphics at and below its
// object (a canvas group that does not block raycasts, a clip mask, an image's alpha test, a game's own
// touch filter). Every filter from the hit graphic up to the first canvas with its own sorting must
// accept the point.
//
// Main thread only.

#include <glm/vec2.hpp>

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    // screenPoint in pixels (x from the left, y from the bottom); eventCamera is null for overlay
    // canvases.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;

protected:
    ~ICanvasRaycastFilter() = default;
};

}  // namespace engine
