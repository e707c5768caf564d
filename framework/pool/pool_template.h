#pragma once
// PoolTemplate: what a scene-object pool copies — a scene object (set in a scene or a window) or a
// prefab loaded by path.
//
// Contracts:
// - A scene-object template is held by handle: once the object is freed the template is gone and
//   the pool makes no more copies. A prefab template keeps the prefab alive.
// - Instantiate(parent) builds one copy under `parent` keeping the template's local position,
//   rotation and scale (a prefab's root as written); the copy's root is named "<name>(Clone)".
//   Copies of a scene object take its copyable components (engine/core/component.h).
// - Identity() is the key a UIPoolSet gives the template's pool.
// - Main thread only.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/resources/prefab.h"
#include "framework/pool/pool_id.h"

class PoolTemplate {
public:
    PoolTemplate() = default;
    PoolTemplate(engine::GameObject* object) : mObject(object) {}
    PoolTemplate(std::shared_ptr<const engine::Prefab> prefab) : mPrefab(std::move(prefab)) {}

    bool IsAlive() const { return mPrefab != nullptr || mObject.Get() != nullptr; }
    engine::GameObject* object() const { return mObject.Get(); }
    const std::shared_ptr<const engine::Prefab>& prefab() const { return mPrefab; }
    // The template's name: the object's, or the prefab root's ("GameObject" when it has none).
    std::string name() const;
    PoolId Identity() const;

    // Null (logged by the engine) when the template is gone or cannot be built.
    engine::GameObject* Instantiate(engine::Transform* parent) const;

private:
    engine::Handle<engine::GameObject> mObject;
    std::shared_ptr<const engine::Prefab> mPrefab;
};
