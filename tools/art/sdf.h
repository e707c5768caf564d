#pragma once
// Signed distances of plane shapes, the outlines of every vector-drawn picture.
//
// All distances are in the caller's units (pixels for the picture generators): negative inside the
// shape, 0 on its edge, positive outside. Coordinates follow the pictures: x to the right, y down.
// Booleans on distances (min = union, max = intersection) are exact outside and close enough inside
// for anti-aliased edges, which only look at the distance within a pixel of the edge.

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace art {

inline float SdCircle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// A box of half size `half` with corners rounded by `radius` (at most the smaller half size).
inline float SdRoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A rounded box with a radius per corner: x top-left, y top-right, z bottom-right, w bottom-left.
inline float SdRoundBox4(glm::vec2 p, glm::vec2 centre, glm::vec2 half, glm::vec4 radii) {
    const glm::vec2 d = p - centre;
    const float r = d.x < 0.0f ? (d.y < 0.0f ? radii.x : radii.w) : (d.y < 0.0f ? radii.y : radii.z);
    const glm::vec2 q = glm::abs(d) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the segment a-b (0 on it).
inline float DistSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

inline float SdCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    return DistSegment(p, a, b) - radius;
}

// A capsule whose radius goes from ra at a to rb at b along the segment (a stroke that tapers).
inline float SdTaper(glm::vec2 p, glm::vec2 a, glm::vec2 b, float ra, float rb) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
}

// An ellipse of half axes `radii`; the distance is approximate (exact on the axes), which is all an
// anti-aliased edge needs.
inline float SdEllipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    if (k < 1e-6f) {
        return -std::min(radii.x, radii.y);
    }
    // k = |p / r| and |p / r^2| as in the usual first-order estimate: exact on the axes, never above the
    // true distance outside.
    return (k - 1.0f) * k / std::max(glm::length(q / radii), 1e-6f);
}

// A closed polygon (any winding, self-intersections count by the even-odd rule).
inline float SdPolygon(glm::vec2 p, std::span<const glm::vec2> v) {
    if (v.empty()) {
        return 1e9f;
    }
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float len2 = glm::dot(e, e);
        const float h = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 b = w - e * h;
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

// The band of half width `halfWidth` around the outline of a shape.
inline float Shell(float d, float halfWidth) {
    return std::fabs(d) - halfWidth;
}

inline float Subtract(float d, float cut) {
    return std::max(d, -cut);
}

// Union that rounds the joint over `k` units.
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// p turned by -angle about `centre`, so a shape evaluated at the result appears turned by +angle
// (radians, clockwise on screen since y points down).
inline glm::vec2 Rotate(glm::vec2 p, glm::vec2 centre, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::vec2 d = p - centre;
    return centre + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

}  // namespace art
