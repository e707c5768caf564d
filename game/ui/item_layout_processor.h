#pragma once
// ItemLayoutProcessor: places the children of the main panel's bottom row itself, left to right, and
// animates changes with a fade or a move. The row's horizontal layout group and content size fitter
// only carry its settings (left and right padding, spacing) and are switched off when it is created.
//
//   layout->DoLayout();              // at once
//   layout->DoLayoutTweenFade();     // jump to the new places; new items (alpha < 1) fade in 0.5 s
//   layout->DoLayoutTweenMove(0.3f); // new items fade in 0.7 s where they stand, then all slide 0.3 s
//
// Contracts:
// - Only active direct children take part, in child order; each is placed at anchored position
//   (x, half the container's height) with x running from the left padding, child width + spacing per
//   child. The container's width becomes the content width (last x - spacing + right padding). The
//   children are meant to be anchored at the container's left edge with pivot (0, 0.5).
// - During an animation the nearest scroll view and clipping mask above the row are switched off;
//   they come back when the last animation ends. A new animation replaces a running one (its tweens
//   stop where they are and it no longer counts), so an older slide never drags items back to stale
//   places. An animation with nothing to tween ends at once.
// - Every child of the container carries a BaseItem (a child without one takes its place but is not
//   faded).
// Main thread only.

#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"

class ItemLayoutProcessor : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr double kFadeDuration = 0.5;
    static constexpr double kMoveFadeDuration = 0.7;
    static constexpr double kMoveDuration = 0.3;

    enum class TweenStyle { Move = 0, Fade = 1 };
    struct LayoutResultInfo {
        engine::RectTransform* transform = nullptr;
        glm::vec3 targetPos{0.0f};
    };

    ItemLayoutProcessor() = default;
    ItemLayoutProcessor(const ItemLayoutProcessor& other) : Component(other) {}

    void DoLayout();
    void DoLayoutTweenFade();
    void DoLayoutTweenMove(float moveDelay);

    // Layout animations counted as running (0 or 1).
    std::size_t RunningAnimations() const { return m_ScrollViewDisableStateQueue.size(); }

protected:
    void Awake() override { Init(); }
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    // Switches the layout group and fitter off and finds the scroll view; once, when created or on
    // first use (the panel lays the row out before its window is first activated).
    void Init();
    // Fills `out` with the active children's targets and returns the content width.
    float CalcChildrenPositions(std::vector<LayoutResultInfo>& out);
    void DoLayoutTween(TweenStyle style, float moveDelay);
    void SetScrollingEnabled(bool enabled);
    void OnTweenComplete();

    engine::Handle<engine::HorizontalLayoutGroup> m_Layout;
    engine::Handle<engine::ContentSizeFitter> m_ContentSizeFitter;
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    engine::Handle<engine::RectMask2D> m_Mask;
    engine::Handle<engine::RectTransform> m_RectTransform;
    std::deque<bool> m_ScrollViewDisableStateQueue;
    engine::Sequence m_Sequence;
    bool m_IsInit = false;
};
