/*
 * Keeps a colour and an amount and passes them to the material only after one of them changed. The
 * setters compare first, so writing the same value every frame costs no material update.
 */
#include "framework/uishader/ui_to_color.h"

namespace {

struct Ids {
    engine::PropertyId toColor = engine::ShaderPropertyId("_ToColor");
    engine::PropertyId toColorAmount = engine::ShaderPropertyId("_ToColorAmount");
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void UIToColor::OnWidgetStart() {
    PropertyIds();
    // Marked even if nothing was set, so the defaults reach the new material as well.
    m_IsDirty = true;
}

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
    mMaterial->SetColor(PropertyIds().toColor, m_TargetColor);
    mMaterial->SetFloat(PropertyIds().toColorAmount, m_Amount);
}
