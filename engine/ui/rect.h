#pragma once
// Rect: an axis-aligned rectangle in some 2-D space, by its lower-left corner and size (y up).
//
// Plain values and pure functions: any thread.

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // (xMin, yMin, xMax, yMax), the form clip rectangles take in shaders.
    glm::vec4 MinMaxVector() const { return {x, y, x + width, y + height}; }

    // Edges included.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    // The common part; zero-sized (at the nearer edge) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        const float x0 = std::max(x, other.x);
        const float y0 = std::max(y, other.y);
        const float x1 = std::max(x0, std::min(xMax(), other.xMax()));
        const float y1 = std::max(y0, std::min(yMax(), other.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
    // Normalised coordinates (0..1 over the rect) of a point, and back.
    glm::vec2 PointToNormalized(glm::vec2 p) const {
        return {width != 0.0f ? (p.x - x) / width : 0.0f, height != 0.0f ? (p.y - y) / height : 0.0f};
    }
    glm::vec2 NormalizedToPoint(glm::vec2 n) const { return {x + width * n.x, y + height * n.y}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
