#pragma once
// Component: a piece of behaviour or data attached to a GameObject. Game code derives from it and
// overrides the lifecycle steps it needs.
//
// Lifecycle (README.md in this folder has the whole frame order):
// - Awake: once, when the component first sits on an object that is active in the hierarchy: inside
//   AddComponent for an active object, otherwise on the object's first activation. Runs even while the
//   component is disabled. Objects built together (Instantiate, Scene::CreationBatch) get every Awake
//   and OnEnable only after the whole tree exists.
// - OnEnable / OnDisable: whenever "enabled and the object active in the hierarchy" turns true / false
//   (after Awake; OnDisable also before OnDestroy).
// - Start: once, before the first Update, at the start of the update phase of the first frame that
//   begins with the component enabled. A component added during a frame starts in the next frame.
// - Update / LateUpdate: every frame while enabled and active, in the order components became so.
// - OnApplicationPause(paused): when the app goes to the background or returns, to every awoken
//   component of an active object (enabled or not).
// - OnDestroy: when the component or its object is destroyed, after OnDisable; only for components
//   that were awoken.
// - OnTransformParentChanged / OnTransformChildrenChanged: after the object (or an ancestor) got a new
//   parent, and after this object's children were added, removed or reordered.
// An exception escaping a lifecycle step is logged ("CORE: ...") and the frame goes on.
//
// Copying (Instantiate): a component is copied only if its class declares
//     static constexpr bool kCopyable = true;
// (derived classes inherit the flag). The copy is made with the class's copy constructor, which must
// therefore copy the settings; Component's own copy constructor copies only the enabled flag. Handles
// and pointers to other scene objects are copied as they are and then remapped: override
// VisitReferences and pass every such field to the visitor; a reference into the copied tree is
// redirected to the copy, one outside it stays. Components without the flag are left out of the copy
// (logged).
//
// Contracts: main thread only. gameObject()/transform() are valid from Awake on (not in the
// constructor). A raw Component* stays valid until the component is freed (end of frame after
// Destroy, or DestroyImmediate); keep a Handle across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class ReferenceVisitor;

class Component : public Object {
public:
    static constexpr bool kCopyable = false;

    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    // The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return mEnabled; }
    // Turning a component off delivers OnDisable (if it had OnEnable) and takes it out of the frame
    // lists; turning it on delivers OnEnable, Awake first if needed. A Transform is always enabled.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, OnEnable delivered.
    bool isActiveAndEnabled() const { return mEnableCalled; }
    // Destroy() was called and the end of the frame has not come yet.
    bool IsDestroyQueued() const { return mDestroyQueued; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only tell the scene that the class has no per-frame step, so it stops calling
    // them; an override must not call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Pass every Handle / Object pointer field that may point into a copied tree to `visit`.
    virtual void VisitReferences(ReferenceVisitor& visit) { (void)visit; }

private:
    friend class Scene;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* mGameObject = nullptr;
    Cloner mCloner = nullptr;
    std::int32_t mUpdateIndex = -1;
    std::int32_t mLateUpdateIndex = -1;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableCalled = false;
    bool mStarted = false;
    bool mStartQueued = false;
    bool mAwakeDeferred = false;
    bool mDestroying = false;
    bool mDestroyCalled = false;
    bool mDestroyQueued = false;
    bool mNoUpdate = false;
    bool mNoLateUpdate = false;
};

namespace detail {

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
}

// The copy function recorded for a component of exact type T when it is created.
template <class T>
constexpr auto ClonerFor() -> std::unique_ptr<Component> (*)(const Component&) {
    if constexpr (T::kCopyable) {
        static_assert(std::is_copy_constructible_v<T>,
                      "a component with kCopyable = true needs an accessible copy constructor");
        return &CloneComponent<T>;
    } else {
        return nullptr;
    }
}

}  // namespace detail

}  // namespace engine

// The templates above are defined with GameObject's.
#include "engine/core/game_object.h"
