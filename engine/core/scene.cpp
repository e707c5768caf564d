/*
 * Creates and links game objects, searches the hierarchy, and routes the free destroy functions to
 * the scene that owns the object. Creation first stores and links the object, then notifies the
 * parent, and only then attaches the transform, so callbacks meet a complete node. Searches walk
 * the linked tree from the roots and pass over objects whose destruction is running. Ownership
 * sits in mObjects, while the roots and child lists hold plain pointers.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Scene::Scene(Runtime& runtime) : mRuntime(&runtime) {}

Scene::~Scene() {
    // Whatever is left is freed without lifecycle calls: children's pointers into parents are not
    // followed while freeing, so the order does not matter.
    mObjects.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    return Create(std::move(name), parent, std::make_unique<Transform>(), detail::ClonerFor<Transform>());
}

// Returns null if the parent is refused, and also if the new object no longer exists once the
// notification and attachment have run.
GameObject* Scene::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                          Cloner cloner) {
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    if (parentObject != nullptr && (parentObject->mDestroying || &parentObject->scene() != this)) {
        LogLine(LogSeverity::Error, "CORE: cannot create '" + name + "' under '" + parentObject->name() +
                                        "': the parent is being destroyed or belongs to another scene");
        return nullptr;
    }
    GameObject* go = CreateRaw(std::move(name), parentObject, std::move(transform), cloner);
    // Notifying the parent or attaching the transform may run code that destroys the new object.
    // The handle detects that, where the raw pointer would dangle.
    const Handle<GameObject> handle(go);
    NotifyChildrenChanged(parentObject);
    if (handle.Get() != nullptr) {
        AttachComponent(*go, *go->mTransform);
    }
    return handle.Get();
}

GameObject* Scene::CreateRaw(std::string name, GameObject* parent, std::unique_ptr<Transform> transform,
                             Cloner cloner) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    // Taken before the push, so it equals the object's own position in mObjects: with three
    // objects stored, the new one gets 3. Code that moves an entry must keep the two in step.
    go->mStorageIndex = mObjects.size();
    mObjects.push_back(std::move(owned));

    go->mParent = parent;
    (parent != nullptr ? parent->mChildren : mRoots).push_back(go);
    // A new root starts active; a child takes its parent's effective state, so one created under
    // an inactive parent is inactive in the hierarchy.
    go->mActiveInHierarchy = parent == nullptr || parent->mActiveInHierarchy;

    // The raw pointer is taken before ownership moves into mComponents, where the transform
    // becomes the first entry.
    Transform* t = transform.get();
    t->mGameObject = go;
    t->mCloner = cloner;
    go->mComponents.push_back(std::move(transform));
    go->mTransform = t;
    return go;
}

Scene::CreationBatch::CreationBatch(Scene& scene) : mScene(scene) {
    ++mScene.mBatchDepth;
}

Scene::CreationBatch::~CreationBatch() {
    // Batches nest: only the end of the outermost one brings the depth to 0 and calls EndBatch, so
    // an inner batch wakes nothing by itself.
    if (--mScene.mBatchDepth == 0) {
        mScene.EndBatch();
    }
}

// ---- Finding ----

namespace {

// "a/b/c" gives "a" and "b/c"; "a" gives "a" and an empty rest. Both parts are views into the
// caller's text and must not outlive it.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        return {path, std::string_view{}};
    }
    return {path.substr(0, slash), path.substr(slash + 1)};
}

bool Eligible(const GameObject& go, bool includeInactive) {
    return includeInactive || go.activeInHierarchy();
}

}  // namespace

// The path is relative to `from`, which has already been matched, so an empty path means `from`
// itself. Extra slashes are dropped at each level, making "a//b/" equal to "a/b".
GameObject* Scene::FindPath(GameObject& from, std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return &from;
    }
    const auto [segment, rest] = SplitFirst(path);
    for (std::size_t i = 0; i < from.mChildren.size(); ++i) {
        GameObject& child = *from.mChildren[i];
        if (child.mDestroying || !Eligible(child, includeInactive) || child.mName != segment) {
            continue;
        }
        // A failed branch does not end the search. If two siblings are named "a" and only the
        // second has a child "b", "a/b" fails under the first and the loop goes on to the second.
        if (GameObject* found = FindPath(child, rest, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    if (nameOrPath.front() == '/') {
        const auto [first, rest] = SplitFirst(nameOrPath.substr(1));
        for (GameObject* root : mRoots) {
            if (root->mDestroying || !Eligible(*root, includeInactive) || root->mName != first) {
                continue;
            }
            if (GameObject* found = FindPath(*root, rest, includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    // Named variables rather than a structured binding: clang before 16 (as in Android toolchains)
    // cannot capture bindings in a lambda.
    const auto split = SplitFirst(nameOrPath);
    const std::string_view first = split.first;
    const std::string_view rest = split.second;
    GameObject* found = nullptr;
    // The walk cannot be stopped early, so the null check keeps the first match and skips the path
    // search for later objects. "bg/x" is tried under each object named "bg", at any depth, until
    // one succeeds.
    ForEachObject(
        [&](GameObject& go) {
            if (found == nullptr && go.mName == first) {
                found = FindPath(go, rest, includeInactive);
            }
        },
        includeInactive);
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            // As in Find, the null check makes the first match in hierarchy order win.
            if (found == nullptr && go.mTag == tag) {
                found = &go;
            }
        },
        false);
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.mTag == tag) {
                out.push_back(&go);
            }
        },
        false);
    return out;
}

// ---- Services ----

void Scene::AddObserver(LifecycleObserver* observer) {
    // Null and repeated registrations are ignored, so a single RemoveObserver undoes any number of
    // adds.
    if (observer != nullptr &&
        std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end()) {
        mObservers.push_back(observer);
    }
}

void Scene::RemoveObserver(LifecycleObserver* observer) {
    mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void Destroy(Object* object) {
    // dynamic_cast turns null into null, so a null object falls through both branches. A component
    // not attached to a game object has no scene to reach and is ignored too.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->scene().Destroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->gameObject() != nullptr) {
        c->gameObject()->scene().Destroy(c);
    }
}

void DestroyImmediate(Object* object) {
    // Same routing as Destroy, but the object may already be freed when this returns, so callers
    // must not use the pointer afterwards.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->scene().DestroyImmediate(go);
    } else if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->gameObject() != nullptr) {
        c->gameObject()->scene().DestroyImmediate(c);
    }
}

}  // namespace engine
