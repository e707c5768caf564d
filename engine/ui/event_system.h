#pragma once
// EventSystem: turns this frame's touches (the mouse is finger 0) into pointer events on the UI, and
// answers whether a pointer is over the UI. Owned by the UISystem; runs in the Input phase, right
// after the Input service applied the frame's touches.
//
// For every touch, the raycast over all raycast canvases picks the topmost graphic: canvases by
// sorting layer, then sorting order, then draw order, then the graphic's depth in its canvas. Then:
// - Began: enter (on the path down from the common ancestor), down (hierarchy), the click and drag
//   targets are noted, initialize-potential-drag on the drag target.
// - Moved: enter/exit follow the pointer; once it has moved dragThreshold pixels from where it went
//   down (or at once when the drag target turned the threshold off), begin drag and drag go to the
//   drag target. A drag that starts on another object than the pressed one releases the press
//   (pointer up) and cancels its click.
// - Ended: up to the pressed object, click when the pointer is released over the object that would
//   have got the click and no drag took it away, end drag, exit. Canceled: the same without the click.
//
// IsPointerOverGameObject(finger) is true when this frame's raycast for that finger hit a graphic
// (also in the frame the finger lifts), which is what "does this touch belong to the UI" means.
// Main thread only; the event data passed to handlers is valid during the call.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/pointer_event.h"

namespace engine {

class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : mUi(ui) {}

    // Pixels a pointer must move before a drag begins. Default 10.
    float dragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float pixels) { mDragThreshold = pixels > 0.0f ? pixels : 0.0f; }
    // When off, touches are ignored (raycasts can still be made). Default on.
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);

    // Every graphic under a screen point, topmost first. `results` is cleared first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
    // The topmost graphic under a screen point (an invalid result when there is none).
    RaycastResult Raycast(glm::vec2 screenPoint);
    // Whether the finger's raycast of this frame hit the UI.
    bool IsPointerOverGameObject(int fingerId = 0) const;
    // Whether anything of the UI lies under a screen point now.
    bool IsPointerOverUI(glm::vec2 screenPoint);

    // The state of a finger that is down (or lifted this frame), or null.
    const PointerEventData* pointer(int fingerId) const;

    // Processes this frame's touches; the UISystem calls it in the Input phase.
    void Process();

private:
    struct Slot {
        PointerEventData data;
        bool inUse = false;
        bool releasedThisFrame = false;
        bool overUI = false;
    };

    Slot& SlotFor(int fingerId);
    Slot* FindSlot(int fingerId);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ReleaseAll();

    UISystem& mUi;
    float mDragThreshold = 10.0f;
    bool mEnabled = true;
    std::vector<Slot> mSlots;
    std::vector<RaycastResult> mResults;
};

}  // namespace engine
