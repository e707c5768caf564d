/*
 * Converts between screen pixels and world space for the UI, treating a null camera as an identity
 * mapping in which screen x and y are world x and y. Callers can pass either kind of canvas
 * through the same functions.
 */
#include "engine/ui/ui_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Ray UIScreenPointToRay(const Camera* camera, glm::vec2 screenPoint) {
    if (camera == nullptr) {
        // Starts a million units back, so content at a modest negative z still lies ahead of the
        // origin.
        return {{screenPoint.x, screenPoint.y, -1.0e6f}, {0.0f, 0.0f, 1.0f}};
    }
    return camera->ScreenPointToRay(screenPoint);
}

glm::vec3 UIWorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

glm::vec3 UICameraForward(const Camera* camera) {
    if (camera == nullptr) {
        return {0.0f, 0.0f, 1.0f};
    }
    return glm::normalize(camera->transform()->TransformDirection({0.0f, 0.0f, 1.0f}));
}

std::optional<glm::vec3> IntersectPlane(const Ray& ray, const glm::vec3& planePoint,
                                        const glm::vec3& planeNormal) {
    const float denominator = glm::dot(planeNormal, ray.direction);
    // A ray almost parallel to the plane would divide by nearly zero, so it counts as a miss.
    if (std::abs(denominator) < 1.0e-6f) {
        return std::nullopt;
    }
    const float t = glm::dot(planePoint - ray.origin, planeNormal) / denominator;
    return ray.origin + ray.direction * t;
}

}  // namespace engine
