/*
 * Turns a progress value and a direction into a start and end fraction and sends them to the
 * foreground's material together with the foreground's rectangle. SetValue and the widget's start
 * go through RefreshStartEndValue, which marks the values dirty. OnUIPreRender measures the
 * rectangle each time and compares it with what was last sent, so the material is written only
 * when something differs.
 */
#include "framework/uishader/ui_progress_mask.h"

#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_transform.h"

namespace {

struct Ids {
    engine::PropertyId startValue = engine::ShaderPropertyId("_StartValue");
    engine::PropertyId endValue = engine::ShaderPropertyId("_EndValue");
    engine::PropertyId rect = engine::ShaderPropertyId("_Rect");
    engine::PropertyId worldToCanvas = engine::ShaderPropertyId(UIShaderWidget::kWorldToCanvasProperty);
};

const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void UIProgressMask::OnWidgetStart() {
    PropertyIds();
    // The range is computed again here because direction is a plain field: setting it does not
    // update the range by itself. Code that changes direction later has to call
    // RefreshStartEndValue as well.
    RefreshStartEndValue();
}

void UIProgressMask::SetValue(float value) {
    if (value == m_Value) {
        return;
    }
    m_Value = value;
    RefreshStartEndValue();
}

// With a value of 0.3, Left_To_Right gives 0..0.3 and Right_To_Left gives 0.7..1, so the visible
// part stays attached to the side the bar fills from.
void UIProgressMask::RefreshStartEndValue() {
    switch (direction) {
        case DirectionType::Left_To_Right:
        case DirectionType::Bottom_To_Top:
            m_StartValue = 0.0f;
            m_EndValue = m_Value;
            break;
        case DirectionType::Right_To_Left:
        case DirectionType::Top_To_Bottom:
            m_StartValue = 1.0f - m_Value;
            m_EndValue = 1.0f;
            break;
    }
    m_IsDirty = true;
}

void UIProgressMask::OnUIPreRender() {
    engine::Graphic* graphic = foreground.Get();
    // Returning before the dirty mark is cleared keeps a pending change until both material and
    // foreground exist.
    if (mMaterial == nullptr || graphic == nullptr) {
        return;
    }
    const glm::mat4 toCanvas = WorldToCanvasOf(*graphic);
    // Of the corners, index 0 is used as the bottom left and index 2 as the top right.
    _cornersTemp = graphic->rectTransform()->GetWorldCorners();
    const glm::vec3 bottomLeft = glm::vec3(toCanvas * glm::vec4(_cornersTemp[0], 1.0f));
    const glm::vec3 topRight = glm::vec3(toCanvas * glm::vec4(_cornersTemp[2], 1.0f));
    const glm::vec4 rect(bottomLeft.x, bottomLeft.y, topRight.x, topRight.y);
    // The rectangle and the shader's mapping are in root-canvas space: a resized canvas, or a moved bar,
    // changes them even when the value did not.
    if (!m_IsDirty && rect == mSentRect && toCanvas == mSentToCanvas) {
        return;
    }
    m_IsDirty = false;
    mSentRect = rect;
    mSentToCanvas = toCanvas;
    const Ids& ids = PropertyIds();
    mMaterial->SetFloat(ids.startValue, m_StartValue);
    mMaterial->SetFloat(ids.endValue, m_EndValue);
    mMaterial->SetVector(ids.rect, rect);
    mMaterial->SetMatrix(ids.worldToCanvas, toCanvas);
    const bool horizontal =
        direction == DirectionType::Left_To_Right || direction == DirectionType::Right_To_Left;
    // Both keywords are written each time, so exactly one is on even after the direction changed.
    mMaterial->SetKeyword("_DIRECTION_HORIZONTAL", horizontal);
    mMaterial->SetKeyword("_DIRECTION_VERTICLE", !horizontal);
}

void UIProgressMask::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(foreground);
}
