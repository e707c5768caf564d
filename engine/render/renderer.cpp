/*
 * Keeps the material, property block and registration common to components that draw. Enabling a
 * renderer puts it on the runtime's Rendering list, which camera draws walk, and disabling takes
 * it off. The material to draw with is picked in a fixed order: own copy, shared material,
 * default.
 */
#include "engine/render/renderer.h"

#include "engine/core/runtime.h"
#include "engine/gfx/material.h"
#include "engine/render/rendering.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      // The copy starts out drawing exactly like the original, sharing whatever material it drew with.
      mShared(other.mInstance ? other.mInstance : other.mShared),
      mBlock(other.mBlock),
      mSortingLayer(other.mSortingLayer),
      mSortingOrder(other.mSortingOrder) {}

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    mShared = std::move(material);
    mInstance.reset();
}

Material* Renderer::material() {
    // Once made, the copy is returned by later calls until SetSharedMaterial drops it, so the raw
    // pointer must not be relied on past that call.
    if (!mInstance) {
        std::shared_ptr<Material> base = mShared ? mShared : DefaultMaterial();
        if (!base) {
            return nullptr;
        }
        mInstance = std::make_shared<Material>(*base);
        mInstance->SetName(base->Name() + " (Instance)");
    }
    return mInstance.get();
}

const Material* Renderer::DrawMaterial() const {
    if (mInstance) {
        return mInstance.get();
    }
    if (mShared) {
        return mShared.get();
    }
    // The default material is shared by the service and outlives the draw.
    return DefaultMaterial().get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    mBlock.Clear();
    mBlock.CopyFrom(block);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block.Clear();
    block.CopyFrom(mBlock);
}

void Renderer::OnEnable() {
    Rendering::Of(gameObject()->scene().runtime()).Register(*this);
}

void Renderer::OnDisable() {
    // FindService can return null instead of making the service, so switching a renderer off never
    // creates one.
    if (auto* rendering = gameObject()->scene().runtime().FindService<Rendering>()) {
        rendering->Unregister(*this);
    }
}

}  // namespace engine
