/*
 * Places children in one row or column. CalcAlongAxis combines their minimum, preferred and
 * flexible sizes into totals, and SetChildrenAlongAxis later shares out the group's actual size by
 * those totals, so an axis has to be calculated before it is laid out. Both take a child's sizes
 * from ChildSizes and so agree on what it asks for. mVertical decides whether an axis runs along
 * the children or across them; axis 0 is width and 1 is height.
 */
#include "engine/ui/layout/horizontal_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_rebuilder.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing != mSpacing) {
        mSpacing = spacing;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    if (control != mControlWidth) {
        mControlWidth = control;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    if (control != mControlHeight) {
        mControlHeight = control;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    if (expand != mForceExpandWidth) {
        mForceExpandWidth = expand;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    if (expand != mForceExpandHeight) {
        mForceExpandHeight = expand;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool reverse) {
    if (reverse != mReverse) {
        mReverse = reverse;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? mControlWidth : mControlHeight;
    const bool expand = axis == 0 ? mForceExpandWidth : mForceExpandHeight;
    // A child the group does not control counts with its current size. Force-expand still gives it
    // a flexible share, which enlarges the cell it is aligned in, not the child itself.
    if (!control) {
        min = child.rect().size()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0.0f;
    // Across the layout axis the group is as large as its largest child.
    const bool across = mVertical != (axis == 1);
    for (const RectTransform* child : mRectChildren) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + mSpacing;
            totalPreferred += preferred + mSpacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing too many, after the last child: minimums 50 and 70 with spacing
    // 10 and padding 20 give 20 + 60 + 80 - 10 = 150. With no children only the padding remains.
    if (!across && !mRectChildren.empty()) {
        totalMin -= mSpacing;
        totalPreferred -= mSpacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const float size = rt->rect().size()[axis];
    const bool control = axis == 0 ? mControlWidth : mControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = mVertical != (axis == 1);
    const std::size_t count = mRectChildren.size();
    auto childAt = [&](std::size_t i) -> RectTransform& {
        // Reversal changes only the order of placement; the totals are sums and maxima, which do
        // not depend on it.
        return *mRectChildren[mReverse ? count - 1 - i : i];
    };
    if (across) {
        const float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            ChildSizes(child, axis, min, preferred, flexible);
            // Fill the inner size when flexible, else take the preferred size; never below the minimum.
            const float upper = flexible > 0.0f ? size : preferred;
            // With size 200 and padding 20, a flexible child gets 180, one that prefers 120 gets
            // 120, and one whose minimum is 190 gets 190 and overruns the padding.
            const float required = std::max(min, std::min(innerSize, upper));
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child.rect().size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float totalPreferred = mTotalPreferred[axis];
    const float totalMin = mTotalMin[axis];
    const float totalFlexible = mTotalFlexible[axis];
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // No child can take the surplus, so the children are aligned as one block. The padding
        // comes off because GetStartOffset is given sizes without it, like `required` above.
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(
                axis, totalPreferred - (axis == 0 ? padding().horizontal() : padding().vertical()));
        } else {
            // Surplus per unit of flexible size: a size of 300 with a preferred total of 200 and a
            // flexible total of 2 gives 50, so a child with flexible 1 grows by 50.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Each child gets the same fraction of its own range: size 150 with totals 100 and 200 gives
    // 0.5, so a child of 40 to 80 becomes 60. Below the minimum total the fraction stays 0 and the
    // children run past the end. Equal totals would divide by zero.
    if (totalMin != totalPreferred) {
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child.rect().size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell rather than the child's own size, so a smaller uncontrolled child
        // does not pull the next one closer.
        pos += childSize + mSpacing;
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass runs before mRectChildren is read; the vertical calculation has no such call
    // and uses the list as this pass left it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

}  // namespace engine
