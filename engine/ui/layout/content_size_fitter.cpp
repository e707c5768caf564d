/*
 * Sizes a rect to what its own layout elements ask for, one axis at a time. The setters, enabling
 * and a change of the rect's dimensions only mark the layout as changed; the size itself is
 * written when SetLayoutHorizontal or SetLayoutVertical runs, and both go through Fit.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout/layout_marking.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode fit) {
    if (fit != mHorizontal) {
        mHorizontal = fit;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode fit) {
    if (fit != mVertical) {
        mVertical = fit;
        SetDirty();
    }
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, mHorizontal);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, mVertical);
}

// An Unconstrained axis, or an object whose transform is not a RectTransform, keeps its size. Axis
// 0 is width and 1 is height.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    MarkLayoutChanged(*this);
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    MarkLayoutOnDisable(*this);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    SetDirty();
}

}  // namespace engine
