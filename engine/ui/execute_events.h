#pragma once
// ExecuteEvents: delivers a pointer event to the handlers of one object or of the first object up a
// hierarchy that has one. Only components enabled on an active object count as handlers.
//
//   ExecuteEvents::Execute(go, data, &IPointerClickHandler::OnPointerClick);
//   GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
//
// Handlers may destroy objects or components; every handler is looked up again by id before it is
// called.
//
// Main thread only.

#include "engine/core/game_object.h"
#include "engine/core/small_vector.h"
#include "engine/ui/pointer_event.h"

namespace engine::ExecuteEvents {

template <class Handler>
bool CanHandle(const GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        const Component* c = object->GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<const Handler*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

// Calls method on every handler of `object`; true if there was one.
template <class Handler>
bool Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    detail::SmallVector<ObjectId, 8> handlers;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr) {
            handlers.push_back(c->id());
        }
    }
    for (const ObjectId id : handlers) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        auto* handler = dynamic_cast<Handler*>(c);
        if (handler != nullptr && c->isActiveAndEnabled()) {
            (handler->*method)(data);
        }
    }
    return !handlers.empty();
}

// The first object at or above `root` with a handler, or null.
template <class Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* go = root; go != nullptr; go = go->parent()) {
        if (CanHandle<Handler>(go)) {
            return go;
        }
    }
    return nullptr;
}

// Delivers to the first object at or above `root` with a handler; returns it (null if none).
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                             void (Handler::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(root);
    if (target != nullptr) {
        Execute(target, data, method);
    }
    return target;
}

}  // namespace engine::ExecuteEvents
