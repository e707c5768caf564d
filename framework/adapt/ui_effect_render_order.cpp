/*
 * Forwards a sorting order to a particle renderer through a handle looked up once and then cached.
 */
#include "framework/adapt/ui_effect_render_order.h"

#include "engine/core/game_object.h"

engine::ParticleSystem* UIEffectRenderOrder::Renderer() const {
    if (!m_IsInit) {
        // Set before the result is known, so a lookup that found nothing is not repeated either.
        m_IsInit = true;
        m_PSRenderer = GetComponent<engine::ParticleSystem>();
    }
    return m_PSRenderer.Get();
}

int UIEffectRenderOrder::sortingOrder() const {
    const engine::ParticleSystem* system = Renderer();
    return system != nullptr ? system->renderer().sortingOrder : 0;
}

void UIEffectRenderOrder::SetSortingOrder(int order) {
    if (engine::ParticleSystem* system = Renderer()) {
        system->renderer().sortingOrder = order;
    }
}
