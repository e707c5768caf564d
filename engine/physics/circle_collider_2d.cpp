/*
 * Reduces a radius and an offset to one circle piece, built when the base class next syncs.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"

namespace engine {

CircleCollider2D::CircleCollider2D(float radius) {
    SetRadius(radius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius >= 0.0f)) {
        LogLine(LogSeverity::Warning,
                "PHYSICS: circle collider radius " + std::to_string(radius) + " is not a length; using 0");
        radius = 0.0f;
    }
    mRadius = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const {
    // The columns of scale are the scaled X and Y axes: lengths 2 and 3 turn a radius of 0.5 into
    // 1.5.
    const float grow = std::max(glm::length(scale[0]), glm::length(scale[1]));
    sink.Circle(scale * offset(), mRadius * grow);
}

}  // namespace engine
