// Destruction: the deferred queue, immediate destruction of objects and components, and shutdown.
#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_internal.h"

namespace engine {

void Scene::Destroy(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->mScene != this || go->mDestroying || go->mDestroyQueued) {
            return;
        }
        go->mDestroyQueued = true;
        mDestroyQueue.push_back(go->id());
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (c == nullptr || c->mGameObject == nullptr || c->mGameObject->mScene != this || c->mDestroying ||
        c->mDestroyQueued) {
        return;
    }
    if (c == c->mGameObject->mTransform) {
        LogLine(LogSeverity::Error,
                "CORE: cannot destroy the transform of '" + c->name() + "'; destroy the object instead");
        return;
    }
    c->mDestroyQueued = true;
    mDestroyQueue.push_back(c->id());
}

void Scene::DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->mScene == this) {
            DestroyObjectNow(*go);
        }
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (c == nullptr || c->mGameObject == nullptr || c->mGameObject->mScene != this) {
        return;
    }
    if (c == c->mGameObject->mTransform) {
        LogLine(LogSeverity::Error,
                "CORE: cannot destroy the transform of '" + c->name() + "'; destroy the object instead");
        return;
    }
    DestroyComponentNow(*c);
}

void Scene::FlushDestroyQueue() {
    // A flush asked for from inside a destruction (an OnDestroy calling it) is left to the running one,
    // which keeps draining until nothing is queued.
    if (mFlushing) {
        return;
    }
    mFlushing = true;
    while (!mDestroyQueue.empty()) {
        mDestroyBatch.swap(mDestroyQueue);
        for (const ObjectId id : mDestroyBatch) {
            Object* object = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyObjectNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*c);
            }
        }
        mDestroyBatch.clear();
    }
    mFlushing = false;
}

void Scene::RunDestroyCallbacks(Component& c) {
    DisableComponent(c);
    if (c.mAwoken && !c.mDestroyCalled) {
        c.mDestroyCalled = true;
        detail::Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Scene::NotifyDestroying(Object& object) {
    for (std::size_t i = 0; i < mObservers.size(); ++i) {
        mObservers[i]->OnDestroying(object);
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.mDestroying) {
        return;
    }
    c.mDestroying = true;
    const Handle<Component> handle(&c);
    RunDestroyCallbacks(c);
    // OnDisable/OnDestroy may have destroyed the whole object, and this component with it.
    if (handle.Get() == nullptr) {
        return;
    }
    auto& components = c.mGameObject->mComponents;
    const auto it =
        std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &c; });
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    NotifyDestroying(*owned);
    owned.reset();
}

void Scene::RetireComponent(std::unique_ptr<Component> c) {
    c->mDestroying = true;
    RunDestroyCallbacks(*c);
    NotifyDestroying(*c);
}

void Scene::DestroyObjectNow(GameObject& go) {
    if (go.mDestroying) {
        return;
    }
    // The tree is fixed from here on: objects being destroyed refuse new children, new components and
    // re-parenting, so the raw pointers collected here stay valid until they are freed below.
    std::vector<GameObject*> tree;
    auto collect = [&](auto& self, GameObject& node) -> void {
        tree.push_back(&node);
        node.mDestroying = true;
        for (const auto& c : node.mComponents) {
            c->mDestroying = true;
        }
        // A child whose own destruction is already running (its OnDestroy destroyed this ancestor) is
        // finished by that call; it is cut loose so freeing this tree does not take it along.
        auto& children = node.mChildren;
        for (GameObject* child : children) {
            if (child->mDestroying) {
                child->mParent = nullptr;
            } else {
                self(self, *child);
            }
        }
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](GameObject* c) { return c->mParent == nullptr; }),
                       children.end());
    };
    collect(collect, go);

    for (GameObject* node : tree) {
        for (std::size_t i = 0; i < node->mComponents.size(); ++i) {
            DisableComponent(*node->mComponents[i]);
        }
    }
    for (GameObject* node : tree) {
        for (std::size_t i = 0; i < node->mComponents.size(); ++i) {
            RunDestroyCallbacks(*node->mComponents[i]);
        }
    }

    auto& siblings = SiblingsOf(go);
    if (const auto it = std::find(siblings.begin(), siblings.end(), &go); it != siblings.end()) {
        siblings.erase(it);
    }
    const Handle<GameObject> oldParent(go.mParent);
    go.mParent = nullptr;

    for (GameObject* node : tree) {
        for (const auto& c : node->mComponents) {
            NotifyDestroying(*c);
        }
        NotifyDestroying(*node);
    }
    // Children first, so no freed object is ever reachable from a live one.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        FreeObject(**it);
    }
    NotifyChildrenChanged(oldParent.Get());
}

void Scene::FreeObject(GameObject& go) {
    const std::size_t index = go.mStorageIndex;
    std::unique_ptr<GameObject> owned = std::move(mObjects[index]);
    if (index + 1 != mObjects.size()) {
        mObjects[index] = std::move(mObjects.back());
        mObjects[index]->mStorageIndex = index;
    }
    mObjects.pop_back();
    owned.reset();
}

void Scene::DestroyNonPersistentRoots() {
    std::vector<ObjectId> doomed;
    for (GameObject* root : mRoots) {
        if (!root->mDontDestroyOnLoad) {
            doomed.push_back(root->id());
        }
    }
    for (const ObjectId id : doomed) {
        if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) {
            DestroyObjectNow(*go);
        }
    }
}

void Scene::DestroyEverything() {
    // OnDestroy may create objects (a singleton looked up while shutting down); they are destroyed in
    // the next pass. Anything still there after a few passes is freed without callbacks.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses && !mObjects.empty(); ++pass) {
        std::vector<ObjectId> roots;
        for (GameObject* root : mRoots) {
            roots.push_back(root->id());
        }
        for (const ObjectId id : roots) {
            if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) {
                DestroyObjectNow(*go);
            }
        }
        FlushDestroyQueue();
    }
    if (!mObjects.empty()) {
        LogLine(LogSeverity::Error,
                "CORE: " + std::to_string(mObjects.size()) +
                    " objects kept being created during shutdown; freed without OnDestroy");
        for (const auto& go : mObjects) {
            go->mDestroying = true;
            for (const auto& c : go->mComponents) {
                NotifyDestroying(*c);
            }
            NotifyDestroying(*go);
        }
        mRoots.clear();
        mObjects.clear();
    }
    mPendingStart.clear();
    mDeferredWake.clear();
    mDestroyQueue.clear();
    mUpdate = UpdateList{};
    mLateUpdate = UpdateList{};
}

}  // namespace engine
