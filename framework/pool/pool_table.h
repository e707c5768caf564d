#pragma once
// PoolTable: the pools of one owner (PoolManager or a UIPoolSet) by key, and the steps the two share:
// making a pool from a template, handing objects out with the owner's put-back, taking them back.
// Internal to framework/pool; callers use pool_manager.h and ui_pool_set.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/pool/i_pool_object.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/pool_template.h"

class PoolTable {
public:
    using Pool = ObjectPool<IPoolObject>;

    // `owner` names the owner in log lines ("PoolManager", "UIPoolSet").
    explicit PoolTable(std::string owner) : mOwner(std::move(owner)) {}

    // The pool under the key, or null; a pool whose holder object is gone is forgotten.
    Pool* Get(const PoolId& id);
    // A new pool for `templ` under a holder "pool_<template name>" made under `holdersParent`.
    // `subject` is what the log lines name when the template has no IPoolObject. With preInit the
    // pool is filled to the template's PreInitCountInPool.
    Pool* Create(const PoolId& id, const PoolTemplate& templ, engine::Transform* holdersParent, bool preInit,
                 std::string_view subject);
    // Pops from the pool and marks the object as handed out by this owner.
    IPoolObject* TakeOut(Pool& pool, const PoolId& id, const PoolPutBack& putback);
    bool PutBack(IPoolObject* object);
    // Every pool takes back all its handed-out objects.
    void PutBackAll();
    // Destroys every copy (and with deleteHolders each pool's holder) and forgets the pools.
    void Clear(bool deleteHolders);

private:
    std::string mOwner;
    std::unordered_map<PoolId, std::unique_ptr<Pool>> mPools;
};
