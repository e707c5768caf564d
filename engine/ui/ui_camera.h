#pragma once
// How the UI looks through cameras. A null camera stands for screen-space overlay canvases, whose world
// units are screen pixels (x from the left, y from the bottom); otherwise the canvas's camera (a
// screen-space-camera canvas's worldCamera) does the projection.
//
// Main thread only.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"

namespace engine {

// The ray through a screen point (pixels). Without a camera it runs along +z through (x, y).
Ray UIScreenPointToRay(const Camera* camera, glm::vec2 screenPoint);
// A world point on the screen in pixels; z is the distance in front of the camera (the point's own z
// without a camera).
glm::vec3 UIWorldToScreenPoint(const Camera* camera, const glm::vec3& world);
// The direction the camera looks in world space (+z without one).
glm::vec3 UICameraForward(const Camera* camera);
// The point where a ray meets a plane through `planePoint` with normal `planeNormal`, if it does.
std::optional<glm::vec3> IntersectPlane(const Ray& ray, const glm::vec3& planePoint,
                                        const glm::vec3& planeNormal);

}  // namespace engine
