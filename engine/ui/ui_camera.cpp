#include "engine/ui/ui_camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/gfx/projection.h"

namespace engine {

namespace {

glm::vec2 ToNdc(const UICameraInfo& camera, glm::vec2 screen) {
    const glm::vec4& r = camera.pixelRect;
    const float w = r.z != 0.0f ? r.z : 1.0f;
    const float h = r.w != 0.0f ? r.w : 1.0f;
    return {(screen.x - r.x) / w * 2.0f - 1.0f, (screen.y - r.y) / h * 2.0f - 1.0f};
}

}  // namespace

Ray ScreenPointToRay(const UICameraInfo* camera, glm::vec2 screenPoint) {
    if (camera == nullptr) {
        return {{screenPoint.x, screenPoint.y, -1.0e6f}, {0.0f, 0.0f, 1.0f}};
    }
    const glm::mat4 viewProjection = camera->projection * ViewFromCameraTransform(camera->cameraToWorld);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec2 ndc = ToNdc(*camera, screenPoint);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 direction = glm::vec3(farPoint) - glm::vec3(nearPoint);
    const float length = glm::length(direction);
    return {glm::vec3(nearPoint), length > 0.0f ? direction / length : glm::vec3(0.0f, 0.0f, 1.0f)};
}

glm::vec3 WorldToScreenPoint(const UICameraInfo* camera, const glm::vec3& world) {
    if (camera == nullptr) {
        return world;
    }
    const glm::mat4 view = ViewFromCameraTransform(camera->cameraToWorld);
    const glm::vec4 viewPoint = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = camera->projection * viewPoint;
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec4& r = camera->pixelRect;
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (ndc.y + 1.0f) * 0.5f * r.w, -viewPoint.z};
}

std::optional<glm::vec3> IntersectPlane(const Ray& ray, const glm::vec3& planePoint,
                                        const glm::vec3& planeNormal) {
    const float denominator = glm::dot(planeNormal, ray.direction);
    if (std::abs(denominator) < 1.0e-6f) {
        return std::nullopt;
    }
    const float t = glm::dot(planePoint - ray.origin, planeNormal) / denominator;
    return ray.origin + ray.direction * t;
}

}  // namespace engine
