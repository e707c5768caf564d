#pragma once
// LayoutGroup: the base of the layout groups. It sizes and places its children that take part in
// layout (active, without ignoreLayout) inside its rect less padding, aligned by childAlignment, and
// reports the sizes its children ask for as its own layout element values (so groups nest and a
// content size fitter can size a group to its children).
//
// Children are placed from the group's top-left corner: their anchors move to the edge they are
// measured from (left for x, top for y). Settings changes, child changes and a resize of the group
// mark its layout; the layout runs before the canvases are prepared (layout_rebuilder.h).
//
// Main thread only.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public RectTransformListener {
public:
    static constexpr bool kCopyable = true;

    const RectOffset& padding() const { return mPadding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return mChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Collects the children that take part (in child order).
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}

    float minWidth() const override { return mTotalMin.x; }
    float preferredWidth() const override { return mTotalPreferred.x; }
    float flexibleWidth() const override { return mTotalFlexible.x; }
    float minHeight() const override { return mTotalMin.y; }
    float preferredHeight() const override { return mTotalPreferred.y; }
    float flexibleHeight() const override { return mTotalFlexible.y; }

    RectTransform* rectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the content starts along an axis when it needs `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: how far along the free space the content sits (x: left to right; y: top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge, keeping its size, or
    // giving it `size`.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    void OnRectTransformDimensionsChange() override;

    std::vector<RectTransform*> mRectChildren;  // valid during a layout pass
    glm::vec2 mTotalMin{0.0f};
    glm::vec2 mTotalPreferred{0.0f};
    glm::vec2 mTotalFlexible{0.0f};

private:
    RectOffset mPadding;
    TextAnchor mChildAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine
