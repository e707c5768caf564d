#pragma once
// CollectButonColorModifier: tints a collect button by the video multiple it offers (the bigger the
// multiple, the more violet the button).
//
//   modifier->SetColor(letter.AdAwardMul);   // stored and applied to targetGraphic
//   modifier->ApplyColor();                  // again, after something else changed the graphic's colour
//
// Colours (red, green, blue of 255) by multiple: 3 (110, 81, 252), 5 (140, 81, 252), 7 (180, 81, 252),
// 10 and 20 (244, 18, 255), any other (81, 97, 252); alpha = alpha / 255. Before SetColor the colour is
// white. Without a target graphic the colour is only stored. Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/color.h"
#include "engine/ui/graphic.h"

class CollectButonColorModifier : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    // Prefab fields.
    int alpha = 255;  // 0..255
    engine::Handle<engine::Graphic> targetGraphic;

    static engine::Color ColorFor(int multiple, int alpha);

    void SetColor(int multiple);
    void ApplyColor();
    const engine::Color& modifierColor() const { return m_ModifierColor; }

protected:
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Color m_ModifierColor{1.0f, 1.0f, 1.0f, 1.0f};
};
