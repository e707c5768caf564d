#pragma once
// PoolManager: the global scene-object pools, one per template resource path ("Prefabs/Cloud/cloud1").
//
//   IPoolObject* cloud = PoolManager::Instance()->TakeOut("Prefabs/Cloud/cloud1");  // null if none
//   ...
//   cloud->ReturnToPool();     // or PoolManager::Instance()->PutBack(cloud)
//
// Contracts:
// - Pools are keyed by the path text itself. A pool is made on first use from the template loaded
//   through ResourceManager::Load<engine::Prefab>; growth step and bound come from the template's
//   IPoolObject (PreInitPool also fills it to PreInitCountInPool). Its copies live under
//   "pool_<template name>" under the manager's object.
// - A missing template logs "PoolManager : CreateNewPool() : template is missing! path = <path>",
//   a template without IPoolObject logs "... the template has no IPoolObject component! path =
//   <path>"; both give null. An empty path logs "PoolManager : GeneratePoolId() : path is empty!"
//   and stops the call.
// - TakeOut: null when the pool cannot be made or is exhausted; otherwise the object is active and
//   its poolContext() holds the path key and this manager's put-back.
// - PutBack: false for null, an object that is not handed out by this manager, or one already back.
// - Clear(): destroys every copy (the pools' holders stay) and forgets the pools.
// - Main thread only.

#include <string_view>

#include "framework/pool/pool_table.h"
#include "framework/singleton/scene_singleton.h"

class PoolManager final : public SceneSingleton<PoolManager> {
public:
    using Pool = PoolTable::Pool;

    void PreInitPool(std::string_view path);
    IPoolObject* TakeOut(std::string_view path);
    bool PutBack(IPoolObject* object);
    void Clear();
    Pool* GetPool(const PoolId& poolId);
    Pool* CreateNewPool(const PoolId& poolId, std::string_view path, bool preInit);
    // The key of a path's pool; none (logged) for an empty path.
    static PoolId GeneratePoolId(std::string_view path);
    static PoolTemplate LoadTemplate(std::string_view path);

protected:
    void OnInit() override;

private:
    PoolTable m_PoolsDic{"PoolManager"};
    PoolPutBack m_PutBack;
};
