/*
 * Turns touches into pointer events and answers raycast queries against the graphics of the UI
 * system's canvases. Process frees the slots of fingers lifted in its previous run, prepares the
 * UI, then for each touch it accepts raycasts, stores the topmost hit in the finger's slot and
 * runs press, move and drag handling on it. The slot carries the press, drag and hover targets
 * from one run to the next. Those targets are kept as handles, because handlers may destroy
 * objects between two steps. Raycast and Process share mResults as scratch space.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Sort order that puts the topmost hit first. Depth is compared only once the canvas index is
// equal, because depths of different canvases are unrelated numbers. Distance merely settles what
// is left, the nearer hit winning.
bool IsHigher(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.canvasIndex != b.canvasIndex) {
        return a.canvasIndex > b.canvasIndex;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    return a.distance < b.distance;
}

// Returns the nearest object that is an ancestor of both, where an object counts as its own
// ancestor: for a parent and its child the result is the parent. It is null when either argument
// is null or the two are in separate hierarchies.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr; x = x->parent()) {
        for (GameObject* y = b; y != nullptr; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

}  // namespace

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == mEnabled) {
        return;
    }
    // Fingers still down get a canceled release, so that handlers holding a pressed, dragged or
    // hovered state hear it end; Process will no longer deliver their later phases.
    if (!enabled) {
        ReleaseAll();
    }
    mEnabled = enabled;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    const std::vector<Canvas*>& canvases = mUi.canvases();
    for (std::size_t index = 0; index < canvases.size(); ++index) {
        const Canvas* canvas = canvases[index];
        const GraphicRaycaster* raycaster = canvas->mCachedRaycaster.Get();
        if (raycaster == nullptr) {
            continue;
        }
        const Canvas* root = canvas->mCachedRoot.Get();
        // A nested canvas is seen through the camera of its root; its own event camera is used
        // only when no root is cached.
        const Camera* camera = root != nullptr ? root->eventCamera() : canvas->eventCamera();
        const Ray ray = UIScreenPointToRay(camera, screenPoint);
        const glm::vec3 cameraForward = UICameraForward(camera);
        const int sortingLayer = canvas->mCachedLayer;
        const int sortingOrder = canvas->mCachedOrder;
        for (Graphic* graphic : canvas->graphics()) {
            // Graphic sets its depth to -1 when it is disabled, so a negative depth marks a
            // graphic without a place in the draw order.
            if (!graphic->raycastTarget() || graphic->depth() < 0 || !graphic->isActiveAndEnabled()) {
                continue;
            }
            const RectTransform* rt = graphic->rectTransform();
            if (rt == nullptr) {
                continue;
            }
            const glm::vec3 normal = rt->TransformDirection({0.0f, 0.0f, 1.0f});
            // A graphic facing the viewer has its normal pointing the same way as the camera
            // looks, so a negative dot product means its back is seen.
            if (raycaster->ignoreReversedGraphics() && glm::dot(normal, cameraForward) < 0.0f) {
                continue;
            }
            const auto hit = IntersectPlane(ray, rt->position(), normal);
            if (!hit) {
                continue;
            }
            const glm::vec2 local(rt->InverseTransformPoint(*hit));
            // The rectangle test is cheap and goes first; Graphic::Raycast walks up the hierarchy
            // asking the filters, which is only worth doing for a point inside.
            if (!rt->rect().Contains(local) || !graphic->Raycast(screenPoint, camera)) {
                continue;
            }
            RaycastResult result;
            result.gameObject = graphic->gameObject();
            result.graphic = graphic;
            result.canvas = const_cast<Canvas*>(canvas);
            result.worldPosition = *hit;
            result.screenPosition = screenPoint;
            // Distance along the ray from its origin. Without a camera all hits get 0, so distance
            // cannot decide between them.
            result.distance = camera != nullptr ? glm::dot(*hit - ray.origin, ray.direction) : 0.0f;
            result.sortingLayer = sortingLayer;
            result.sortingOrder = sortingOrder;
            result.canvasIndex = static_cast<int>(index);
            result.depth = graphic->depth();
            results.push_back(result);
        }
    }
    std::sort(results.begin(), results.end(), IsHigher);
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPoint) {
    RaycastAll(screenPoint, mResults);
    return mResults.empty() ? RaycastResult{} : mResults.front();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Slot& slot : mSlots) {
        if (slot.inUse && slot.data.pointerId == fingerId) {
            return slot.overUI;
        }
    }
    return false;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    // RaycastAll reads root, layer and order as cached on the canvases, so the UI is prepared
    // first, as Process does before its own raycasts.
    mUi.PrepareForEvents();
    return Raycast(screenPoint).isValid();
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (const Slot& slot : mSlots) {
        if (slot.inUse && slot.data.pointerId == fingerId) {
            return &slot.data;
        }
    }
    return nullptr;
}

EventSystem::Slot* EventSystem::FindSlot(int fingerId) {
    for (Slot& slot : mSlots) {
        if (slot.inUse && slot.data.pointerId == fingerId) {
            return &slot;
        }
    }
    return nullptr;
}

// Returns the finger's slot if it has one in use, as it stands; otherwise takes a free slot, or
// adds one, and resets it. Adding can move the slots in memory, so references and pointers to
// slots obtained earlier must not be used after this call.
EventSystem::Slot& EventSystem::SlotFor(int fingerId) {
    if (Slot* existing = FindSlot(fingerId)) {
        return *existing;
    }
    auto free = std::find_if(mSlots.begin(), mSlots.end(), [](const Slot& s) { return !s.inUse; });
    if (free == mSlots.end()) {
        mSlots.emplace_back();
        free = mSlots.end() - 1;
    }
    // Reset, keeping the hovered list's memory.
    Slot& slot = *free;
    std::vector<Handle<GameObject>> hovered = std::move(slot.data.hovered);
    hovered.clear();
    slot.data = PointerEventData{};
    slot.data.hovered = std::move(hovered);
    slot.data.pointerId = fingerId;
    slot.inUse = true;
    slot.releasedThisFrame = false;
    slot.overUI = false;
    return slot;
}

void EventSystem::Process() {
    // A lifted finger keeps its slot until the next run, so that queries made later in the frame
    // still find it. This comes before the early return below, or a frame without touches would
    // leave the slot in use.
    for (Slot& slot : mSlots) {
        if (slot.releasedThisFrame) {
            slot.inUse = false;
            slot.releasedThisFrame = false;
        }
    }
    const Input* input = mUi.runtime().FindService<Input>();
    if (!mEnabled || input == nullptr || input->touches().empty()) {
        return;
    }
    mUi.PrepareForEvents();
    for (const Touch& touch : input->touches()) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool canceled = touch.phase == TouchPhase::Canceled;
        const bool released = touch.phase == TouchPhase::Ended || canceled;
        Slot* existing = FindSlot(touch.fingerId);
        if (existing == nullptr && !pressed) {
            continue;  // a finger that went down while events were off
        }
        Slot& slot = existing != nullptr && !pressed ? *existing : SlotFor(touch.fingerId);
        PointerEventData& data = slot.data;
        const glm::vec2 position(touch.x, touch.y);
        // The position still holds the previous touch here, so the delta must be taken before it
        // is overwritten: from (100, 200) to (103, 196) gives (3, -4).
        data.delta = pressed ? glm::vec2(0.0f) : position - data.position;
        data.position = position;
        data.mUsed = false;
        RaycastAll(position, mResults);
        // The hit is copied into the slot before any handler runs, since a handler that calls
        // Raycast refills mResults.
        data.pointerCurrentRaycast = mResults.empty() ? RaycastResult{} : mResults.front();
        slot.overUI = data.pointerCurrentRaycast.isValid();
        ProcessPress(data, pressed, released, canceled);
        if (released) {
            slot.releasedThisFrame = true;
        } else {
            // Hover is updated before dragging, so enter and exit handlers hear of the new
            // position ahead of the drag handlers. In the frame of the press the delta is zero and
            // no drag starts.
            ProcessMove(data);
            ProcessDrag(data);
        }
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled) {
    GameObject* current = data.pointerCurrentRaycast.object();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        data.mPressCamera = nullptr;
        if (const Canvas* canvas = data.pointerCurrentRaycast.canvas) {
            data.mPressCamera = canvas->eventCamera();
        }
        // Enter comes before down, so a handler is already hovered when it is pressed.
        if (data.pointerEnter.Get() != current) {
            HandleEnterExit(data, current);
        }
        GameObject* pressedObject =
            ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
        GameObject* clickObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Nothing on the way up handles the down event, so the click handler becomes the pressed
        // object. It then still receives the up event if it handles that.
        if (pressedObject == nullptr) {
            pressedObject = clickObject;
        }
        const double now = mUi.runtime().time().unscaledTime();
        if (pressedObject != nullptr && pressedObject == data.lastPress.Get()) {
            data.clickCount = now - data.clickTime < 0.3 ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = pressedObject;
        data.rawPointerPress = current;
        data.pointerClick = clickObject;
        data.lastPress = pressedObject;
        // The drag target is searched for separately from the pressed object and may be one of its
        // ancestors. It is stored before the call below, in which the target can turn the drag
        // threshold off.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHere = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        GameObject* click = data.pointerClick.Get();
        // Click handlers are compared, not the graphics that were hit: pressing one child of a
        // button and releasing over another still clicks, because both lead up to the same
        // handler.
        if (!canceled && click != nullptr && click == clickHere && data.eligibleForClick) {
            ExecuteEvents::Execute(click, data, &IPointerClickHandler::OnPointerClick);
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        // Up and click have been delivered with the dragging flag still set, so their handlers can
        // tell that a drag was going on. The flag and the target are cleared only after the end
        // event.
        if (data.dragging) {
            ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A lifted finger hovers nothing.
        HandleEnterExit(data, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandleEnterExit(data, data.pointerCurrentRaycast.object());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // A finger resting in place sends no drag events, even in the middle of a drag.
    if (drag == nullptr || data.delta == glm::vec2(0.0f)) {
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        // Squared lengths are compared to avoid a square root. With a threshold of 10, a move of
        // (6, 8) gives 36 + 64 = 100 and begins the drag.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= mDragThreshold * mDragThreshold) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) {
        return;
    }
    // A drag that another object took over ends the press without a click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        // This stops the click at release, as the click target itself stays set. When the pressed
        // object is also the drag target this block is skipped, and a click can still follow the
        // drag.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The target is read from its handle again, because the handlers called above may have
    // destroyed it. The first drag event follows in the same run as the begin event.
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Moves the hover state from the old object to the new one. The hovered list holds the objects
// that were sent an enter event and not yet an exit, including ancestors of the object under the
// pointer.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    // A null old object means that nothing was hovered or that the hovered object has died. In the
    // second case its ancestors may still be listed and need their exit.
    if (newEnter == nullptr || oldEnter == nullptr) {
        // Exit everything still hovered (objects may have died meanwhile; their handles read null).
        for (std::size_t i = 0; i < data.hovered.size(); ++i) {
            ExecuteEvents::Execute(data.hovered[i].Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter) {
        return;
    }
    // Objects above both keep their hover and hear nothing: going from one button to another in
    // the same panel exits the first and enters the second, but the panel gets no event. With no
    // old object the common root is null and the whole chain is entered.
    GameObject* common = FindCommonRoot(oldEnter, newEnter);
    for (GameObject* t = oldEnter; t != nullptr && t != common; t = t->parent()) {
        ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
        const Handle<GameObject> handle(t);
        data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), handle), data.hovered.end());
    }
    data.pointerEnter = newEnter;
    data.mEnterCamera = nullptr;
    if (const Canvas* canvas = data.pointerCurrentRaycast.canvas) {
        data.mEnterCamera = canvas->eventCamera();
    }
    for (GameObject* t = newEnter; t != nullptr && t != common; t = t->parent()) {
        ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t);
    }
}

void EventSystem::ReleaseAll() {
    for (Slot& slot : mSlots) {
        if (slot.inUse && !slot.releasedThisFrame) {
            // With an empty raycast no click handler is found under the pointer, and the canceled
            // flag rules out a click as well; up, end drag and exit are still delivered. Slots
            // already released have had these events in Process.
            slot.data.pointerCurrentRaycast = RaycastResult{};
            ProcessPress(slot.data, false, true, true);
        }
        slot.inUse = false;
        slot.releasedThisFrame = false;
        slot.overUI = false;
    }
}

}  // namespace engine
