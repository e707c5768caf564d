/*
 * Each frame compares the screen size in whole pixels with the last one handled and recomputes the
 * canvas match only when they differ.
 */
#include "framework/adapt/ui_adaptor.h"

#include "engine/core/game_object.h"
#include "framework/adapt/screen_adapt_util.h"

void UIAdaptor::Awake() {
    m_CanvasScaler = GetComponent<engine::CanvasScaler>();
    DoAdapt();
}

void UIAdaptor::Update() {
    const glm::vec2 screen = ScreenAdaptUtil::ScreenSize();
    if (static_cast<int>(screen.x) != m_LastScreenWidth || static_cast<int>(screen.y) != m_LastScreenHeight) {
        DoAdapt();
    }
}

void UIAdaptor::DoAdapt() {
    const glm::vec2 screen = ScreenAdaptUtil::ScreenSize();
    // Stored before the early return, so a failed attempt is not repeated every frame.
    m_LastScreenWidth = static_cast<int>(screen.x);
    m_LastScreenHeight = static_cast<int>(screen.y);
    engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (scaler == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    const glm::vec2 reference = scaler->referenceResolution();
    // With a 1080 x 1920 reference (0.5625), a 1080 x 2400 screen (0.45) gives 0 and a 1536 x 2048
    // one (0.75) gives 1.
    scaler->SetMatchWidthOrHeight(reference.x / reference.y <= screen.x / screen.y ? 1.0f : 0.0f);
}
