// The lifecycle engine of the scene: waking components (Awake/OnEnable), activation changes, Start,
// the per-frame lists and application pause. The rules are in component.h and README.md.
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_internal.h"
#include "engine/core/small_vector.h"

namespace engine {

using detail::Guarded;

namespace {

struct ActivationChange {
    ObjectId object;
    bool active;
};

}  // namespace

void Scene::AttachComponent(GameObject& go, Component& c) {
    if (&c == go.mTransform) {
        // Transforms have no per-frame step; keep them out of the lists from the start.
        c.mNoUpdate = true;
        c.mNoLateUpdate = true;
    }
    if (go.mActiveInHierarchy) {
        WakeComponent(c);
    }
}

void Scene::WakeComponent(Component& c) {
    GameObject& go = *c.mGameObject;
    if (c.mDestroying || go.mDestroying || !go.mActiveInHierarchy) {
        return;
    }
    const Handle<Component> handle(&c);
    if (!c.mAwoken) {
        if (mBatchDepth > 0) {
            if (!c.mAwakeDeferred) {
                c.mAwakeDeferred = true;
                mDeferredWake.push_back(handle);
            }
            return;
        }
        c.mAwoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or deactivated its object.
        if (handle.Get() == nullptr || c.mDestroying || !go.mActiveInHierarchy) {
            return;
        }
    }
    if (c.mEnabled && !c.mEnableCalled) {
        c.mEnableCalled = true;
        // Registered before OnEnable runs, so an OnDisable from inside OnEnable finds it registered.
        if (c.mStarted) {
            AddToUpdateLists(c);
        } else {
            QueueStart(c);
        }
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Scene::DisableComponent(Component& c) {
    if (!c.mEnableCalled) {
        return;
    }
    c.mEnableCalled = false;
    RemoveFromUpdateLists(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
    if (c.mDestroying || &c == c.mGameObject->mTransform) {
        return;
    }
    c.mEnabled = enabled;
    if (enabled) {
        WakeComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Scene::RefreshActivation(GameObject& root) {
    // Pass 1 settles activeInHierarchy for the whole affected tree before any user code runs, so every
    // Awake/OnEnable/OnDisable sees the final state of its relatives.
    detail::SmallVector<ActivationChange, 16> changes;
    auto settle = [&](auto& self, GameObject& go) -> void {
        if (go.mDestroying) {
            return;
        }
        const bool active = go.mActiveSelf && (go.mParent == nullptr || go.mParent->mActiveInHierarchy);
        if (active == go.mActiveInHierarchy) {
            return;  // the subtree depends only on this flag and its own, so it is unchanged too
        }
        go.mActiveInHierarchy = active;
        changes.push_back(ActivationChange{go.id(), active});
        for (std::size_t i = 0; i < go.mChildren.size(); ++i) {
            self(self, *go.mChildren[i]);
        }
    };
    settle(settle, root);

    // Pass 2 runs the callbacks. Each may change the hierarchy again; such a change settles and calls
    // back on its own, so an object whose state no longer matches is left to it.
    for (const ActivationChange& change : changes) {
        auto* go = static_cast<GameObject*>(Object::Resolve(change.object));
        if (go == nullptr || go->mDestroying || go->mActiveInHierarchy != change.active) {
            continue;
        }
        detail::SmallVector<ObjectId, 8> components;
        for (const auto& c : go->mComponents) {
            components.push_back(c->id());
        }
        for (const ObjectId id : components) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (c == nullptr || c->mGameObject->mActiveInHierarchy != change.active) {
                continue;
            }
            if (change.active) {
                WakeComponent(*c);
            } else {
                DisableComponent(*c);
            }
        }
        for (std::size_t i = 0; !change.active && i < mObservers.size(); ++i) {
            // Re-checked each time: a callback may have destroyed or re-activated the object.
            go = static_cast<GameObject*>(Object::Resolve(change.object));
            if (go == nullptr || go->mActiveInHierarchy) {
                break;
            }
            mObservers[i]->OnDeactivated(*go);
        }
    }
}

void Scene::QueueStart(Component& c) {
    if (!c.mStartQueued) {
        c.mStartQueued = true;
        mPendingStart.emplace_back(&c);
    }
}

void Scene::AddToUpdateLists(Component& c) {
    if (!c.mNoUpdate && c.mUpdateIndex < 0) {
        c.mUpdateIndex = static_cast<std::int32_t>(mUpdate.items.size());
        mUpdate.items.push_back(&c);
    }
    if (!c.mNoLateUpdate && c.mLateUpdateIndex < 0) {
        c.mLateUpdateIndex = static_cast<std::int32_t>(mLateUpdate.items.size());
        mLateUpdate.items.push_back(&c);
    }
}

void Scene::RemoveFromUpdateLists(Component& c) {
    if (c.mUpdateIndex >= 0) {
        mUpdate.items[static_cast<std::size_t>(c.mUpdateIndex)] = nullptr;
        ++mUpdate.holes;
        c.mUpdateIndex = -1;
    }
    if (c.mLateUpdateIndex >= 0) {
        mLateUpdate.items[static_cast<std::size_t>(c.mLateUpdateIndex)] = nullptr;
        ++mLateUpdate.holes;
        c.mLateUpdateIndex = -1;
    }
}

void Scene::RunStarts() {
    // Starts queued by a Start (components created in it) run in the same pass: they too must start
    // before their first Update, which comes right after this.
    for (std::size_t i = 0; i < mPendingStart.size(); ++i) {
        const Handle<Component> handle = mPendingStart[i];
        Component* c = handle.Get();
        if (c == nullptr) {
            continue;
        }
        c->mStartQueued = false;
        if (!c->mEnableCalled || c->mStarted || c->mDestroying) {
            continue;  // a component disabled before its Start is queued again when it is enabled
        }
        c->mStarted = true;
        Guarded(*c, "Start", [&] { c->Start(); });
        c = handle.Get();
        if (c != nullptr && c->mEnableCalled && !c->mDestroying) {
            AddToUpdateLists(*c);
        }
    }
    mPendingStart.clear();
}

namespace {

template <class Call>
void RunList(std::vector<Component*>& items, std::size_t& holes, std::int32_t Component::*index,
             bool Component::*finished, Call call) {
    // Components added during the pass wait for the next frame; removed ones leave a null behind.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (c == nullptr) {
            continue;
        }
        call(*c);
        // Still in its place means still alive; the base step marks classes without one.
        if (items[i] == c && c->*finished) {
            items[i] = nullptr;
            c->*index = -1;
            ++holes;
        }
    }
    if (holes > 0) {
        std::size_t write = 0;
        for (std::size_t read = 0; read < items.size(); ++read) {
            if (items[read] != nullptr) {
                items[write] = items[read];
                items[write]->*index = static_cast<std::int32_t>(write);
                ++write;
            }
        }
        items.resize(write);
        holes = 0;
    }
}

}  // namespace

void Scene::RunUpdates() {
    RunList(mUpdate.items, mUpdate.holes, &Component::mUpdateIndex, &Component::mNoUpdate,
            [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
}

void Scene::RunLateUpdates() {
    RunList(mLateUpdate.items, mLateUpdate.holes, &Component::mLateUpdateIndex, &Component::mNoLateUpdate,
            [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void Scene::DeliverApplicationPause(bool paused) {
    std::vector<Handle<Component>> targets;
    ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.mComponents) {
                if (c->mAwoken && !c->mDestroying) {
                    targets.emplace_back(c.get());
                }
            }
        },
        false);
    for (const auto& handle : targets) {
        Component* c = handle.Get();
        if (c != nullptr && !c->mDestroying && c->mGameObject->mActiveInHierarchy) {
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

void Scene::EndBatch() {
    // Taken out first: an Awake that builds its own batch gets a fresh list, woken inside its own call.
    std::vector<Handle<Component>> pending;
    pending.swap(mDeferredWake);
    for (const auto& handle : pending) {
        if (Component* c = handle.Get()) {
            c->mAwakeDeferred = false;
            WakeComponent(*c);
        }
    }
}

}  // namespace engine
