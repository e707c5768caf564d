/*
 * Splits a simple polygon by ear clipping: the outline is cleaned of repeated and collinear
 * points, turned counter-clockwise, and then corners whose triangle holds no other point are cut
 * off until three points are left. Triangles are appended to the caller's vector as point triples,
 * and those already cut stay there when the function returns false.
 */
#include "engine/physics/polygon_triangulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise: (0, 0),
// (1, 0), (0, 1) gives 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

bool TriangulatePolygon(std::span<const glm::vec2> outline, std::vector<glm::vec2>& triangles) {
    // Tolerances relative to the outline's size, so a polygon in pixels and one in metres behave alike.
    float extent = 0.0f;
    for (const glm::vec2& p : outline) {
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    }
    const float weld = 1e-6f * std::max(extent, 1.0f);
    // Squared because it is compared with cross products, which are areas: an extent of 200 gives
    // a weld of 0.0002 and a flat of 4e-8.
    const float flat = weld * weld;

    std::vector<glm::vec2> points;
    points.reserve(outline.size());
    for (const glm::vec2& p : outline) {
        if (points.empty() || std::abs(p.x - points.back().x) > weld ||
            std::abs(p.y - points.back().y) > weld) {
            points.push_back(p);
        }
    }
    // An outline may repeat its first point at the end to close itself; the ring here closes
    // implicitly.
    while (points.size() > 1 && std::abs(points.front().x - points.back().x) <= weld &&
           std::abs(points.front().y - points.back().y) <= weld) {
        points.pop_back();
    }
    // Collinear points add nothing and would make ears without area.
    for (std::size_t i = 0; points.size() >= 3 && i < points.size();) {
        const glm::vec2& prev = points[(i + points.size() - 1) % points.size()];
        const glm::vec2& next = points[(i + 1) % points.size()];
        if (std::abs(Cross(prev, points[i], next)) <= flat) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            // The removal gave the previous point a new neighbour, so it is tested again.
            i = i > 0 ? i - 1 : 0;
        } else {
            ++i;
        }
    }
    if (points.size() < 3) {
        return false;
    }
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    // The ear test takes a positive cross product as convex, which holds only for
    // counter-clockwise order.
    if (twiceArea < 0.0f) {
        std::reverse(points.begin(), points.end());
    }

    // Ears are cut from this list of indices, so points itself never changes and references into
    // it stay valid.
    std::vector<std::size_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = i;
    }
    while (ring.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2& a = points[ring[(i + ring.size() - 1) % ring.size()]];
            const glm::vec2& b = points[ring[i]];
            const glm::vec2& c = points[ring[(i + 1) % ring.size()]];
            if (Cross(a, b, c) <= flat) {
                continue;  // a reflex corner is no ear
            }
            bool empty = true;
            for (std::size_t j = 0; j < ring.size() && empty; ++j) {
                const glm::vec2& p = points[ring[j]];
                // Corners are told apart by address, not value, so another vertex at the same
                // position as a corner still blocks the ear.
                if (&p != &a && &p != &b && &p != &c && InTriangle(p, a, b, c)) {
                    empty = false;
                }
            }
            if (!empty) {
                continue;
            }
            triangles.insert(triangles.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The cut changed the corners on both sides, so the search starts over on the smaller
            // ring.
            break;
        }
        // A full pass without an ear, as a self-crossing outline can cause, would otherwise repeat
        // forever.
        if (!clipped) {
            return false;
        }
    }
    const glm::vec2& a = points[ring[0]];
    const glm::vec2& b = points[ring[1]];
    const glm::vec2& c = points[ring[2]];
    if (Cross(a, b, c) <= flat) {
        return false;
    }
    // With this last one, n cleaned points give n - 2 triangles: five points give two in the loop
    // and one here.
    triangles.insert(triangles.end(), {a, b, c});
    return true;
}

}  // namespace engine
