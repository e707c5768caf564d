/*
 * Computes, without scrolling anything itself, the normalized position that would bring an item
 * lying outside the viewport just inside the edge it has passed.
 */
#include "game/ui/scroll_view_contorller.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"

bool ScrollViewContorller::CalcHorizontalNormalizedPositionToShowTarget(engine::ScrollRect* scrollRect,
                                                                        engine::RectTransform* target,
                                                                        float& position) {
    if (scrollRect == nullptr || target == nullptr) {
        position = 0.0f;
        return false;
    }
    engine::RectTransform* viewport = scrollRect->viewport();
    engine::RectTransform* content = scrollRect->content();
    if (viewport != nullptr && content != nullptr) {
        const float w = viewport->rect().width;
        const float contentWidth = content->rect().width;
        // The strict comparison keeps range above zero, so neither division below can divide by
        // zero.
        if (contentWidth > w) {
            const float cx = content->localPosition().x;
            const float tx = target->localPosition().x;
            const float tw = target->rect().width;
            const float range = contentWidth - w;
            // With w 400, content width 1000, cx -400 and tx 100, the left edge lies 100 outside,
            // giving 100 / 600, about 0.17. This test comes first, so an item overhanging both
            // sides is aligned by its left edge.
            if (-w / 2.0f - (cx + tx) > 0.1f) {
                position = tx / range;
                return true;
            }
            // With w 400, content width 1000, cx -200, tx 500 and tw 100, the right edge lies 200
            // outside, giving (600 - 400) / 600, about 0.33.
            if (cx + tx + tw - w / 2.0f > 0.1f) {
                position = (tx + tw - w) / range;
                return true;
            }
        }
    }
    position = scrollRect->horizontalNormalizedPosition();
    return false;
}

void ScrollViewContorller::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(m_ScrollRect);
}
