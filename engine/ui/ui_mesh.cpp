/*
 * Vertices and indices are appended to flat arrays, and a segment is just a range of indices whose
 * count stays 0 until the next BeginSegment or FinishSegments measures it.
 */
#include "engine/ui/ui_mesh.h"

namespace engine {

void UIMesh::BeginSegment(const Texture* texture, int page) {
    // Triangles added before the first BeginSegment get their default segment here, ahead of the
    // new one.
    FinishSegments();
    const auto first = static_cast<std::uint32_t>(mIndices.size());
    // A last segment that got no triangles is overwritten, so two calls in a row leave one entry.
    if (!mSegments.empty() && mSegments.back().indexCount == 0) {
        mSegments.back() = UIMeshSegment{texture, page, first, 0};
        return;
    }
    mSegments.push_back(UIMeshSegment{texture, page, first, 0});
}

void UIMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mIndices.push_back(a);
    mIndices.push_back(b);
    mIndices.push_back(c);
}

void UIMesh::AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
    const std::uint32_t first = AddVertex(v0);
    AddVertex(v1);
    AddVertex(v2);
    AddVertex(v3);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UIMesh::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color) {
    AddQuad(UIVertex{{min.x, min.y, 0.0f}, {uvMin.x, uvMin.y}, color},
            UIVertex{{min.x, max.y, 0.0f}, {uvMin.x, uvMax.y}, color},
            UIVertex{{max.x, max.y, 0.0f}, {uvMax.x, uvMax.y}, color},
            UIVertex{{max.x, min.y, 0.0f}, {uvMax.x, uvMin.y}, color});
}

void UIMesh::FinishSegments() {
    const auto count = static_cast<std::uint32_t>(mIndices.size());
    if (mSegments.empty()) {
        if (count > 0) {
            mSegments.push_back(UIMeshSegment{nullptr, -1, 0, count});
        }
        return;
    }
    UIMeshSegment& last = mSegments.back();
    // Measured from firstIndex each time, so finishing again after more triangles is fine: first 6
    // of 18 indices gives 12.
    last.indexCount = count - last.firstIndex;
}

}  // namespace engine
