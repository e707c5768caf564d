/*
 * Turns a width and height into the corners of one polygon piece. SetSize only stores the size and
 * marks the shape dirty; the corners are worked out when the base class next syncs.
 */
#include "engine/physics/box_collider_2d.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

BoxCollider2D::BoxCollider2D(const glm::vec2& size) {
    SetSize(size);
}

void BoxCollider2D::SetSize(const glm::vec2& size) {
    glm::vec2 usable = size;
    // Written as a negated >= so that a NaN side also lands here and becomes 0.
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f)) {
        LogLine(LogSeverity::Warning, "PHYSICS: box collider size (" + std::to_string(size.x) + ", " +
                                          std::to_string(size.y) + ") has a negative side; using 0 for it");
        usable.x = size.x >= 0.0f ? size.x : 0.0f;
        usable.y = size.y >= 0.0f ? size.y : 0.0f;
    }
    mSize = usable;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const {
    const glm::vec2 h = mSize * 0.5f;
    const glm::vec2 o = offset();
    const glm::vec2 corners[4] = {scale * (o + glm::vec2(-h.x, -h.y)), scale * (o + glm::vec2(h.x, -h.y)),
                                  scale * (o + glm::vec2(h.x, h.y)), scale * (o + glm::vec2(-h.x, h.y))};
    sink.ConvexPolygon(corners);
}

}  // namespace engine
