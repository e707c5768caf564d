/*
 * Gathers the children that take part in layout and supplies the arithmetic derived groups place
 * them with. The horizontal input pass fills mRectChildren, so it has to run before code that
 * walks that list. Derived groups report their totals per axis and position children through
 * SetChildAlongAxis. A changed setting, child list or rect size marks the layout.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout/layout_marking.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Copies the settings only. The child list and totals start empty, so the copy never points at the
// source's children.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      ILayoutElement(other),
      ILayoutGroup(other),
      RectTransformListener(other),
      mPadding(other.mPadding),
      mChildAlignment(other.mChildAlignment) {}

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    if (padding != mPadding) {
        mPadding = padding;
        SetDirty();
    }
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment != mChildAlignment) {
        mChildAlignment = alignment;
        SetDirty();
    }
}

// Starts the list afresh on each horizontal pass; the base's vertical pass leaves it alone, so
// heights work on the same children as widths.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    mRectChildren.clear();
    for (GameObject* child : gameObject()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(child->transform());
        if (rect != nullptr && LayoutUtility::TakesPartInLayout(*rect)) {
            mRectChildren.push_back(rect);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    mTotalMin[axis] = totalMin;
    mTotalPreferred[axis] = totalPreferred;
    mTotalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(mChildAlignment);
    // Relies on TextAnchor being numbered row by row, three to a row: value 5 is column 2, row 1,
    // giving 1.0 across and 0.5 down.
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? mPadding.horizontal() : mPadding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt != nullptr ? rt->rect().size()[axis] : 0.0f;
    // Negative when the content does not fit, so centred content then overflows both sides
    // equally. With width 100, padding 10 + 10 and content 60 the surplus is 20, and centred
    // content starts at 10 + 20 * 0.5 = 20.
    const float surplus = available - required;
    return (axis == 0 ? mPadding.left : mPadding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos,
                                        child.rect().size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetDirty() {
    MarkLayoutChanged(*this);
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    MarkLayoutOnDisable(*this);
}

void LayoutGroup::OnTransformChildrenChanged() {
    SetDirty();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    SetDirty();
}

}  // namespace engine
