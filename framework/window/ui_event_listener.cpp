/*
 * Turns pointer events into calls of the std::function members that code has set on a listener.
 * Get finds or adds the component, the pointer handlers pick the matching callback, and Call
 * invokes it. Paired events share one callback and are told apart by its flag.
 */
#include "framework/window/ui_event_listener.h"

namespace {

template <class Listener>
Listener* GetOrAdd(engine::GameObject* object) {
    // Repeated calls for one object give the same listener, so assigning a callback again replaces
    // the earlier one instead of adding a second.
    return object != nullptr ? object->GetOrAddComponent<Listener>() : nullptr;
}

template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
    // Calling an empty std::function throws std::bad_function_call, so unset callbacks are
    // skipped. The event data is forwarded by reference, so the callback works on the caller's own
    // object.
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

}  // namespace

UIClickListener* UIClickListener::Get(engine::GameObject* object) {
    return GetOrAdd<UIClickListener>(object);
}

void UIClickListener::OnPointerClick(engine::PointerEventData& eventData) {
    Call(onClick, gameObject(), eventData);
}

UIPressListener* UIPressListener::Get(engine::GameObject* object) {
    return GetOrAdd<UIPressListener>(object);
}

void UIPressListener::OnPointerDown(engine::PointerEventData& eventData) {
    Call(onPress, gameObject(), true, eventData);
}

void UIPressListener::OnPointerUp(engine::PointerEventData& eventData) {
    Call(onPress, gameObject(), false, eventData);
}

UIEventListener* UIEventListener::Get(engine::GameObject* object) {
    return GetOrAdd<UIEventListener>(object);
}

void UIEventListener::OnPointerClick(engine::PointerEventData& eventData) {
    Call(onClick, gameObject(), eventData);
}

void UIEventListener::OnPointerDown(engine::PointerEventData& eventData) {
    Call(onPress, gameObject(), true, eventData);
}

void UIEventListener::OnPointerUp(engine::PointerEventData& eventData) {
    Call(onPress, gameObject(), false, eventData);
}

void UIEventListener::OnPointerEnter(engine::PointerEventData& eventData) {
    Call(onHover, gameObject(), true, eventData);
}

void UIEventListener::OnPointerExit(engine::PointerEventData& eventData) {
    Call(onHover, gameObject(), false, eventData);
}

void UIEventListener::OnBeginDrag(engine::PointerEventData& eventData) {
    Call(onBeginDrag, gameObject(), eventData);
}

void UIEventListener::OnDrag(engine::PointerEventData& eventData) {
    Call(onDrag, gameObject(), eventData);
}

void UIEventListener::OnEndDrag(engine::PointerEventData& eventData) {
    Call(onEndDrag, gameObject(), eventData);
}
