/*
 * Maps a video multiple to a tint, keeps the last one and writes it to a graphic. SetColor
 * computes and stores, while ApplyColor only writes the stored value again, so a caller can
 * restore the tint without knowing the multiple.
 */
#include "game/ui/collect_button_color_modifier.h"

#include <algorithm>

#include "engine/core/reference_visitor.h"

engine::Color CollectButonColorModifier::ColorFor(int multiple, int alpha) {
    int r = 81;
    int g = 97;
    int b = 252;
    switch (multiple) {
        case 3:
            // Cases 3, 5 and 7 leave b at 252, so ColorFor(3, 255) gives about (0.43, 0.32, 0.99,
            // 1).
            r = 110, g = 81;
            break;
        case 5:
            r = 140, g = 81;
            break;
        case 7:
            r = 180, g = 81;
            break;
        case 10:
        case 20:
            r = 244, g = 18, b = 255;
            break;
        default:
            break;
    }
    // Clamping comes first: 51 gives 0.2, while 300 gives 1 and -5 gives 0.
    const float a = static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f;
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
}

void CollectButonColorModifier::SetColor(int multiple) {
    m_ModifierColor = ColorFor(multiple, alpha);
    ApplyColor();
}

void CollectButonColorModifier::ApplyColor() {
    if (engine::Graphic* graphic = targetGraphic.Get()) {
        graphic->SetColor(m_ModifierColor);
    }
}

void CollectButonColorModifier::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(targetGraphic);
}
