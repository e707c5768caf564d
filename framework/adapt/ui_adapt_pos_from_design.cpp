/*
 * Recomputes a local position from design coordinates captured once, so repeated adapting never
 * scales an already scaled value.
 */
#include "framework/adapt/ui_adapt_pos_from_design.h"

#include "engine/core/transform.h"
#include "framework/adapt/screen_adapt_util.h"

void UIAdaptPosFromDesign::Awake() {
    // Captured whether or not the component is enabled, because a later AdaptPos() call reads it.
    m_DesignPos = glm::vec2(transform()->localPosition());
    if (enabled()) {
        AdaptPos();
    }
}

void UIAdaptPosFromDesign::AdaptPos() {
    glm::vec3 position = transform()->localPosition();
    if (adaptX) {
        position.x = ScreenAdaptUtil::LengthFromWidth(m_DesignPos.x);
    }
    if (adaptY) {
        position.y = ScreenAdaptUtil::LengthFromHeight(m_DesignPos.y);
    }
    transform()->SetLocalPosition(position);
}
