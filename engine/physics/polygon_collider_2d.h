#pragma once
// PolygonCollider2D: a simple polygon (convex or not, without self-crossings) from its outline points
// in the object's local space, in either winding. It is split into triangles when the points change.
//
// Main thread only.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    static constexpr bool kCopyable = true;

    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<glm::vec2> points);

    const std::vector<glm::vec2>& points() const { return mPoints; }
    // Fewer than 3 usable points, or an outline that cannot be split into triangles, leaves the
    // collider (or the part that could not be split) without area (logged).
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const override;

private:
    std::vector<glm::vec2> mPoints;
    std::vector<glm::vec2> mTriangles;  // three points each, from mPoints
};

}  // namespace engine
