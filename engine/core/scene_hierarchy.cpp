// Re-parenting and sibling order, with the notifications and activation changes they cause.
#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_internal.h"
#include "engine/core/small_vector.h"

namespace engine {

// Moves objects between parents and within their sibling lists, then tells the affected
// components. An object's mParent and the list that holds it must always agree, with mRoots
// serving as the list for parentless objects, so SetParent changes both before any callback runs.
// Callbacks can destroy objects, so the code after them works from ids and handles instead of raw
// pointers. SetWorld turns a world pose into local values and is also used when copying trees.
std::vector<GameObject*>& Scene::SiblingsOf(GameObject& go) {
    return go.mParent != nullptr ? go.mParent->mChildren : mRoots;
}

void Scene::SetWorld(Transform& t, GameObject* parent, const glm::vec3& position, const glm::quat& rotation,
                     const glm::vec3& scale) {
    if (parent == nullptr) {
        t.mLocalPosition = position;
        t.mLocalRotation = rotation;
        t.mLocalScale = scale;
    } else {
        const Transform& p = *parent->mTransform;
        t.mLocalPosition = p.InverseTransformPoint(position);
        // World rotation is parent rotation times local rotation, so the parent's inverse goes on
        // the left. Normalizing keeps rounding errors from building up over repeated moves.
        t.mLocalRotation = glm::normalize(glm::inverse(p.rotation()) * rotation);
        const glm::vec3 parentScale = p.lossyScale();
        // A zero parent scale cannot be divided out; the world scale is kept as the local one there.
        for (int i = 0; i < 3; ++i) {
            // A world scale of 4, 4, 4 under a parent scale of 2, 0, 1 gives a local scale of 2,
            // 4, 4.
            t.mLocalScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        }
    }
    t.MarkWorldDirty();
}

void Scene::SetParent(GameObject& go, GameObject* parent, bool worldPositionStays) {
    if (parent == go.mParent) {
        return;
    }
    if (go.mDestroying || (parent != nullptr && parent->mDestroying)) {
        LogLine(LogSeverity::Error,
                "CORE: cannot re-parent '" + go.mName + "' while it or its new parent is being destroyed");
        return;
    }
    if (parent != nullptr && parent->mScene != this) {
        LogLine(LogSeverity::Error,
                "CORE: cannot parent '" + go.mName + "' under an object of another scene");
        return;
    }
    // Walks up from the new parent, starting with the parent itself, so both self-parenting and a
    // cycle through a descendant are refused. A null parent skips the loop.
    for (const GameObject* p = parent; p != nullptr; p = p->mParent) {
        if (p == &go) {
            LogLine(LogSeverity::Error, "CORE: cannot parent '" + go.mName +
                                            "' under itself or its descendant '" + parent->mName + "'");
            return;
        }
    }
    // The world pose is read before the link changes, because the same local values mean a
    // different pose under the new parent.
    Transform& t = *go.mTransform;
    const glm::vec3 worldPosition = t.position();
    const glm::quat worldRotation = t.rotation();
    const glm::vec3 worldScale = t.lossyScale();

    // The old list must be looked up while mParent still names the old parent; SiblingsOf gives
    // the new list once it is reassigned.
    auto& oldSiblings = SiblingsOf(go);
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), &go));
    const Handle<GameObject> oldParent(go.mParent);
    go.mParent = parent;
    SiblingsOf(go).push_back(&go);

    if (worldPositionStays) {
        SetWorld(t, parent, worldPosition, worldRotation, worldScale);
    } else {
        t.MarkWorldDirty();
    }

    // Each notification may destroy the object or either parent, so every later step resolves its
    // handle again, and activation is refreshed only if the object survived.
    const Handle<GameObject> handle(&go);
    const Handle<GameObject> newParent(parent);
    NotifyParentChanged(go);
    NotifyChildrenChanged(oldParent.Get());
    NotifyChildrenChanged(newParent.Get());
    if (GameObject* alive = handle.Get()) {
        RefreshActivation(*alive);
    }
}

void Scene::SetSiblingIndex(GameObject& go, int index) {
    auto& siblings = SiblingsOf(go);
    const auto current = std::find(siblings.begin(), siblings.end(), &go) - siblings.begin();
    const auto last = static_cast<std::ptrdiff_t>(siblings.size()) - 1;
    // The target is the final position after removal. Moving A to 2 in A, B, C, D first leaves B,
    // C, D, then gives B, C, A, D. An index of 9 is clamped to 3 and puts A last; a negative one
    // puts it first.
    const std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(index, 0, last);
    if (target == current) {
        return;
    }
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, &go);
    NotifyChildrenChanged(go.mParent);
}

namespace {

// Calls a hierarchy notification on the awoken components of the given objects; ids, because the
// callbacks may destroy any of them.
template <class Container, class Call>
void NotifyComponents(const Container& objects, Call call) {
    for (const ObjectId objectId : objects) {
        auto* go = static_cast<GameObject*>(Object::Resolve(objectId));
        if (go == nullptr) {
            continue;
        }
        // The ids are collected before the first call, so a callback that adds or removes
        // components cannot disturb the loop.
        detail::SmallVector<ObjectId, 8> components;
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            components.push_back(go->GetComponentAt(i)->id());
        }
        for (const ObjectId id : components) {
            if (auto* c = static_cast<Component*>(Object::Resolve(id))) {
                call(*c);
            }
        }
    }
}

}  // namespace

void Scene::NotifyParentChanged(GameObject& go) {
    detail::SmallVector<ObjectId, 16> subtree;
    auto collect = [&](auto& self, GameObject& node) -> void {
        subtree.push_back(node.id());
        for (GameObject* child : node.mChildren) {
            self(self, *child);
        }
    };
    collect(collect, go);
    NotifyComponents(subtree, [](Component& c) {
        // Tested just before each call, so a component that an earlier callback began to destroy
        // is skipped.
        if (c.mAwoken && !c.mDestroying) {
            detail::Guarded(c, "OnTransformParentChanged", [&] { c.OnTransformParentChanged(); });
        }
    });
}

void Scene::NotifyChildrenChanged(GameObject* parent) {
    if (parent == nullptr || parent->mDestroying) {
        return;
    }
    const ObjectId one[] = {parent->id()};
    NotifyComponents(one, [](Component& c) {
        if (c.mAwoken && !c.mDestroying) {
            detail::Guarded(c, "OnTransformChildrenChanged", [&] { c.OnTransformChildrenChanged(); });
        }
    });
}

}  // namespace engine
