#pragma once
// ContentSizeFitter: sizes its own rect, per axis, to the minimum or preferred size its layout
// elements ask for (a text's preferred size, a layout group's children), keeping the anchors.
//
// Main thread only.

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ContentSizeFitter final : public Component, public ILayoutSelfController, public RectTransformListener {
public:
    static constexpr bool kCopyable = true;

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode horizontalFit() const { return mHorizontal; }
    FitMode verticalFit() const { return mVertical; }
    void SetHorizontalFit(FitMode fit);
    void SetVerticalFit(FitMode fit);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Fit(int axis, FitMode mode);
    void SetDirty();

    FitMode mHorizontal = FitMode::Unconstrained;
    FitMode mVertical = FitMode::Unconstrained;
};

}  // namespace engine
