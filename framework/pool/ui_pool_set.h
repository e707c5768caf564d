#pragma once
// UIPoolSet: the scene-object pools of one window or widget, one per template (a scene object, or a
// prefab loaded by path). Its copies live under "[UIPoolSet]", made under the owner's transform.
//
//   UIPoolSet labels(transform());
//   IPoolObject* label = labels.TakeOut(labelTemplate);   // a scene object set on the window
//   ...
//   label->ReturnToPool();
//
// Contracts:
// - Pools are keyed by the template's identity (PoolTemplate::Identity), never by a hash; the path
//   forms load the template through ResourceManager first and give null when it is missing. A null
//   template logs "UIPoolSet : GeneratePoolId() : obj == null!" and stops the call.
// - Otherwise as PoolManager (pool_manager.h), with these differences: a missing template logs
//   "UIPoolSet : CreateNewPool() : template is missing!", one without IPoolObject logs the
//   template's name; the put-back is this set's; Clear() destroys the copies and every pool's holder;
//   PutBackAll() takes every handed-out object back, clearing its put-back first.
// - The set lives as long as its owner keeps it; objects handed out by a set that is gone refuse
//   ReturnToPool. Destroying the set leaves the scene objects to the owner's tree.
// - Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/pool/pool_table.h"

class UIPoolSet {
public:
    using Pool = PoolTable::Pool;

    explicit UIPoolSet(engine::Transform* owner);
    UIPoolSet(const UIPoolSet&) = delete;
    UIPoolSet& operator=(const UIPoolSet&) = delete;

    engine::GameObject* holder() const { return m_PoolsHolder.Get(); }

    void PreInitPool(std::string_view path);
    void PreInitPool(const PoolTemplate& templ);
    IPoolObject* TakeOut(std::string_view path);
    IPoolObject* TakeOut(const PoolTemplate& templ);
    bool PutBack(IPoolObject* object);
    void PutBackAll();
    void Clear();
    Pool* GetPool(const PoolId& poolId);
    Pool* CreateNewPool(const PoolId& poolId, const PoolTemplate& templ, bool preInit);
    // The key of a template's pool; none (logged) for a missing template.
    static PoolId GeneratePoolId(const PoolTemplate& templ);
    static PoolTemplate LoadTemplate(std::string_view path);

private:
    engine::Handle<engine::GameObject> m_PoolsHolder;
    // Shared with the put-back callbacks, which must not outlive the set.
    std::shared_ptr<PoolTable> m_PoolsDic = std::make_shared<PoolTable>("UIPoolSet");
    PoolPutBack m_PutBack;
};
