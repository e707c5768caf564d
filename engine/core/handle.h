#pragma once
// Handle<T>: a weak, generation-checked reference to an Object (a game object or a component).
//
//   engine::Handle<Launcher> target = launcher;   // from a raw pointer (or nullptr)
//   if (Launcher* l = target.Get()) { ... }        // null once the launcher has been freed
//   if (engine::IsAlive(target)) { ... }
//
// Contracts:
// - A handle never keeps its object alive. It reads null from the moment the object is freed: the end
//   of the frame for Destroy, at once for DestroyImmediate. An object queued for destruction still
//   resolves until then.
// - Cheap: two 32-bit words, trivially copyable; Get() is one bounds check and one compare.
// - Main thread only, like the objects themselves.
// - Handles inside components are remapped by Instantiate when the component visits them
//   (Component::VisitReferences).

#include <concepts>
#include <cstddef>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : mId(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    requires std::derived_from<U, T> Handle(const Handle<U>& other) : mId(other.id()) {}

    // The object, or null once it has been freed (or if the handle was never set).
    T* Get() const { return static_cast<T*>(Object::Resolve(mId)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId id() const { return mId; }
    void Reset() { mId = ObjectId{}; }

    // Two handles are equal when they name the same object identity (both dead handles of one
    // object stay equal; a handle never equals one of a later object in the same slot).
    friend bool operator==(const Handle& a, const Handle& b) { return a.mId == b.mId; }
    // Comparing with nullptr asks whether the object is gone, like a raw pointer would.
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId mId;
};

template <class T>
Handle(T*) -> Handle<T>;

// Whether the handle's object is still alive (not yet freed).
template <class T>
bool IsAlive(const Handle<T>& handle) {
    return Object::IsAlive(handle.id());
}

}  // namespace engine
