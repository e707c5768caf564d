#pragma once
// Pointer listeners added to a UI object on demand, for code that wants a callback instead of a
// component of its own:
//
//   UIClickListener::Get(bg)->onClick = [](engine::GameObject* go, engine::PointerEventData&) { ... };
//   UIPressListener::Get(btn)->onPress = [](engine::GameObject* go, bool down, engine::PointerEventData&) {};
//   UIEventListener::Get(card)->onHover = ...;   // also onClick, onPress, onBeginDrag, onDrag, onEndDrag
//
// Get(object) returns the object's existing listener of that kind or adds one; Get(nullptr) gives
// null. Each callback receives the listener's own object and is skipped when not set. A copied object's
// listener starts without callbacks. The object needs a graphic that is a raycast target to be hit. The event
// data is valid during the call only.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

class UIClickListener : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr bool kCopyable = true;
    using ClickCallback = std::function<void(engine::GameObject*, engine::PointerEventData&)>;

    UIClickListener() = default;
    // Copies start without callbacks (they belong to whoever set them on the original).
    UIClickListener(const UIClickListener& other) : Component(other), IPointerClickHandler(other) {}

    static UIClickListener* Get(engine::GameObject* object);

    ClickCallback onClick;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

class UIPressListener : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static constexpr bool kCopyable = true;
    // isDown: true on pointer down, false on pointer up.
    using PressCallback = std::function<void(engine::GameObject*, bool, engine::PointerEventData&)>;

    UIPressListener() = default;
    UIPressListener(const UIPressListener& other)
        : Component(other), IPointerDownHandler(other), IPointerUpHandler(other) {}

    static UIPressListener* Get(engine::GameObject* object);

    PressCallback onPress;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

class UIEventListener : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    static constexpr bool kCopyable = true;
    using PointerCallback = std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    // The flag: pointer down (true) / up (false) for onPress, enter (true) / exit (false) for onHover.
    using FlagCallback = std::function<void(engine::GameObject*, bool, engine::PointerEventData&)>;

    UIEventListener() = default;
    UIEventListener(const UIEventListener& other)
        : Component(other),
          IPointerClickHandler(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          IPointerEnterHandler(other),
          IPointerExitHandler(other),
          IBeginDragHandler(other),
          IDragHandler(other),
          IEndDragHandler(other) {}

    static UIEventListener* Get(engine::GameObject* object);

    PointerCallback onClick;
    FlagCallback onPress;
    FlagCallback onHover;
    PointerCallback onBeginDrag;
    PointerCallback onDrag;
    PointerCallback onEndDrag;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};
