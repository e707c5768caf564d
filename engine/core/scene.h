#pragma once
// Scene: owns every GameObject of a runtime and runs their lifecycle (component.h, README.md).
//
// Creating:   CreateGameObject(name, parent), CreateGameObjectWith<RectTransform>(name, parent).
// Finding:    Find("name"), Find("bg/temp_test_time"), Find("/root/child"), FindWithTag(tag),
//             FindObjectsOfType<T>(includeInactive), ForEachObject(visit).
// Copying:    Instantiate(original, parent, worldPositionStays), Instantiate(original, position,
//             rotation, parent), Instantiate(component, ...).
// Destroying: Destroy(object) at the end of the frame, DestroyImmediate(object) at once.
//
// Hierarchy order: the roots in order, each followed depth first by its children in order.
//
// Contracts:
// - Find(nameOrPath) considers only objects active in the hierarchy (pass includeInactive to widen).
//   A plain name matches the first such object in hierarchy order. A path "a/b/c" matches an object
//   "c" under "b" under any object "a"; "/a/b/c" requires "a" to be a root. Every candidate is tried, so
//   a path is found even when siblings share names.
// - Instantiate copies the tree with every copyable component (component.h) and remaps references
//   inside it. The copy's root is named original.name() + "(Clone)"; its other objects keep their
//   names. Without worldPositionStays the root keeps the original's local position, rotation and scale
//   under the new parent; with it, the original's world ones. Awake and OnEnable of the copy run inside
//   the call, after the whole copy exists; Start comes with the next update phase.
// - Destroy(object) queues a game object or a component; at the end of the frame (or at a
//   FlushDestroyQueue) OnDisable and then OnDestroy run on it and everything under it, then it is
//   freed and its handles read null. Until then it stays fully usable and findable. Destroying a
//   Transform is refused (logged): destroy its object instead. DestroyImmediate does the same at once;
//   meant for tooling and tests.
// - CreationBatch defers every Awake/OnEnable of objects and components created while it lives to its
//   end, run in creation order (a prefab loader builds a tree and then wakes it as a whole).
// - Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/lifecycle_observer.h"

namespace engine {

class Runtime;

class Scene {
public:
    explicit Scene(Runtime& runtime);
    // Frees whatever is still there without lifecycle calls; Runtime::Shutdown destroys properly first.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return *mRuntime; }

    // ---- Creating ----
    // Null (logged) when the parent is being destroyed.
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    template <class TransformT>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into Create; clang-tidy 14 misses it
    GameObject* CreateGameObjectWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TransformT>,
                      "CreateGameObjectWith<T> needs a Transform type");
        return Create(std::move(name), parent, std::make_unique<TransformT>(),
                      detail::ClonerFor<TransformT>());
    }

    class CreationBatch {
    public:
        explicit CreationBatch(Scene& scene);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Scene& mScene;
    };

    // ---- Finding ----
    const std::vector<GameObject*>& roots() const { return mRoots; }
    std::size_t objectCount() const { return mObjects.size(); }
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Calls visit(GameObject&) for every object in hierarchy order; objects that are not active in the
    // hierarchy (and their subtrees) are skipped unless includeInactive. Objects whose destruction is
    // running are never visited. `visit` must not change the hierarchy.
    template <class Visit>
    void ForEachObject(Visit&& visit, bool includeInactive = true) const {
        for (GameObject* root : mRoots) {
            VisitTree(*root, visit, includeInactive);
        }
    }

    // ---- Copying ----
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Copies the component's whole object and returns the copy's matching component.
    template <class T>
    T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(InstantiateComponent(component, parent, worldPositionStays));
    }

    // ---- Destroying ----
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Runs the queued destructions now, including ones queued while it runs. The runtime calls it at
    // the end of every frame.
    void FlushDestroyQueue();
    // A scene load: destroys, at once, every root not marked with SetDontDestroyOnLoad.
    void DestroyNonPersistentRoots();

    // ---- Services ----
    void AddObserver(LifecycleObserver* observer);
    void RemoveObserver(LifecycleObserver* observer);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Runtime;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // Components in the order they are updated; removals leave holes that are closed after the pass,
    // so a component disabled or destroyed during the pass is simply skipped.
    struct UpdateList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };

    GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                       Cloner cloner);
    // Stores and links a new object with its transform; no lifecycle calls, no notifications.
    GameObject* CreateRaw(std::string name, GameObject* parent, std::unique_ptr<Transform> transform,
                          Cloner cloner);
    template <class Visit>
    static void VisitTree(GameObject& go, Visit& visit, bool includeInactive) {
        if (go.mDestroying || (!includeInactive && !go.mActiveInHierarchy)) {
            return;
        }
        visit(go);
        for (std::size_t i = 0; i < go.mChildren.size(); ++i) {
            VisitTree(*go.mChildren[i], visit, includeInactive);
        }
    }
    GameObject* FindPath(GameObject& from, std::string_view path, bool includeInactive) const;
    Component* InstantiateComponent(const Component& component, Transform* parent, bool worldPositionStays);
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                     const Placement* placement, const Component* wanted, Component** wantedCopy);
    void SetWorld(Transform& t, GameObject* parent, const glm::vec3& position, const glm::quat& rotation,
                  const glm::vec3& scale);

    // Lifecycle (scene_lifecycle.cpp).
    void AttachComponent(GameObject& go, Component& c);
    void WakeComponent(Component& c);
    void DisableComponent(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void RefreshActivation(GameObject& root);
    void QueueStart(Component& c);
    void AddToUpdateLists(Component& c);
    void RemoveFromUpdateLists(Component& c);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void DeliverApplicationPause(bool paused);
    void EndBatch();

    // Hierarchy (scene_hierarchy.cpp).
    void SetParent(GameObject& go, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject& go, int index);
    std::vector<GameObject*>& SiblingsOf(GameObject& go);
    void NotifyParentChanged(GameObject& go);
    void NotifyChildrenChanged(GameObject* parent);

    // Destruction (scene_destroy.cpp).
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    // Ends the life of a component already taken off its object: OnDisable, OnDestroy, observers, free.
    void RetireComponent(std::unique_ptr<Component> c);
    void RunDestroyCallbacks(Component& c);
    void NotifyDestroying(Object& object);
    void FreeObject(GameObject& go);
    void DestroyEverything();

    Runtime* mRuntime;
    std::vector<std::unique_ptr<GameObject>> mObjects;  // ownership; order irrelevant
    std::vector<GameObject*> mRoots;                    // hierarchy order
    std::vector<LifecycleObserver*> mObservers;
    std::vector<Handle<Component>> mPendingStart;
    UpdateList mUpdate;
    UpdateList mLateUpdate;
    std::vector<Handle<Component>> mDeferredWake;
    int mBatchDepth = 0;
    std::vector<ObjectId> mDestroyQueue;
    std::vector<ObjectId> mDestroyBatch;
    bool mFlushing = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* root : mRoots) {
        if (!root->mDestroying) {
            root->CollectInChildren(out, includeInactive, true);
            if (!out.empty()) {
                return out.front();
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.mComponents) {
                if (T* found = dynamic_cast<T*>(c.get())) {
                    out.push_back(found);
                }
            }
        },
        includeInactive);
    return out;
}

// ---- Free functions on an object's own scene ----

// Queues the object (a game object or component) for destruction at the end of the frame. Null is
// ignored.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return original.scene().Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr) {
    return original.scene().Instantiate(original, position, rotation, parent);
}
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    return component.gameObject()->scene().Instantiate(component, parent, worldPositionStays);
}

}  // namespace engine
