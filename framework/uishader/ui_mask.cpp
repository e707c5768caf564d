/*
 * Feeds the hole rectangle to the mask material and answers the raycaster from the same rectangle,
 * so picture and touch area agree. SetRectMask stores the hole and marks it dirty; OnUIPreRender
 * sends it once and clears the mark. The touch filter reads the stored rectangle directly and does
 * not wait for a render.
 */
#include "framework/uishader/ui_mask.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "framework/adapt/screen_adapt_util.h"

namespace {

engine::PropertyId RectMaskId() {
    static const engine::PropertyId id = engine::ShaderPropertyId("_RectMask");
    return id;
}

}  // namespace

void UIMask::OnWidgetStart() {
    RectMaskId();
}

void UIMask::SetRectMask(float left, float right, float up, float down) {
    m_RectMask = {left, right, up, down};
    m_IsDirty = true;
}

engine::Color UIMask::color() const {
    const engine::Graphic* graphic = TargetGraphic();
    return graphic != nullptr ? graphic->color() : engine::Color(1.0f);
}

void UIMask::SetColor(const engine::Color& color) {
    if (engine::Graphic* graphic = TargetGraphic()) {
        graphic->SetColor(color);
    }
}

void UIMask::SetAlpha(float alpha) {
    if (engine::Graphic* graphic = TargetGraphic()) {
        engine::Color c = graphic->color();
        c.a = std::clamp(alpha, 0.0f, 1.0f);
        graphic->SetColor(c);
    }
}

bool UIMask::IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const {
    if (m_FullRaycastLocationValid) {
        return true;
    }
    glm::vec2 viewport;
    if (eventCamera != nullptr) {
        const glm::vec2 target(eventCamera->TargetSize());
        const glm::vec4& rect = eventCamera->rect();
        const glm::vec2 origin(rect.x * target.x, rect.y * target.y);
        // At least one pixel, so an empty camera rect cannot divide by zero. Example: a target
        // 1920 wide with rect x 0.1 and width 0.8 gives origin 192 and size 1536, so screen x 960
        // becomes (960 - 192) / 1536 = 0.5.
        const glm::vec2 size(std::max(1.0f, rect.z * target.x), std::max(1.0f, rect.w * target.y));
        viewport = (screenPoint - origin) / size;
    } else {
        const glm::vec2 screen = glm::max(ScreenAdaptUtil::ScreenSize(), glm::vec2(1.0f));
        viewport = screenPoint / screen;
    }
    const bool inHole = m_RectMask.left < viewport.x && viewport.x < m_RectMask.right &&
                        m_RectMask.down < viewport.y && viewport.y < m_RectMask.up;
    return !inHole;
}

void UIMask::OnUIPreRender() {
    // Code that writes m_RectMask directly has to set m_IsDirty too, or the drawn hole stays where
    // it was while touches already follow the new one.
    if (!m_IsDirty) {
        return;
    }
    m_IsDirty = false;
    if (mMaterial == nullptr || TargetGraphic() == nullptr) {
        return;
    }
    mMaterial->SetVector(RectMaskId(), {m_RectMask.left, m_RectMask.right, m_RectMask.up, m_RectMask.down});
}
