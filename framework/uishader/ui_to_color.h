#pragma once
// UIToColor: blends the graphic on the same object towards a target colour. Setting amount or
// targetColor to a new value (and starting) marks the values to send; before the UI camera draws they go
// to the material ("Game/UI/UIToColor") as "_ToColor" and "_ToColorAmount".

#include "engine/gfx/color.h"
#include "framework/uishader/ui_shader_widget.h"

class UIToColor : public UIShaderWidget {
public:
    static constexpr std::string_view kShaderName = "Game/UI/UIToColor";

    UIToColor() : UIShaderWidget(kShaderName, "UIToColor") {}

    float amount() const { return m_Amount; }
    void SetAmount(float amount);
    const engine::Color& targetColor() const { return m_TargetColor; }
    void SetTargetColor(const engine::Color& color);

protected:
    void OnWidgetStart() override;
    void OnUIPreRender() override;

private:
    bool m_IsDirty = true;
    float m_Amount = 0.0f;
    engine::Color m_TargetColor{1.0f};
};
