#pragma once
// Splits a simple polygon into triangles (ear clipping). Internal to engine/physics.
//
// Pure function: any thread.

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Appends three points per triangle to `triangles`, each triangle counter-clockwise. The outline may
// wind either way; repeated and collinear points are dropped first. Returns false when the outline
// has fewer than three usable points or crosses itself so that no ear is left (the triangles found
// up to then are kept).
bool TriangulatePolygon(std::span<const glm::vec2> outline, std::vector<glm::vec2>& triangles);

}  // namespace engine
