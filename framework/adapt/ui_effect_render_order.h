#pragma once
// UIEffectRenderOrder: puts a particle effect inside a window among the window's canvases. Its sorting
// order is the particle renderer's of the same object (taken on first use): reading gives 0 and writing
// does nothing when the object has no particle system.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "framework/adapt/render_order.h"

class UIEffectRenderOrder : public engine::Component, public IRenderOrder {
public:
    static constexpr bool kCopyable = true;

    UIEffectRenderOrder() = default;
    // A copy finds the particle system of its own object.
    UIEffectRenderOrder(const UIEffectRenderOrder& other) : Component(other), IRenderOrder(other) {}

    int sortingOrder() const override;
    void SetSortingOrder(int order) override;

private:
    engine::ParticleSystem* Renderer() const;

    mutable engine::Handle<engine::ParticleSystem> m_PSRenderer;
    mutable bool m_IsInit = false;
};
