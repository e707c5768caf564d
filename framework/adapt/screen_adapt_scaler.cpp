/*
 * Compares the current screen's shape with the design's and writes the result over the object's
 * local scale, so repeated calls do not compound.
 */
#include "framework/adapt/screen_adapt_scaler.h"

#include "engine/core/transform.h"
#include "framework/adapt/screen_adapt_util.h"

void ScreenAdaptScaler::Adapt() {
    const glm::vec2 screen = ScreenAdaptUtil::ScreenSize();
    m_LastScreenWidth = static_cast<int>(screen.x);
    m_LastScreenHeight = static_cast<int>(screen.y);
    if (screen.x <= 0.0f || screen.y <= 0.0f || designWidth <= 0 || designHeight <= 0) {
        return;
    }
    const float s = screen.x / screen.y;
    const float d = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // On 1080 x 2400 with the default design: 0.45 / 0.5625 = 0.8.
    transform()->SetLocalScale(s <= d ? glm::vec3(s / d) : glm::vec3(1.0f));
}
