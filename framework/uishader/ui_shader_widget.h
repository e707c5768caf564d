#pragma once
// UIShaderWidget: the pattern shared by the UI widgets that give a graphic a material of their own and
// feed its values just before the UI camera draws (UIFillAmount, UIProgressMask, UIMask, UIToColor).
//
// - Created (Awake): the material is made from the widget's shader by name (through Rendering; without a
//   device or with the shader missing it has no shader and draws nothing) and given its name.
// - Started: the material is assigned to the target graphic.
// - Enabled: subscribed to the window manager's UI camera (UICamera::onPreRenderCallback), so
//   OnUIPreRender runs once per frame right before that camera draws; disabled: unsubscribed (the
//   manager is not created for that).
// - Destroyed: the material is taken back from the graphic (if it still has it) and released.
// Main thread only.

#include <memory>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/gfx/material.h"
#include "engine/ui/graphic.h"

class UIShaderWidget : public engine::Component {
public:
    engine::Material* material() const { return mMaterial.get(); }

    // The shader property that carries the root canvas's world-to-local matrix, for shaders that work in
    // root-canvas space (their vertex stage maps each fragment's world position with it).
    static constexpr std::string_view kWorldToCanvasProperty = "_UIWorldToCanvas";

protected:
    UIShaderWidget(std::string_view shaderName, std::string_view materialName);

    // The graphic that gets the material (the one on the same object unless a widget says otherwise).
    virtual engine::Graphic* TargetGraphic() const;
    // The values go to the material here; called once per frame before the UI camera draws.
    virtual void OnUIPreRender() = 0;
    // After the material was assigned in Start.
    virtual void OnWidgetStart() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The world-to-local matrix of the root canvas above a graphic (what kWorldToCanvasProperty
    // carries); the identity when the graphic is under no canvas.
    static glm::mat4 WorldToCanvasOf(const engine::Graphic& graphic);

    std::shared_ptr<engine::Material> mMaterial;

private:
    std::string_view mShaderName;
    std::string_view mMaterialName;
    engine::Handle<engine::Graphic> mAssignedTo;
    engine::Subscription mPreRender;
};
