/*
 * Queues layout roots and rebuilds them in four passes, with widths settled before heights are
 * asked for. A mark climbs through the layout groups above it and queues the topmost one once in
 * mDirty; RebuildDirty drains that queue in rounds. ForceRebuildLayoutImmediate goes straight to
 * Rebuild and neither reads nor clears the queue. LayoutUtility answers size queries from the same
 * layout parts the passes walk.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/small_vector.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The counter only grows, so each rebuild gets a number of its own and 0 stays free for "no
// rebuild". The current pass is held separately because a rebuild started inside another one must
// give the outer its number back when it ends.
std::uint64_t gPassCounter = 0;
std::uint64_t gCurrentPass = 0;

// Counts the object itself: 1 for an object without a parent, 0 for null.
int Depth(const GameObject* go) {
    int depth = 0;
    for (; go != nullptr; go = go->parent()) {
        ++depth;
    }
    return depth;
}

RectTransform* RectOf(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform());
}

// Elements children first: the parents' sizes are sums of their children's.
template <class Action>
void CalculateInputs(RectTransform& rect, Action action) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    const LayoutParts& parts = rect.layoutParts();
    // A rect with no layout parts is not part of this layout (its children would be their own roots).
    if (parts.elements.empty() && !parts.hasGroup) {
        return;
    }
    for (GameObject* child : go.children()) {
        if (RectTransform* childRect = RectOf(child)) {
            CalculateInputs(*childRect, action);
        }
    }
    for (ILayoutElement* element : rect.layoutParts().elements) {
        action(*element);
    }
}

// Controllers parents first (they size the children); self controllers before groups.
template <class Action>
void ApplyControllers(RectTransform& rect, Action action) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    const LayoutParts& parts = rect.layoutParts();
    // Ends the descent even if deeper rects have controllers. The climb in MarkLayoutForRebuild
    // stops at such a rect too, so those are queued as roots of their own.
    if (parts.controllers.empty()) {
        return;
    }
    for (ILayoutController* controller : parts.controllers) {
        action(*controller);
    }
    for (GameObject* child : go.children()) {
        if (RectTransform* childRect = RectOf(child)) {
            ApplyControllers(*childRect, action);
        }
    }
}

}  // namespace

std::uint64_t LayoutRebuilder::CurrentPass() {
    return gCurrentPass;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr || rect->gameObject() == nullptr) {
        return;
    }
    // Climb while the parent lays out its children: the whole chain is rebuilt from its top.
    RectTransform* root = rect;
    for (GameObject* parent = rect->gameObject()->parent(); parent != nullptr; parent = parent->parent()) {
        RectTransform* parentRect = RectOf(parent);
        if (parentRect == nullptr || !parentRect->layoutParts().hasGroup) {
            // An ancestor without a group cuts the chain, even when another group sits above it.
            break;
        }
        root = parentRect;
    }
    // A rect outside any group still needs a rebuild if it has a controller of its own, such as a
    // content size fitter.
    if (root == rect && rect->layoutParts().controllers.empty()) {
        return;  // nothing lays this rect out
    }
    const Handle<RectTransform> handle(root);
    // The list holds all roots of the running round, finished ones included. A mark for one of
    // them is dropped, not postponed; other roots go to mDirty for the next round.
    if (mRebuilding && std::find(mRebuildList.begin(), mRebuildList.end(), handle) != mRebuildList.end()) {
        return;
    }
    if (std::find(mDirty.begin(), mDirty.end(), handle) == mDirty.end()) {
        mDirty.push_back(handle);
    }
}

void LayoutRebuilder::RebuildDirty() {
    // A controller calling back into this method would otherwise swap the list that is being
    // walked.
    if (mRebuilding) {
        return;
    }
    if (mDirty.empty()) {
        return;
    }
    mRebuilding = true;
    // A rebuild may mark other roots (a fitter resizing a rect in another layout); those run in a
    // following round, a few rounds at most.
    for (int round = 0; round < 4 && !mDirty.empty(); ++round) {
        // Leaves mDirty free to take new marks while the list walked below stays unchanged.
        mRebuildList.swap(mDirty);
        mDirty.clear();
        // Shallow roots go first, so an outer layout has sized its rects before a root nested
        // deeper lays out inside them. Handles that no longer resolve count as depth 0 and are
        // skipped in the loop.
        std::sort(mRebuildList.begin(), mRebuildList.end(),
                  [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
                      const RectTransform* ra = a.Get();
                      const RectTransform* rb = b.Get();
                      return Depth(ra != nullptr ? ra->gameObject() : nullptr) <
                             Depth(rb != nullptr ? rb->gameObject() : nullptr);
                  });
        for (const Handle<RectTransform>& handle : mRebuildList) {
            if (RectTransform* root = handle.Get();
                root != nullptr && root->gameObject()->activeInHierarchy()) {
                Rebuild(*root);
            }
        }
        mRebuildList.clear();
    }
    // Marks left after the fourth round are discarded, so two layouts that keep resizing each
    // other cannot hold up the frame; they need a fresh mark to run again.
    mDirty.clear();
    mRebuilding = false;
}

// Does not climb to an enclosing group, and does not set mRebuilding, so marks raised by this call
// outside RebuildDirty are queued as usual.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root != nullptr && root->gameObject() != nullptr) {
        Rebuild(*root);
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // Each rebuild gathers every object's layout parts once (RectTransform::layoutParts).
    const std::uint64_t outer = gCurrentPass;
    gCurrentPass = ++gPassCounter;
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    ApplyControllers(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    ApplyControllers(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    gCurrentPass = outer;
}

namespace LayoutUtility {

namespace {

// Negative answers are passed over before their priority counts: 100 at priority 0, 40 at priority
// 1 and -1 at priority 2 give 40. The found flag lets the first opinion in whatever its priority,
// so priorities below 0 work too.
float Property(const RectTransform& rect, float (ILayoutElement::*getter)() const, float fallback) {
    float value = fallback;
    int bestPriority = 0;
    bool found = false;
    for (const ILayoutElement* element : rect.layoutParts().elements) {
        const float v = (element->*getter)();
        if (v < 0.0f) {
            continue;
        }
        const int priority = element->layoutPriority();
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, &ILayoutElement::minWidth, 0.0f)
                     : Property(rect, &ILayoutElement::minHeight, 0.0f);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, &ILayoutElement::preferredWidth, 0.0f)
                                      : Property(rect, &ILayoutElement::preferredHeight, 0.0f);
    // The minimum also stands in when no element states a preference: minimum 50 and no preferred
    // size give 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, &ILayoutElement::flexibleWidth, 0.0f)
                     : Property(rect, &ILayoutElement::flexibleHeight, 0.0f);
}

bool TakesPartInLayout(const RectTransform& rect) {
    const GameObject* go = rect.gameObject();
    return go != nullptr && go->activeInHierarchy() && !rect.layoutParts().ignoresLayout;
}

}  // namespace LayoutUtility

}  // namespace engine
