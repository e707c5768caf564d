#pragma once
// UIFillAmount: shows only the part of a graphic between two fractions of a turn around the
// component's position (booster and level rings).
//
// Every frame before the UI camera draws it sends "_StartAmount" = startAmount, "_FillAmount" =
// fillAmount and "_FillCenter" = the component's position in the root canvas's local space (x, y, z,
// 0), with the root canvas's world-to-local matrix for the shader ("Game/UI/FillAmount": the turn
// starts at the top and runs clockwise).

#include "framework/uishader/ui_shader_widget.h"

class UIFillAmount : public UIShaderWidget {
public:
    static constexpr std::string_view kShaderName = "Game/UI/FillAmount";

    UIFillAmount() : UIShaderWidget(kShaderName, "UIFillAmount") {}

    float startAmount = 0.0f;
    float fillAmount = 1.0f;

    void SetAmount(float start, float fill) {
        startAmount = start;
        fillAmount = fill;
    }

protected:
    void OnWidgetStart() override;
    void OnUIPreRender() override;
};
