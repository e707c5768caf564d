#pragma once
// Renderer: the base of components that draw (sprite renderers, and whatever else adds draws to a
// camera's list). It holds the material, a per-renderer property block and the sorting settings; a
// derived class adds its draws in AppendDraws.
//
// Materials: sharedMaterial() is the material the renderer was given (shared with others; null means
// the renderer's default, for sprites "Sprites/Default"). material() makes the renderer's own copy on
// first use, so changes to it touch this renderer only; from then on the renderer draws with that copy.
// The property block overrides material values for this renderer's draws only, without copying the
// material (batching stops at a different block).
//
// Renderers take part in drawing while enabled on an active object; the camera draws those on a layer
// its culling mask has (the object's layer).
//
// Copies (Instantiate) draw with the same material object as the original until they make their own.
// Main thread only.

#include "engine/core/component.h"
#include "engine/gfx/property_sheet.h"

#include <memory>

namespace engine {

class Camera;
class DrawList;
class Material;

class Renderer : public Component {
public:
    static constexpr bool kCopyable = true;

    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return mShared; }
    // Draws with `material` from now on and drops the renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own copy of its material (made from the shared or default material on first use).
    // Null when there is nothing to copy (no material and no default, as in a run without a device).
    Material* material();
    // What the renderer draws with: its own copy, else the shared material, else the default. May be null.
    const Material* DrawMaterial() const;

    // Copies the block's values; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the renderer's overrides into `block` (empty without any).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    // The overrides, or null without any.
    const MaterialPropertyBlock* PropertyBlock() const { return mBlock.IsEmpty() ? nullptr : &mBlock; }

    int sortingLayer() const { return mSortingLayer; }
    void SetSortingLayer(int layer) { mSortingLayer = layer; }
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Adds this renderer's draws for one camera. Called after the renderer's before-draw hooks.
    virtual void AppendDraws(DrawList& list, const Camera& camera) = 0;

protected:
    // The material used when none was given; null by default.
    virtual std::shared_ptr<Material> DefaultMaterial() const { return nullptr; }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> mShared;
    std::shared_ptr<Material> mInstance;
    MaterialPropertyBlock mBlock;
    int mSortingLayer = 0;
    int mSortingOrder = 0;
};

}  // namespace engine
