// GraphicsImpl::Render: a camera's draw of a DrawList. The list is culled by layer, sorted, turned into
// one stream of world-space vertices with batch boundaries where material, texture or property block
// change, uploaded once, and drawn with one call per batch and pass.

#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics_impl.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Queues up to this draw as opaque, before everything else.
constexpr int kLastOpaqueQueue = 2500;

// Adds the translation column to the three axis columns scaled by x, y and z, and never reads the
// bottom row. The result is right only while that row is (0, 0, 0, 1), so a projection matrix must
// not be passed.
glm::vec3 TransformAffine(const glm::mat4& m, float x, float y, float z) {
    return glm::vec3(m[3]) + glm::vec3(m[0]) * x + glm::vec3(m[1]) * y + glm::vec3(m[2]) * z;
}

StreamVertex MakeVertex(const glm::vec3& position, float u, float v, Color32 color) {
    return {position.x, position.y, position.z, u, v, color};
}

// Here capacity is the caller's record of the bytes allocated so far, and it never shrinks. A
// larger request at least doubles it: from 1000, a need of 1200 bytes allocates 2000 and a need of
// 5000 allocates 5000.
template <class Buffer>
void GrowAndFill(GLenum target, GLuint buffer, const Buffer& data, std::size_t& capacity) {
    const std::size_t bytes = data.size() * sizeof(typename Buffer::value_type);
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
    }
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

}  // namespace

// The viewport comes from BindTarget, so clearing and drawing must wait for it to succeed.
// ClearBound runs before the list is looked at, so a camera that sees nothing still gets its
// clear.
void GraphicsImpl::Render(const DrawList& list, const CameraView& camera) {
    glm::ivec4 viewport;
    if (!BindTarget(camera.target, camera.viewportRect, &viewport)) {
        return;
    }
    const glm::ivec2 size = SizeOf(camera.target);
    // A GL clear is not limited by the viewport, so a camera that does not cover exactly the whole
    // target passes its rectangle along.
    const bool partial = viewport != glm::ivec4(0, 0, size.x, size.y);
    ClearBound(camera.clearFlags, camera.clearColor, camera.clearDepth, partial ? &viewport : nullptr);
    SetCamera(camera.view, camera.projection, viewport);

    BuildBatches(list, camera);
    if (mBatches.empty()) {
        CheckErrors("Render");
        return;
    }
    // Must come before UploadStream: binding an index buffer changes whichever vertex array is
    // current, and glDrawElements reads its indices through that array.
    mState.BindVertexArray(mStreamArray);
    UploadStream();
    for (const Batch& batch : mBatches) {
        const DrawInputs inputs{batch.material, batch.texture, batch.block};
        // The offset is in bytes: a batch whose first index is 6 starts at byte 24.
        const auto* offset = BufferOffset(std::size_t{batch.firstIndex} * sizeof(std::uint32_t));
        // A batch finishes all its passes before the next one starts, which keeps the sorted
        // order. Its vertices are counted again for each pass drawn.
        for (int pass = 0; pass < batch.material->PassCount(); ++pass) {
            if (PreparePass(*batch.material, pass, inputs, true)) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT, offset);
                ++mStats.drawCalls;
                mStats.vertices += static_cast<int>(batch.vertexCount);
            }
        }
    }
    CheckErrors("Render");
}

