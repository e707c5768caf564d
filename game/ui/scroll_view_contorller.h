#pragma once
// ScrollViewContorller: the horizontal scroll position that brings one item of a scroll view into view.
//
//   float pos = 0;
//   if (ScrollViewContorller::CalcHorizontalNormalizedPositionToShowTarget(scroll, item, pos)) {
//       scroll->SetHorizontalNormalizedPosition(pos);
//   }
//
// Contracts (the computation assumes a viewport centred on its origin and a content whose origin is
// its left edge, as the main panel's row is built):
// - No scroll view or no target: position 0, false.
// - With a viewport and a content wider than it, w = viewport width, cx = content local x, tx and tw
//   = target local x and width, W = content width - w: a target whose left edge lies more than 0.1
//   left of the viewport gives tx / W; one whose right edge lies more than 0.1 right of it gives
//   (tx + tw - w) / W; both true. The position is not clamped.
// - Otherwise (target visible, content not wider, viewport or content missing): the scroll view's
//   current horizontal position, false.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"

class ScrollViewContorller : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    static bool CalcHorizontalNormalizedPositionToShowTarget(engine::ScrollRect* scrollRect,
                                                             engine::RectTransform* target, float& position);

    engine::ScrollRect* scrollRect() const { return m_ScrollRect.Get(); }

protected:
    void Awake() override { m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>(); }
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Handle<engine::ScrollRect> m_ScrollRect;
};
