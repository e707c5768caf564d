#pragma once
// RectMask2D: clips the graphics below it to its rect. Pixels outside are not drawn (the UI shader's
// UI_CLIP_RECT keyword with _ClipRect in world space, passed per mask in a property block), graphics
// entirely outside are culled (not drawn, not hit), and pointers outside the rect pass through to what
// lies beneath. Nested masks clip to the intersection of their rects.
//
// The clip rect is the world-space bounding box of the rect's corners (exact for the screen-space
// canvases, which are not rotated), shrunk by padding. The canvas enables UI_CLIP_RECT on the
// materials it draws clipped graphics with; graphics drawn without a mask keep the shader's unbounded
// default _ClipRect, so the keyword costs them nothing. Main thread only.

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/gfx/property_sheet.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    static constexpr bool kCopyable = true;

    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) : Component(other), mPadding(other.mPadding) {}

    // Insets from the rect's edges: left, bottom, right, top.
    const glm::vec4& padding() const { return mPadding; }
    void SetPadding(const glm::vec4& padding) { mPadding = padding; }

    // The clip rect in world space, this mask's and its enabled parent masks' together, as of the
    // current frame (computed on first use in a frame).
    Rect worldClipRect() const;
    // The enabled mask above this one, or null.
    const RectMask2D* parentMask() const;

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

    // The block that carries _ClipRect for the graphics this mask clips.
    const MaterialPropertyBlock& clipProperties() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void Changed();

    glm::vec4 mPadding{0.0f};
    mutable std::int64_t mComputedPass = -1;
    mutable Rect mWorldClip;
    mutable MaterialPropertyBlock mBlock;
    mutable glm::vec4 mBlockRect{0.0f};
    mutable bool mBlockSet = false;
};

}  // namespace engine
