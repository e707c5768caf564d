#pragma once
// UIAdaptPosFromDesign: keeps a position designed for 1080 x 1920 at the same place on other screens.
// When created it remembers its local position as the design position and, while enabled, adapts:
// x = ScreenAdaptUtil::LengthFromWidth(design x) when adaptX, y = LengthFromHeight(design y) when
// adaptY; z and the other axis stay. AdaptPos() does it again on demand.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

class UIAdaptPosFromDesign : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    bool adaptX = false;
    bool adaptY = false;

    void AdaptPos();
    glm::vec2 designPos() const { return m_DesignPos; }

protected:
    void Awake() override;

private:
    glm::vec2 m_DesignPos{0.0f};
};
