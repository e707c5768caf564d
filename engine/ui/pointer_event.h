#pragma once
// Pointer events: what a raycast hit, the state of one pointer (a finger; the mouse is finger 0), and
// the handler interfaces components implement to receive events.
//
// Handlers receive events only while they are enabled on an active object. "Hierarchy" events (down,
// click, begin drag, ...) go to the first object at or above the hit graphic that has a handler for
// them; enter and exit go to every object between the old and the new hovered object and their
// common ancestor.
//
// The event data is owned by the event system and valid only during the call; do not keep it.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    // Valid during the frame of the raycast.
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec3 worldPosition{0.0f};
    glm::vec2 screenPosition{0.0f};
    float distance = 0.0f;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int canvasIndex = 0;  // the canvas's place in the draw order
    int depth = 0;        // the graphic's place in its canvas's draw order

    GameObject* object() const { return gameObject.Get(); }
    bool isValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0.0f};       // pixels, x from the left, y from the bottom
    glm::vec2 delta{0.0f};          // movement since the last frame
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Handle<GameObject> pointerEnter;     // the object the pointer is over (that got enter)
    Handle<GameObject> pointerPress;     // the object that got pointer down
    Handle<GameObject> rawPointerPress;  // the object under the pointer when it went down
    Handle<GameObject> pointerClick;     // the object that will get the click
    Handle<GameObject> pointerDrag;      // the object being (or about to be) dragged
    Handle<GameObject> lastPress;
    std::vector<Handle<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // Drag starts only after the pointer moved the event system's drag threshold; a handler may turn
    // this off in OnInitializePotentialDrag (a slider follows the finger at once).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    // The camera of the canvas hit when the pointer went down, and of the one it entered (null for
    // overlays).
    const Camera* pressEventCamera() const { return mPressCamera.Get(); }
    const Camera* enterEventCamera() const { return mEnterCamera.Get(); }

    bool used() const { return mUsed; }
    void Use() { mUsed = true; }

private:
    friend class EventSystem;
    Handle<Camera> mPressCamera;
    Handle<Camera> mEnterCamera;
    bool mUsed = false;
};

class IEventSystemHandler {
protected:
    ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler : public IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};
class IPointerDownHandler : public IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler : public IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler : public IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IInitializePotentialDragHandler : public IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler : public IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler : public IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};
class IEndDragHandler : public IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

}  // namespace engine
