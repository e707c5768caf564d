#include "framework/uishader/ui_to_color.h"

void UIToColor::SetAmount(float amount) {
    if (amount != m_Amount) {
        m_Amount = amount;
        m_IsDirty = true;
    }
}

void UIToColor::SetTargetColor(const engine::Color& color) {
    if (color != m_TargetColor) {
        m_TargetColor = color;
        m_IsDirty = true;
    }
}

void UIToColor::OnUIPreRender() {
    if (!m_IsDirty) {
        return;
    }
    m_IsDirty = false;
    if (mMaterial == nullptr || TargetGraphic() == nullptr) {
        return;
    }
    mMaterial->SetColor("_ToColor", m_TargetColor);
    mMaterial->SetFloat("_ToColorAmount", m_Amount);
}
