#pragma once
// Geometry on the CPU: triangles given by indices into per-vertex arrays. A draw list transforms it by
// the draw's world matrix and streams it with the rest of the frame; nothing is kept on the GPU.
//
// Plain values and pure functions: any thread.

#include "engine/gfx/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Mesh {
    std::vector<glm::vec3> positions;    // local space
    std::vector<glm::vec2> uvs;          // empty, or one per position
    std::vector<Color> colors;           // empty (white), or one per position
    std::vector<std::uint32_t> indices;  // three per triangle, each below positions.size()
};

}  // namespace engine
