/*
 * Answers name, key and copy requests for a template that is either a prefab or a scene object.
 * Each method tries the prefab first, then the object's handle, and gives an empty result when
 * neither is there.
 */
#include "framework/pool/pool_template.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

std::string PoolTemplate::name() const {
    if (mPrefab) {
        const auto& roots = mPrefab->roots();
        if (!roots.empty() && roots.front().name) {
            return *roots.front().name;
        }
        return "GameObject";
    }
    if (const engine::GameObject* go = mObject.Get()) {
        return go->name();
    }
    return {};
}

PoolId PoolTemplate::Identity() const {
    if (mPrefab) {
        return PoolId::OfAsset(mPrefab.get());
    }
    if (mObject.Get() != nullptr) {
        return PoolId::OfObject(mObject.id());
    }
    return {};
}

engine::GameObject* PoolTemplate::Instantiate(engine::Transform* parent) const {
    if (mPrefab) {
        engine::Scene* scene = nullptr;
        // The parent's scene wins, so the copy is built in the scene it will hang in. Without a
        // parent the current runtime's scene is used, and without a runtime there is no copy.
        if (parent != nullptr) {
            scene = &parent->gameObject()->scene();
        } else if (engine::Runtime* runtime = engine::Runtime::Current()) {
            scene = &runtime->scene();
        }
        return scene != nullptr ? engine::InstantiatePrefab(*scene, *mPrefab, parent) : nullptr;
    }
    if (const engine::GameObject* go = mObject.Get()) {
        return engine::Instantiate(*go, parent, false);
    }
    return nullptr;
}