void GraphicsImpl::BuildBatches(const DrawList& list, const CameraView& camera) {
    const auto& items = list.Items();
    mOrder.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const DrawSettings& s = list.SettingsOf(items[i]);
        if ((camera.cullingMask >> s.layer) & 1U) {
            const int queue = s.material->RenderQueue();
            // Queue 2500 still counts as opaque, 2501 does not. This flag leads the key, so a
            // queue 3000 item in sorting layer -1 draws after a queue 2000 item in layer 5.
            mOrder.push_back({queue > kLastOpaqueQueue, s.sortingLayer, s.sortingOrder, queue, i});
        }
    }
    // The item index is part of the key, so equal keys keep the order items were added in.
    std::sort(mOrder.begin(), mOrder.end(), [](const SortKey& a, const SortKey& b) {
        return std::tie(a.transparent, a.sortingLayer, a.sortingOrder, a.queue, a.item) <
               std::tie(b.transparent, b.sortingLayer, b.sortingOrder, b.queue, b.item);
    });

    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
    for (const SortKey& key : mOrder) {
        const DrawList::Item& item = items[key.item];
        const DrawSettings& s = list.SettingsOf(item);
        if (!s.material->HasShader()) {
            continue;
        }
        // Indices count from the start of the whole stream, so each item's own indices are shifted
        // by the vertices already there.
        const auto firstVertex = static_cast<std::uint32_t>(mVertices.size());
        const auto firstIndex = static_cast<std::uint32_t>(mIndices.size());
        if (item.isMesh) {
            const MeshDraw& draw = list.Meshes()[item.index];
            const Mesh& mesh = *draw.mesh;
            for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
                const glm::vec3& p = mesh.positions[v];
                // Texture coordinates and colours are optional, but when present they need one
                // entry per position.
                const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[v];
                const Color color = mesh.colors.empty() ? draw.color : mesh.colors[v] * draw.color;
                mVertices.push_back(
                    MakeVertex(TransformAffine(draw.world, p.x, p.y, p.z), uv.x, uv.y, ToColor32(color)));
            }
            for (std::uint32_t index : mesh.indices) {
                mIndices.push_back(firstVertex + index);
            }
        } else {
            const QuadDraw& quad = list.Quads()[item.index];
            // The rect holds a corner and a size, while uv holds two opposite corners.
            const float x0 = quad.rect.x;
            const float y0 = quad.rect.y;
            const float x1 = x0 + quad.rect.z;
            const float y1 = y0 + quad.rect.w;
            const Color32 color = ToColor32(quad.color);
            const glm::vec4& uv = quad.uv;
            mVertices.push_back(MakeVertex(TransformAffine(quad.world, x0, y0, 0.0f), uv.x, uv.y, color));
            mVertices.push_back(MakeVertex(TransformAffine(quad.world, x1, y0, 0.0f), uv.z, uv.y, color));
            mVertices.push_back(MakeVertex(TransformAffine(quad.world, x1, y1, 0.0f), uv.z, uv.w, color));
            mVertices.push_back(MakeVertex(TransformAffine(quad.world, x0, y1, 0.0f), uv.x, uv.w, color));
            // Two triangles share the diagonal from corner 0 to corner 2. With 8 vertices already
            // in the stream they become 8, 9, 10 and 8, 10, 11.
            for (std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U}) {
                mIndices.push_back(firstVertex + corner);
            }
        }
        const auto indexCount = static_cast<std::uint32_t>(mIndices.size()) - firstIndex;
        const auto vertexCount = static_cast<std::uint32_t>(mVertices.size()) - firstVertex;
        if (indexCount == 0) {
            continue;
        }
        // Merging with anything but the previous batch would change the draw order. This item's
        // indices directly follow that batch's, so raising the counts is enough: two matching
        // quads make one batch of 12 indices and 8 vertices.
        Batch* last = mBatches.empty() ? nullptr : &mBatches.back();
        if (last != nullptr && last->material == s.material && last->texture == s.texture &&
            last->block == s.properties) {
            last->indexCount += indexCount;
            last->vertexCount += vertexCount;
        } else {
            mBatches.push_back({s.material, s.texture, s.properties, firstIndex, indexCount, vertexCount});
        }
    }
}

void GraphicsImpl::UploadStream() {
    GrowAndFill(GL_ARRAY_BUFFER, mStreamVertices, mVertices, mStreamVertexBytes);
    // The element buffer binding belongs to the vertex array, which the caller has bound.
    GrowAndFill(GL_ELEMENT_ARRAY_BUFFER, mStreamIndices, mIndices, mStreamIndexBytes);
}

}  // namespace engine
