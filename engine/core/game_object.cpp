#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : mScene(&scene), mName(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object they point at still exists.
    while (!mComponents.empty()) {
        mComponents.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        LogLine(LogSeverity::Error, "CORE: no current runtime; cannot create '" + name + "'");
        return nullptr;
    }
    return runtime->scene().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->scene().Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->scene().FindWithTag(tag) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (mDestroying || active == mActiveSelf) {
        return;
    }
    mActiveSelf = active;
    mScene->RefreshActivation(*this);
}

void GameObject::SetDontDestroyOnLoad(bool keep) {
    GameObject* root = this;
    while (root->mParent != nullptr) {
        root = root->mParent;
    }
    root->mDontDestroyOnLoad = keep;
}

bool GameObject::dontDestroyOnLoad() const {
    const GameObject* root = this;
    while (root->mParent != nullptr) {
        root = root->mParent;
    }
    return root->mDontDestroyOnLoad;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
    if (mDestroying) {
        LogLine(LogSeverity::Error,
                "CORE: cannot add a component to '" + mName + "' while it is being destroyed");
        return nullptr;
    }
    Component* c = component.get();
    c->mGameObject = this;
    c->mCloner = cloner;
    mComponents.push_back(std::move(component));
    const Handle<Component> handle(c);
    mScene->AttachComponent(*this, *c);
    return handle.Get();
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> transform, Cloner cloner) {
    if (mDestroying) {
        LogLine(LogSeverity::Error,
                "CORE: cannot replace the transform of '" + mName + "' while it is being destroyed");
        return nullptr;
    }
    Transform* old = mTransform;
    Transform* t = transform.get();
    t->mLocalPosition = old->mLocalPosition;
    t->mLocalRotation = old->mLocalRotation;
    t->mLocalScale = old->mLocalScale;
    t->mGameObject = this;
    t->mCloner = cloner;
    // The old transform is a plain one with no behaviour, so it can simply be swapped out and freed
    // after its OnDisable/OnDestroy; the new one then gets the lifecycle of a newly added component.
    std::unique_ptr<Component> previous = std::move(mComponents.front());
    mComponents.front() = std::move(transform);
    mTransform = t;
    mScene->RetireComponent(std::move(previous));
    // Children cached their world matrices through the old transform; mark them through the new one.
    t->mWorldDirty = false;
    t->MarkWorldDirty();
    const Handle<Transform> handle(t);
    mScene->AttachComponent(*this, *t);
    return handle.Get();
}

}  // namespace engine
