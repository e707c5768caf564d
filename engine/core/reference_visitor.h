#pragma once
// ReferenceVisitor: what Component::VisitReferences hands every reference field to, so that Instantiate
// can point references into the copied tree at the copies.
//
//   void VisitReferences(engine::ReferenceVisitor& visit) override {
//       visit(mTarget);      // Handle<T>
//       visit(mCachedImage); // T* (a pointer to a game object or component)
//       visit(mEmitters);    // any range of those (vector, array)
//   }
//
// A reference to an object outside the copied tree, a null one, or a dead handle is left as it is.
// Raw pointers are only compared, never followed, so a stale one is harmless here.
//
// Main thread only.

#include <concepts>
#include <ranges>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class ReferenceVisitor {
public:
    template <class T>
    void operator()(Handle<T>& handle) {
        if (T* object = handle.Get()) {
            handle = Handle<T>(static_cast<T*>(Remap(object)));
        }
    }
    template <class T>
    requires std::derived_from<T, Object>
    void operator()(T*& pointer) {
        if (pointer != nullptr) {
            pointer = static_cast<T*>(Remap(pointer));
        }
    }
    template <std::ranges::range Range>
    void operator()(Range& references) {
        for (auto& reference : references) {
            (*this)(reference);
        }
    }

protected:
    ReferenceVisitor() = default;
    ~ReferenceVisitor() = default;
    // The object a reference to `original` should point at (never null for a non-null original).
    virtual Object* Remap(Object* original) = 0;
};

}  // namespace engine
