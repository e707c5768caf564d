#pragma once
// UIMask: darkens the screen except for a rectangular hole, and lets touches through only inside the
// hole (the guide's focus mask). The graphic on the same object covers the screen.
//
// - The hole is in viewport units (0..1 from the bottom-left corner of the screen): left, right, up,
//   down; default the whole screen (0, 1, 1, 0). SetRectMask stores it; before the UI camera draws,
//   and only after a change, "_RectMask" = (left, right, up, down) goes to the material
//   ("Game/UI/UIMask": drawn everywhere but inside the hole).
// - Touch filter: with FullRaycastLocationValid every point is caught. Otherwise the screen point is
//   turned into viewport units through the event camera (the screen without one); a point strictly
//   inside the hole (left < x < right, down < y < up) passes through to what lies below, every other
//   point, the border included, is caught.
// - color reads and writes the graphic's colour; SetAlpha writes its alpha clamped to 0..1.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/raycast_filter.h"
#include "framework/uishader/ui_shader_widget.h"

struct RectMaskInfo {
    float left = 0.0f;
    float right = 1.0f;
    float up = 1.0f;
    float down = 0.0f;
};

class UIMask : public UIShaderWidget, public engine::ICanvasRaycastFilter {
public:
    static constexpr std::string_view kShaderName = "Game/UI/UIMask";

    UIMask() : UIShaderWidget(kShaderName, "UIMask") {}

    void SetRectMask(float left, float right, float up, float down);
    const RectMaskInfo& rectMask() const { return m_RectMask; }

    engine::Color color() const;
    void SetColor(const engine::Color& color);
    void SetAlpha(float alpha);

    bool FullRaycastLocationValid() const { return m_FullRaycastLocationValid; }
    void SetFullRaycastLocationValid(bool valid) { m_FullRaycastLocationValid = valid; }

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const override;

    // Written directly by the guide, which computes the hole itself.
    RectMaskInfo m_RectMask;
    bool m_IsDirty = true;
    bool m_FullRaycastLocationValid = false;

protected:
    void OnWidgetStart() override;
    void OnUIPreRender() override;
};
