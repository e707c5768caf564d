// The show properties of a window: its sorting depth within its layer and its background.

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/log/debuger.h"
#include "framework/pool/list_pool.h"
#include "framework/window/base_ui_manager.h"
#include "framework/window/ui_event_listener.h"
#include "framework/window/window_interfaces.h"

namespace {

// Also the search key by which ApplyBackground recognises a background that is already there, so
// creation and lookup must use the same name.
constexpr std::string_view kWindowBgName = "_WindowBg";

// A canvas or a render-order component: both take part in depth assignment.
struct Sorted {
    // Exactly one of the two pointers is set; order and SetOrder use renderOrder unchecked
    // whenever canvas is null.
    engine::Canvas* canvas = nullptr;
    IRenderOrder* renderOrder = nullptr;
    int order() const { return canvas != nullptr ? canvas->sortingOrder() : renderOrder->sortingOrder(); }
    void SetOrder(int order) const {
        if (canvas != nullptr) {
            canvas->SetSortingOrder(order);
        } else {
            renderOrder->SetSortingOrder(order);
        }
    }
};

// Appends without clearing, canvases before render-order components; after a stable sort, a canvas
// therefore stays below a component of equal order.
void Gather(const engine::GameObject& root, bool includeInactive, std::vector<Sorted>& out) {
    for (engine::Canvas* canvas : root.GetComponentsInChildren<engine::Canvas>(includeInactive)) {
        out.push_back({canvas, nullptr});
    }
    for (IRenderOrder* order : root.GetComponentsInChildren<IRenderOrder>(includeInactive)) {
        out.push_back({nullptr, order});
    }
}

// Depth-first search in child order that tests descendants only, not the starting object; the
// first match wins.
engine::GameObject* FindDescendant(engine::GameObject& from, std::string_view name) {
    for (engine::GameObject* child : from.children()) {
        if (child->name() == name) {
            return child;
        }
        if (engine::GameObject* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Depth is settled first, so ApplyBackground compares canvas orders that are already final.
void BaseUIManagerCore::ApplyShowProperties(BaseWindow& window) {
    ApplyDepth(window);
    ApplyBackground(window);
}

// Puts the window above everything active in its layer. With Popup's base of 300 and a highest
// active order of 304, depth becomes 305 and three sorted parts get 305, 306 and 307. In an empty
// layer highest stays -1, so the base of 300 wins.
void BaseUIManagerCore::ApplyDepth(BaseWindow& window) {
    const UIWindowType type = window.WindowProperty().windowType;
    engine::Transform* root = GetWindowRoot(type);
    if (root == nullptr) {
        return;
    }
    ListPool<Sorted>::Lease sorted;
    // Inactive objects are skipped, so hidden windows do not push the depth up; the window's own
    // active canvases count if it is already under this root.
    Gather(*root->gameObject(), false, *sorted);
    int highest = -1;
    for (const Sorted& item : *sorted) {
        highest = std::max(highest, item.order());
    }
    const int depth = std::max(highest + 1, GetBaseDepth(type));
    // The stored depth is written only after the orders below, so an equal value means they can
    // stay, as when a window reopens alone in its layer.
    if (depth == window.MinPanelDepth()) {
        return;
    }
    sorted->clear();
    // Inactive parts are included here, so a child activated later already has an order within the
    // window's range.
    Gather(*window.gameObject(), true, *sorted);
    // Keeps the window's internal layering while closing gaps: orders 5, 0, 5 at depth 300 become
    // 301, 300, 302, the two equal ones keeping their gathered sequence.
    std::stable_sort(sorted->begin(), sorted->end(),
                     [](const Sorted& a, const Sorted& b) { return a.order() < b.order(); });
    for (std::size_t i = 0; i < sorted->size(); ++i) {
        (*sorted)[i].SetOrder(depth + static_cast<int>(i));
    }
    window.SetMinPanelDepth(depth);
}

void BaseUIManagerCore::ApplyBackground(BaseWindow& window) {
    const UIWindowProperty& property = window.WindowProperty();
    if (window.HasColliderBg() || property.bgMaskMode == UIWindowBgMaskMode::None) {
        return;
    }
    const bool isTransparent = property.bgMaskMode == UIWindowBgMaskMode::Normal;
    // A background found at any level below the window is kept as it is; the setup below runs just
    // for a newly created one.
    engine::GameObject* background = FindDescendant(*window.gameObject(), kWindowBgName);
    if (background == nullptr) {
        // The lowest-sorted canvas of the window holds the background, so it draws below everything.
        engine::GameObject* parent = window.gameObject();
        engine::Canvas* lowest = nullptr;
        for (engine::Canvas* canvas : window.GetComponentsInChildren<engine::Canvas>(true)) {
            // The strict comparison keeps the first of several equal canvases; without any canvas
            // the window's own object becomes the parent.
            if (lowest == nullptr || canvas->sortingOrder() < lowest->sortingOrder()) {
                lowest = canvas;
            }
        }
        if (lowest != nullptr) {
            parent = lowest->gameObject();
        }
        background = parent->scene().CreateGameObjectWith<engine::RectTransform>(std::string(kWindowBgName),
                                                                                 parent->transform());
        if (background != nullptr) {
            background->SetLayer(parent->layer());
            auto* rect = static_cast<engine::RectTransform*>(background->transform());
            rect->SetLocalPosition(glm::vec3(0.0f));
            rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            rect->SetLocalScale(glm::vec3(1.0f));
            // Siblings draw in order, so being first puts the image behind the canvas's other
            // content.
            rect->SetAsFirstSibling();
            rect->Stretch();
            auto* image = background->AddComponent<engine::UIImage>();
            image->SetColor({0.0f, 0.0f, 0.0f, isTransparent ? 0.0f : property.bgMaskAlpha});
            if (engine::UIImage* previous = window.m_BgMaskObj.Get()) {
                engine::Destroy(previous->gameObject());
            }
            window.m_BgMaskObj = image;
            // The click handler holds a handle and resolves it at each click, so it does nothing
            // once the window is gone.
            engine::Handle<BaseWindow> owner(&window);
            UIEventListener::Get(background)->onClick = [owner](engine::GameObject*,
                                                                engine::PointerEventData&) {
                if (BaseWindow* w = owner.Get()) {
                    w->OnBgMaskClicked();
                }
            };
            // Runs once per created background, after its image and click handler are in place, so
            // an override can adjust both.
            window.OnAddBgMask(background);
        }
    }
    if (background == nullptr) {
        Debuger::LogError("AddColliderBgForWindow() failed! window = ", window.gameObject()->name());
    }
}
