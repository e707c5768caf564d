/*
 * Collects quads and meshes for one camera draw and checks them on entry. Each accepted item goes
 * into the array of its kind, and mItems records the order across both. A refused item leaves the
 * arrays untouched and is reported through Reject, at most once, since Clear does not reset
 * mWarned.
 */
#include "engine/gfx/draw_list.h"

#include "engine/core/log.h"
#include "engine/gfx/mesh.h"

#include <string>

namespace engine {

void DrawList::Reject(const char* reason) {
    // One line per list: a bad item is usually submitted every frame, and one line says enough.
    if (!mWarned) {
        mWarned = true;
        LogLine(LogSeverity::Warning, std::string("GFX: draw item dropped: ") + reason);
    }
}

bool DrawList::Accept(const DrawSettings& settings) {
    if (settings.material == nullptr) {
        Reject("no material");
        return false;
    }
    if (settings.layer < 0 || settings.layer > 31) {
        Reject("layer outside 0..31");
        return false;
    }
    return true;
}

void DrawList::Add(const QuadDraw& quad) {
    if (!Accept(quad.settings)) {
        return;
    }
    // The index is read before the push, so it names the slot the quad is about to fill.
    mItems.push_back({static_cast<std::uint32_t>(mQuads.size()), false});
    mQuads.push_back(quad);
}

void DrawList::Add(const MeshDraw& draw) {
    if (!Accept(draw.settings)) {
        return;
    }
    const Mesh* mesh = draw.mesh;
    if (mesh == nullptr) {
        Reject("no mesh");
        return;
    }
    const std::size_t vertices = mesh->positions.size();
    // Empty uvs or colours are allowed; a filled array needs one entry per position.
    if ((!mesh->uvs.empty() && mesh->uvs.size() != vertices) ||
        (!mesh->colors.empty() && mesh->colors.size() != vertices)) {
        Reject("mesh uv or colour count differs from its position count");
        return;
    }
    if (mesh->indices.size() % 3 != 0) {
        Reject("mesh index count is not a multiple of 3");
        return;
    }
    // With 4 positions the highest valid index is 3.
    for (std::uint32_t index : mesh->indices) {
        if (index >= vertices) {
            Reject("mesh index out of range");
            return;
        }
    }
    mItems.push_back({static_cast<std::uint32_t>(mMeshes.size()), true});
    mMeshes.push_back(draw);
}

void DrawList::Clear() {
    mItems.clear();
    mQuads.clear();
    mMeshes.clear();
}

}  // namespace engine
