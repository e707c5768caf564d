/*
 * Sends the visible arc of a ring to its material before each UI camera render. The values go out
 * every time without a dirty check, so writing the public fields directly is enough to change the
 * picture.
 */
#include "framework/uishader/ui_fill_amount.h"

#include "engine/core/transform.h"

namespace {

// Looked up once: a name lookup per frame would cost a string for the longer names.
struct Ids {
    engine::PropertyId startAmount = engine::ShaderPropertyId("_StartAmount");
    engine::PropertyId fillAmount = engine::ShaderPropertyId("_FillAmount");
    engine::PropertyId fillCenter = engine::ShaderPropertyId("_FillCenter");
    engine::PropertyId worldToCanvas = engine::ShaderPropertyId(UIShaderWidget::kWorldToCanvasProperty);
};

// The static is built on the first call, so no shader property is looked up during program
// start-up.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

void UIFillAmount::OnWidgetStart() {
    // Called for its side effect: the names are looked up now instead of in the first render.
    PropertyIds();
}

void UIFillAmount::OnUIPreRender() {
    engine::Graphic* graphic = TargetGraphic();
    if (mMaterial == nullptr || graphic == nullptr) {
        return;
    }
    const glm::mat4 toCanvas = WorldToCanvasOf(*graphic);
    const glm::vec3 centre = glm::vec3(toCanvas * glm::vec4(transform()->position(), 1.0f));
    const Ids& ids = PropertyIds();
    mMaterial->SetFloat(ids.startAmount, startAmount);
    mMaterial->SetFloat(ids.fillAmount, fillAmount);
    mMaterial->SetVector(ids.fillCenter, glm::vec4(centre, 0.0f));
    mMaterial->SetMatrix(ids.worldToCanvas, toCanvas);
}
