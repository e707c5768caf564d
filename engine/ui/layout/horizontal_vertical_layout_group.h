#pragma once
// Horizontal and vertical layout groups: the children in a row (left to right) or a column (top to
// bottom), `spacing` apart, inside the padding.
//
// Along the layout axis each child gets its preferred size (its rect's size when the group does not
// control that axis's size); when the group is smaller than the total preferred size the children
// shrink towards their minimum sizes, when larger the surplus goes to flexible children (force
// expand makes every child flexible), or, with no flexible children, the row is placed by
// childAlignment. Across the axis each child fills the inner size if flexible, else its preferred
// size, placed by childAlignment. Widths are resolved before heights, so a wrapped text's height
// follows the width it was given. reverseArrangement lays the children out last to first.
//
// Main thread only.

#include "engine/ui/layout/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static constexpr bool kCopyable = true;

    float spacing() const { return mSpacing; }
    void SetSpacing(float spacing);
    bool childControlWidth() const { return mControlWidth; }
    bool childControlHeight() const { return mControlHeight; }
    void SetChildControlWidth(bool control);
    void SetChildControlHeight(bool control);
    bool childForceExpandWidth() const { return mForceExpandWidth; }
    bool childForceExpandHeight() const { return mForceExpandHeight; }
    void SetChildForceExpandWidth(bool expand);
    void SetChildForceExpandHeight(bool expand);
    bool reverseArrangement() const { return mReverse; }
    void SetReverseArrangement(bool reverse);

    // Both directions lay out widths first, then heights; mVertical picks the layout axis.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : mVertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool mVertical;
    float mSpacing = 0.0f;
    bool mControlWidth = true;
    bool mControlHeight = true;
    bool mForceExpandWidth = true;
    bool mForceExpandHeight = true;
    bool mReverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static constexpr bool kCopyable = true;

    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static constexpr bool kCopyable = true;

    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
};

}  // namespace engine
