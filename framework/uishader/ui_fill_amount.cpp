#include "framework/uishader/ui_fill_amount.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

void UIFillAmount::OnUIPreRender() {
    engine::Graphic* graphic = TargetGraphic();
    if (mMaterial == nullptr || graphic == nullptr) {
        return;
    }
    engine::Canvas* root = RootCanvasOf(*graphic);
    const glm::mat4 toCanvas = root != nullptr ? root->transform()->worldToLocalMatrix() : glm::mat4(1.0f);
    const glm::vec3 centre = glm::vec3(toCanvas * glm::vec4(transform()->position(), 1.0f));
    mMaterial->SetFloat("_StartAmount", startAmount);
    mMaterial->SetFloat("_FillAmount", fillAmount);
    mMaterial->SetVector("_FillCenter", glm::vec4(centre, 0.0f));
    mMaterial->SetMatrix(kWorldToCanvasProperty, toCanvas);
}
