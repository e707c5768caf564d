#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/small_vector.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

template <class T>
bool HasEnabled(const GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        const Component* c = go.GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<const T*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

int Depth(const GameObject* go) {
    int depth = 0;
    for (; go != nullptr; go = go->parent()) {
        ++depth;
    }
    return depth;
}

// Elements children first: the parents' sizes are sums of their children's.
template <class Action>
void CalculateInputs(RectTransform& rect, Action action) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    // A rect with no layout parts is not part of this layout (its children would be their own roots).
    if (!HasEnabled<ILayoutElement>(go) && !HasEnabled<ILayoutGroup>(go)) {
        return;
    }
    for (GameObject* child : go.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child->transform())) {
            CalculateInputs(*childRect, action);
        }
    }
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        if (auto* element = dynamic_cast<ILayoutElement*>(c); element != nullptr && c->isActiveAndEnabled()) {
            action(*element);
        }
    }
}

// Controllers parents first (they size the children); self controllers before groups.
template <class Action>
void ApplyControllers(RectTransform& rect, Action action) {
    GameObject& go = *rect.gameObject();
    if (!go.activeInHierarchy()) {
        return;
    }
    detail::SmallVector<ObjectId, 4> controllers;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (controller == nullptr || !c->isActiveAndEnabled()) {
                continue;
            }
            const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            if (self == (pass == 0)) {
                controllers.push_back(c->id());
            }
        }
    }
    if (controllers.empty()) {
        return;
    }
    for (const ObjectId id : controllers) {
        if (auto* c = static_cast<Component*>(Object::Resolve(id))) {
            action(*dynamic_cast<ILayoutController*>(c));
        }
    }
    for (GameObject* child : go.children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child->transform())) {
            ApplyControllers(*childRect, action);
        }
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr || rect->gameObject() == nullptr) {
        return;
    }
    // Climb while the parent lays out its children: the whole chain is rebuilt from its top.
    RectTransform* root = rect;
    for (GameObject* parent = rect->gameObject()->parent(); parent != nullptr; parent = parent->parent()) {
        auto* parentRect = dynamic_cast<RectTransform*>(parent->transform());
        if (parentRect == nullptr || !HasEnabled<ILayoutGroup>(*parent)) {
            break;
        }
        root = parentRect;
    }
    if (root == rect && !HasEnabled<ILayoutController>(*rect->gameObject())) {
        return;  // nothing lays this rect out
    }
    const Handle<RectTransform> handle(root);
    if (mRebuilding && std::find(mRebuildList.begin(), mRebuildList.end(), handle) != mRebuildList.end()) {
        return;
    }
    if (std::find(mDirty.begin(), mDirty.end(), handle) == mDirty.end()) {
        mDirty.push_back(handle);
    }
}

void LayoutRebuilder::RebuildDirty() {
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
        mRebuildList.swap(mDirty);
        mDirty.clear();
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
    mDirty.clear();
    mRebuilding = false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root != nullptr && root->gameObject() != nullptr) {
        Rebuild(*root);
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    ApplyControllers(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    ApplyControllers(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

namespace LayoutUtility {

namespace {

float Property(const RectTransform& rect, float (ILayoutElement::*getter)() const, float fallback) {
    const GameObject* go = rect.gameObject();
    if (go == nullptr) {
        return fallback;
    }
    float value = fallback;
    int bestPriority = -2147483647;
    bool found = false;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAt(i);
        const auto* element = dynamic_cast<const ILayoutElement*>(c);
        if (element == nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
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
    return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, &ILayoutElement::flexibleWidth, 0.0f)
                     : Property(rect, &ILayoutElement::flexibleHeight, 0.0f);
}

bool TakesPartInLayout(const RectTransform& rect) {
    const GameObject* go = rect.gameObject();
    if (go == nullptr || !go->activeInHierarchy()) {
        return false;
    }
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        const Component* c = go->GetComponentAt(i);
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c);
        if (ignorer != nullptr && c->isActiveAndEnabled() && ignorer->ignoreLayout()) {
            return false;
        }
    }
    return true;
}

}  // namespace LayoutUtility

}  // namespace engine
