/*
 * Gives a widget its own material and keeps it tied to the graphic and the UI camera through the
 * component's life. Awake makes the material, Start hands it over, OnEnable subscribes the
 * per-render callback and OnDestroy undoes it all. Derived widgets supply the target graphic and
 * the values.
 */
#include "framework/uishader/ui_shader_widget.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "framework/window/ui_manager.h"

// The views are stored without copying the text, so both names have to outlive the widget; string
// literals do.
UIShaderWidget::UIShaderWidget(std::string_view shaderName, std::string_view materialName)
    : mShaderName(shaderName), mMaterialName(materialName) {}

engine::Graphic* UIShaderWidget::TargetGraphic() const {
    return GetComponent<engine::Graphic>();
}

void UIShaderWidget::Awake() {
    engine::Rendering& rendering = engine::Rendering::Of(gameObject()->scene().runtime());
    mMaterial = std::make_shared<engine::Material>(rendering.FindShader(mShaderName));
    mMaterial->SetName(std::string(mMaterialName));
}

void UIShaderWidget::Start() {
    if (engine::Graphic* graphic = TargetGraphic()) {
        graphic->SetMaterial(mMaterial);
        // Remembered separately because TargetGraphic may give another graphic, or none, by the
        // time of OnDestroy.
        mAssignedTo = graphic;
    }
    OnWidgetStart();
}

void UIShaderWidget::OnEnable() {
    UIManager* manager = UIManager::Instance();
    UICamera* camera = manager != nullptr ? manager->uiCamera() : nullptr;
    // Without a manager or camera the widget stays unsubscribed until it is enabled again.
    if (camera != nullptr) {
        mPreRender = camera->onPreRenderCallback.Subscribe([this] { OnUIPreRender(); });
    }
}

void UIShaderWidget::OnDisable() {
    if (UIManager::InstanceNotAutoCreate() != nullptr) {
        mPreRender.Unsubscribe();
    }
}

void UIShaderWidget::OnDestroy() {
    // Unsubscribes whether or not a manager exists, since the callback captures this and must not
    // outlive the widget.
    mPreRender.Unsubscribe();
    // A material that someone else put on the graphic in the meantime is left in place.
    if (engine::Graphic* graphic = mAssignedTo.Get();
        graphic != nullptr && graphic->material() == mMaterial) {
        graphic->SetMaterial(nullptr);
    }
    mMaterial.reset();
}

glm::mat4 UIShaderWidget::WorldToCanvasOf(const engine::Graphic& graphic) {
    engine::Canvas* canvas = graphic.canvas();
    engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    return root != nullptr ? root->transform()->worldToLocalMatrix() : glm::mat4(1.0f);
}
