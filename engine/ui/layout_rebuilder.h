#pragma once
// LayoutRebuilder: runs the layout system (layout_element.h) over the rects that asked for it.
//
// A change that can move or resize things (a layout group's settings or children, a text's string, an
// image's sprite, a layout element's values) marks its rect; the layout root is found by climbing
// from there while the parent has an enabled layout group. Before the canvases are prepared each frame
// every marked root is rebuilt once, parents before children:
//   1. CalculateLayoutInputHorizontal on every element, children first;
//   2. SetLayoutHorizontal on every controller, parents first (self controllers before groups);
//   3. and 4. the same for the vertical axis.
// Marks made while a rebuild runs are ignored for the roots being rebuilt (a group resizing its
// children must not queue itself again).
//
// Rect transforms mark their layout when they are activated or deactivated and when their size
// changes, so a group hears of children that appear, vanish or resize.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds every marked root now.
    void RebuildDirty();
    // Lays out the subtree of `root` at once (for code that needs sizes right after a change).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    bool isRebuilding() const { return mRebuilding; }
    // Identifies the rebuild running now (0 outside one); caches of layout parts are keyed by it.
    static std::uint64_t CurrentPass();
    bool hasDirty() const { return !mDirty.empty(); }

private:
    static void Rebuild(RectTransform& root);

    std::vector<Handle<RectTransform>> mDirty;
    std::vector<Handle<RectTransform>> mRebuildList;
    bool mRebuilding = false;
};

// Reads the layout properties of a rect: over its enabled ILayoutElement components, the highest
// priority with a value >= 0 (ties: the largest value).
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
// max(min, preferred).
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& rect) {
    return GetMinSize(rect, 0);
}
inline float GetPreferredWidth(const RectTransform& rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetMinHeight(const RectTransform& rect) {
    return GetMinSize(rect, 1);
}
inline float GetPreferredHeight(const RectTransform& rect) {
    return GetPreferredSize(rect, 1);
}
// Whether the object takes part in its parent's layout (active and not ignoring layout).
bool TakesPartInLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
