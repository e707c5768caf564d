#pragma once
// BaseImageEffect: the base of the game's full-screen effects on a camera (components on the camera's
// object that implement engine::ImageEffect). At its start it checks that the device can run image
// effects and switches itself off otherwise, with the warning
// "This platform does not support image effects or render textures!" (also in a run without a device).

#include "engine/core/component.h"
#include "engine/render/render_hooks.h"

namespace engine {
class Shader;
}  // namespace engine

class BaseImageEffect : public engine::Component, public engine::ImageEffect {
public:
    bool IsEnable() const { return enabled(); }
    void SetIsEnable(bool enable) { SetEnabled(enable); }

    // The device draws into render textures; logs the warning above when it cannot.
    bool CheckSupport() const;
    // The shader exists and compiled for this device.
    static bool CheckShaderSupport(const engine::Shader* shader);

protected:
    BaseImageEffect() = default;
    BaseImageEffect(const BaseImageEffect& other) = default;
    void Start() override;
};
