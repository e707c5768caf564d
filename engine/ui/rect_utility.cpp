/*
 * Turns screen points into points on a rect by casting a ray through the pixel and meeting the
 * rect's plane. The local conversion builds on the world one, and the containment test on the
 * local one, so a missed plane makes all three return false. On a miss the output point is left
 * unwritten, so callers must check the result before reading it.
 */
#include "engine/ui/rect_utility.h"

#include "engine/ui/rect_transform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec3& worldPoint) {
    // The plane passes through the pivot and faces along the rect's own z axis.
    const auto hit = IntersectPlane(UIScreenPointToRay(camera, screenPoint), rect.position(),
                                    rect.TransformDirection({0.0f, 0.0f, 1.0f}));
    if (!hit) {
        return false;
    }
    worldPoint = *hit;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    localPoint = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
    return glm::vec2(UIWorldToScreenPoint(camera, worldPoint));
}

}  // namespace engine::RectTransformUtility
