#pragma once
// GameObject: a node of the scene with a name, tag, layer, active flag, a Transform, children in order
// and components. The Scene owns every GameObject; code holds raw pointers within a frame and
// Handle<GameObject> across frames.
//
//   GameObject* go = engine::GameObject::Create("launcher", parent);   // in the current runtime's scene
//   auto* shooter = go->AddComponent<Shooter>(interval);                // Awake runs inside the call
//   go->SetActive(false);                                               // OnDisable on its components
//
// Contracts:
// - activeSelf is the object's own flag; activeInHierarchy is true when it and all its ancestors are
//   active. Lifecycle steps follow activeInHierarchy (component.h). While an activation runs, the
//   activeInHierarchy flags of the whole affected tree are updated before any OnEnable or Awake is
//   called, so those can already see active children.
// - AddComponent<T>(args...) constructs T with args and attaches it; on an active object Awake and
//   OnEnable run inside the call. AddComponent of a Transform-derived type replaces the transform (the
//   old transform is freed, so handles to it read null). Adding to an object that is being destroyed
//   is refused (logged, null).
// - GetComponent<T> and friends find components by dynamic type (T may be a base class or an interface
//   that components implement) in component order; the *InChildren forms search this object first and
//   then its descendants depth first, the *InParent form this object and then its ancestors, skipping
//   objects that are not active in the hierarchy unless includeInactive. Components stay findable
//   until they are freed (also while queued by Destroy and during their OnDestroy).
// - Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the scene of the current runtime (Runtime::Current()) under `parent` (null:
    // a scene root). Null (logged) when no runtime is current.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Scene::Find and Scene::FindWithTag of the current runtime; null without one.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    Scene& scene() const { return *mScene; }
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    // Ignored while the object is being destroyed.
    void SetActive(bool active);
    // Destroy() was called and the end of the frame has not come yet.
    bool IsDestroyQueued() const { return mDestroyQueued; }

    // Marks the object's root to survive Scene::DestroyNonPersistentRoots (a scene load).
    void SetDontDestroyOnLoad(bool keep = true);
    bool dontDestroyOnLoad() const;

    Transform* transform() const { return mTransform; }
    GameObject* parent() const { return mParent; }
    const std::vector<GameObject*>& children() const { return mChildren; }
    std::size_t childCount() const { return mChildren.size(); }

    template <class T, class... CtorArgs>
    T* AddComponent(CtorArgs&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The existing component of type T, or a new one.
    template <class T>
    T* GetOrAddComponent();

    std::size_t componentCount() const { return mComponents.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < mComponents.size() ? mComponents[index].get() : nullptr;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject(Scene& scene, std::string name);

    // Takes ownership and runs the lifecycle the object's state calls for. Returns the component, or
    // null (freed, logged) if the object is being destroyed or the component destroyed itself.
    Component* Attach(std::unique_ptr<Component> component, Cloner cloner);
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform, Cloner cloner);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* mScene;
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDestroying = false;
    bool mDestroyQueued = false;
    bool mDontDestroyOnLoad = false;
    GameObject* mParent = nullptr;
    std::vector<GameObject*> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;  // [0] is the transform
    Transform* mTransform = nullptr;
    std::size_t mStorageIndex = 0;
};

// ---- GameObject templates ----

template <class T, class... CtorArgs>
T* GameObject::AddComponent(CtorArgs&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (T* existing = dynamic_cast<T*>(transform())) {
            return existing;
        }
        return static_cast<T*>(
            ReplaceTransform(std::make_unique<T>(std::forward<CtorArgs>(args)...), detail::ClonerFor<T>()));
    } else {
        return static_cast<T*>(
            Attach(std::make_unique<T>(std::forward<CtorArgs>(args)...), detail::ClonerFor<T>()));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : mComponents) {
        if (T* found = dynamic_cast<T*>(c.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents) {
        if (T* found = dynamic_cast<T*>(c.get())) {
            out.push_back(found);
        }
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !mActiveInHierarchy) {
        return;
    }
    for (const auto& c : mComponents) {
        if (T* found = dynamic_cast<T*>(c.get())) {
            out.push_back(found);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const GameObject* child : mChildren) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->mParent) {
        if (!includeInactive && !go->mActiveInHierarchy) {
            continue;
        }
        if (T* found = go->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) {
        return existing;
    }
    return AddComponent<T>();
}

// ---- Component templates (they forward to the object) ----

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return mGameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return mGameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return mGameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
