/*
 * Gates a camera effect on device support: Start runs the check and disables the component on
 * failure, while the static shader test is there for derived effects to call before they draw.
 */
#include "game/effects/base_image_effect.h"

#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/render/rendering.h"
#include "framework/log/debuger.h"

bool BaseImageEffect::CheckSupport() const {
    // A missing rendering service and a missing device both end as a null graphics, so one test
    // covers them.
    const auto* rendering = gameObject()->scene().runtime().FindService<engine::Rendering>();
    const engine::Graphics* graphics = rendering != nullptr ? rendering->graphics() : nullptr;
    if (graphics == nullptr || !graphics->SupportsImageEffects()) {
        Debuger::LogWarning("This platform does not support image effects or render textures!");
        return false;
    }
    return true;
}

bool BaseImageEffect::CheckShaderSupport(const engine::Shader* shader) {
    // A shader is only handed out once every pass compiled on this device.
    return shader != nullptr && shader->IsAlive();
}

void BaseImageEffect::Start() {
    if (!CheckSupport()) {
        SetEnabled(false);
    }
}
