#pragma once
// What the UI needs to know of a camera: to place a screen-space-camera canvas in front of it, to turn
// screen points into rays for raycasts and to project world points to the screen.
//
// A camera component takes part by implementing UICamera (the scene's camera, or an adapter next to
// it). Screen points are pixels, x from the left and y from the bottom, as touches report them.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UICameraInfo {
    glm::mat4 cameraToWorld{1.0f};                // the camera's transform; it looks along its +z with +y up
    glm::mat4 projection{1.0f};                   // GL conventions (projection.h)
    glm::vec4 pixelRect{0.0f, 0.0f, 1.0f, 1.0f};  // the viewport in screen pixels: x, y, width, height
    bool orthographic = true;
    float orthographicSize = 1.0f;  // half the view height in world units (orthographic)
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

class UICamera {
public:
    virtual UICameraInfo GetUICameraInfo() const = 0;

protected:
    ~UICamera() = default;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // normalised
};

// The ray through a screen point. Without a camera (screen-space overlay, where world units are
// screen pixels) it runs along +z through (x, y).
Ray ScreenPointToRay(const UICameraInfo* camera, glm::vec2 screenPoint);
// A world point on the screen; z is the distance in front of the camera (the point's own z without
// a camera).
glm::vec3 WorldToScreenPoint(const UICameraInfo* camera, const glm::vec3& world);
// The point where a ray meets a plane through `planePoint` with normal `planeNormal`, if it does.
std::optional<glm::vec3> IntersectPlane(const Ray& ray, const glm::vec3& planePoint,
                                        const glm::vec3& planeNormal);

}  // namespace engine
