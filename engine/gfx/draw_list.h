#pragma once
// A frame's worth of things to draw with one camera: sprite quads and meshes, each with a material,
// an optional texture (bound as _MainTex) and property block, a sorting layer and order, and a layer
// for the camera's culling mask. Graphics::Render sorts and batches them.
//
// Draw order: items with a render queue up to 2500 (opaque) first, then the rest; within each group by
// sorting layer, then sorting order, then render queue, then the order they were added. Consecutive
// items with the same material, texture and property block share one draw call.
//
// The list stores pointers to materials, textures, blocks and meshes: they must outlive the Render
// call that draws the list. The list itself is reused frame after frame (Clear keeps its memory).
//
// One thread at a time; the list is drawn on the device's thread (the main thread).

#include "engine/gfx/color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Material;
class MaterialPropertyBlock;
class Texture;
struct Mesh;

struct DrawSettings {
    const Material* material = nullptr;  // required
    const Texture* texture = nullptr;    // bound as _MainTex over the material's; null keeps the material's
    const MaterialPropertyBlock* properties = nullptr;  // overrides for this draw only; may be null
    int sortingLayer = 0;  // the sorting layer's position in the layer order, lower draws first
    int sortingOrder = 0;  // order within the sorting layer, lower draws first
    int layer = 0;         // 0..31, tested against the camera's culling mask
};

struct QuadDraw {
    glm::mat4 world{1.0f};
    // The quad in local space: (x, y, width, height) of its lower-left corner and size.
    glm::vec4 rect{-0.5f, -0.5f, 1.0f, 1.0f};
    // The texture area: (u0, v0, u1, v1), lower left to upper right. Swap to mirror.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color color{1.0f};
    DrawSettings settings;
};

struct MeshDraw {
    const Mesh* mesh = nullptr;  // required
    glm::mat4 world{1.0f};
    Color color{1.0f};  // multiplies the mesh's vertex colours
    DrawSettings settings;
};

class DrawList {
public:
    // Adds an item. An item without a material, a mesh with mismatched arrays or indices out of range,
    // or a layer outside 0..31 is dropped with one log line per list.
    void Add(const QuadDraw& quad);
    void Add(const MeshDraw& mesh);
    void Clear();

    std::size_t Size() const { return mItems.size(); }
    bool IsEmpty() const { return mItems.empty(); }

    // For Graphics: the items in the order they were added.
    struct Item {
        std::uint32_t index;  // into Quads() or Meshes()
        bool isMesh;
    };
    const DrawSettings& SettingsOf(const Item& item) const {
        return item.isMesh ? mMeshes[item.index].settings : mQuads[item.index].settings;
    }
    const std::vector<Item>& Items() const { return mItems; }
    const std::vector<QuadDraw>& Quads() const { return mQuads; }
    const std::vector<MeshDraw>& Meshes() const { return mMeshes; }

private:
    bool Accept(const DrawSettings& settings);
    void Reject(const char* reason);

    std::vector<Item> mItems;
    std::vector<QuadDraw> mQuads;
    std::vector<MeshDraw> mMeshes;
    bool mWarned = false;
};

}  // namespace engine
