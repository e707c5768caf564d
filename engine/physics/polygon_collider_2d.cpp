/*
 * Cuts an outline into triangles as soon as it is set, so BuildShapes only has to offset, scale
 * and pass on a ready list. A rebuild after a scale change needs no new triangulation.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/polygon_triangulation.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D(std::vector<glm::vec2> points) {
    SetPoints(std::move(points));
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    mPoints = std::move(points);
    // TriangulatePolygon appends, and the early return below must not leave triangles of the old
    // outline.
    mTriangles.clear();
    for (const glm::vec2& p : mPoints) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            LogLine(LogSeverity::Warning,
                    "PHYSICS: polygon collider point is not a number; the polygon has no area");
            MarkShapeDirty();
            return;
        }
    }
    // On failure the triangles cut so far stay in mTriangles and still become pieces.
    if (!TriangulatePolygon(mPoints, mTriangles)) {
        LogLine(LogSeverity::Warning, "PHYSICS: polygon collider with " + std::to_string(mPoints.size()) +
                                          " points is not a simple polygon; " +
                                          std::to_string(mTriangles.size() / 3) +
                                          " triangles of it are used");
    }
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const {
    const glm::vec2 o = offset();
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping around.
    for (std::size_t i = 0; i + 2 < mTriangles.size(); i += 3) {
        const glm::vec2 triangle[3] = {scale * (mTriangles[i] + o), scale * (mTriangles[i + 1] + o),
                                       scale * (mTriangles[i + 2] + o)};
        sink.ConvexPolygon(triangle);
    }
}

}  // namespace engine
