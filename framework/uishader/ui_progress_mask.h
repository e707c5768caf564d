#pragma once
// UIProgressMask: shows the foreground graphic up to a progress value along one of four directions
// (the experience bar).
//
// - value (0..1) sets the visible range: LeftToRight and BottomToTop show 0..value, RightToLeft and
//   TopToBottom 1 - value..1 (RefreshStartEndValue, also run at start and when value changes).
// - Before the UI camera draws, and only after a change, it sends "_StartValue", "_EndValue" and
//   "_Rect" = the foreground's bottom-left and top-right corners in the root canvas's local space, with
//   the keyword "_DIRECTION_HORIZONTAL" or "_DIRECTION_VERTICLE". A change is a new value, a new
//   rectangle or a new root-canvas placement: the foreground moving, or the canvas being resized
//   (a desktop window), sends the values again.
// - The material goes to `foreground` (set in the prefab) when the component starts.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "framework/uishader/ui_shader_widget.h"

class UIProgressMask : public UIShaderWidget {
public:
    static constexpr std::string_view kShaderName = "Game/UI/UIProgressMask";
    enum class DirectionType { Left_To_Right = 0, Right_To_Left = 1, Bottom_To_Top = 2, Top_To_Bottom = 3 };

    UIProgressMask() : UIShaderWidget(kShaderName, "UIProgressMask") {}

    engine::Handle<engine::Graphic> foreground;
    DirectionType direction = DirectionType::Left_To_Right;

    float value() const { return m_Value; }
    void SetValue(float value);
    void RefreshStartEndValue();
    float startValue() const { return m_StartValue; }
    float endValue() const { return m_EndValue; }

protected:
    engine::Graphic* TargetGraphic() const override { return foreground.Get(); }
    void OnWidgetStart() override;
    void OnUIPreRender() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    bool m_IsDirty = true;
    float m_Value = 1.0f;
    float m_StartValue = 0.0f;
    float m_EndValue = 1.0f;
    glm::vec4 mSentRect{0.0f};
    glm::mat4 mSentToCanvas{0.0f};
    std::array<glm::vec3, 4> _cornersTemp{};
};
