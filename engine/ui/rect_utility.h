#pragma once
// Conversions between screen points and rect transforms. Screen points are pixels, x from the left and
// y from the bottom; `camera` is the canvas's event camera (null for screen-space overlay canvases,
// whose world units are screen pixels). A point is found where the ray through the screen point meets
// the rect's plane, so rotated and tilted rects work too.
//
// Plain values and pure functions: any thread.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/ui_camera.h"

namespace engine {

class RectTransform;

namespace RectTransformUtility {

// The point in the rect's local space; false when the ray runs parallel to the rect.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec2& localPoint);
// The point on the rect's plane in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec3& worldPoint);
// Whether the screen point falls inside the rect (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
// A world point on the screen (x, y in pixels).
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);

}  // namespace RectTransformUtility

}  // namespace engine
