#pragma once
// UIMesh: the triangles a graphic draws, in its own local space (the space of its rect), split into
// segments that each sample one texture (a text spanning two glyph atlas pages has two).
//
// Graphics fill a UIMesh in OnPopulateMesh; the canvas moves it into canvas space and batches it.
// Clear keeps the memory, so refilling a mesh of a size seen before allocates nothing.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/gfx/color.h"

namespace engine {

class Texture;

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color{1.0f};
};

struct UIMeshSegment {
    // The texture sampled, or null for the graphic's main texture (white when it has none).
    const Texture* texture = nullptr;
    // A glyph atlas page for text (the texture is looked up when the canvas batches), or -1.
    int page = -1;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UIMesh {
public:
    void Clear() {
        mVertices.clear();
        mIndices.clear();
        mSegments.clear();
    }

    // Starts a new segment for the triangles that follow. Without a call, one segment with the
    // graphic's main texture covers everything.
    void BeginSegment(const Texture* texture, int page = -1);

    std::uint32_t AddVertex(const UIVertex& vertex) {
        mVertices.push_back(vertex);
        return static_cast<std::uint32_t>(mVertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four corners in order around the quad (two triangles 0-1-2, 2-3-0).
    void AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3);
    // An axis-aligned quad from (x0, y0) to (x1, y1) with texture coordinates (u0, v0)-(u1, v1).
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);

    const std::vector<UIVertex>& Vertices() const { return mVertices; }
    std::vector<UIVertex>& Vertices() { return mVertices; }
    const std::vector<std::uint32_t>& Indices() const { return mIndices; }
    // Every segment; after FinishSegments there is at least one when there are triangles.
    const std::vector<UIMeshSegment>& Segments() const { return mSegments; }
    bool IsEmpty() const { return mIndices.empty(); }

    // Closes the last segment (and makes the default one when none was begun).
    void FinishSegments();

private:
    std::vector<UIVertex> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<UIMeshSegment> mSegments;
};

}  // namespace engine
