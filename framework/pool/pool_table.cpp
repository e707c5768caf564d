/*
 * Keeps one owner's pools in a map and moves objects between them and their users. Create builds a
 * holder and a pool from a template; TakeOut pops an object and writes the pool's key and the
 * owner's put-back into its context; PutBack reads that key to find the pool again. A Pool pointer
 * is good only until its pool is dropped by Get, replaced by Create or cleared.
 */
#include "framework/pool/pool_table.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "framework/log/debuger.h"

PoolTable::Pool* PoolTable::Get(const PoolId& id) {
    const auto it = mPools.find(id);
    if (it == mPools.end()) {
        return nullptr;
    }
    if (!it->second->IsAlive()) {
        // Erasing destroys the Pool itself. The null result then looks like an unknown key, so a
        // caller can make a fresh pool under the same id.
        mPools.erase(it);
        return nullptr;
    }
    return it->second.get();
}

PoolTable::Pool* PoolTable::Create(const PoolId& id, const PoolTemplate& templ,
                                   engine::Transform* holdersParent, bool preInit, std::string_view subject) {
    const std::string holderName = "pool_" + templ.name();
    engine::GameObject* holder =
        holdersParent != nullptr
            ? holdersParent->gameObject()->scene().CreateGameObject(holderName, holdersParent)
            : engine::GameObject::Create(holderName);
    if (holder == nullptr) {
        return nullptr;
    }
    // A scene-object template carries its counts itself; a prefab is data, so its counts are read
    // from a first copy, which then becomes the pool's first idle copy.
    engine::GameObject* probe = nullptr;
    const IPoolObject* counts = nullptr;
    if (const engine::GameObject* object = templ.object()) {
        counts = object->GetComponent<IPoolObject>();
    } else {
        probe = templ.Instantiate(holder->transform());
        counts = probe != nullptr ? probe->GetComponent<IPoolObject>() : nullptr;
    }
    if (counts == nullptr) {
        Debuger::LogError(mOwner, " : CreateNewPool() : the template has no IPoolObject component! ",
                          subject);
        if (probe != nullptr) {
            engine::Destroy(probe);
        }
        engine::Destroy(holder);
        return nullptr;
    }
    const int preInitCount = counts->PreInitCountInPool();
    auto pool = std::make_unique<Pool>(templ, counts->IncreaseCountInPool(), holder->transform(),
                                       counts->MaxCountInPool());
    if (probe != nullptr) {
        pool->Adopt(*probe);
    }
    if (preInit) {
        // The adopted first copy counts towards the target: with a pre-init count of 5 and Count()
        // at 1, Alloc gets 4. A pre-init count of 0 would give -1, which max raises to 0.
        pool->Alloc(std::max(0, preInitCount - pool->Count()));
    }
    Pool* created = pool.get();
    // A pool already stored under this id is destroyed here. The raw pointer was taken first
    // because the move leaves `pool` empty.
    mPools.insert_or_assign(id, std::move(pool));
    return created;
}

IPoolObject* PoolTable::TakeOut(Pool& pool, const PoolId& id, const PoolPutBack& putback) {
    IPoolObject* object = pool.Pop();
    if (object == nullptr) {
        return nullptr;
    }
    PoolContext& context = object->EnsurePoolContext();
    context.poolId = id;
    context.putback = putback;
    return object;
}

bool PoolTable::PutBack(IPoolObject* object) {
    if (object == nullptr) {
        return false;
    }
    PoolContext* context = object->poolContext();
    if (context == nullptr) {
        return false;
    }
    Pool* pool = Get(context->poolId);
    // When Push refuses the object, its put-back stays set; it is cleared only after the pool has
    // accepted the object.
    if (pool == nullptr || !pool->Push(object)) {
        return false;
    }
    context->putback = nullptr;
    return true;
}

void PoolTable::PutBackAll() {
    std::erase_if(mPools, [](const auto& entry) { return !entry.second->IsAlive(); });
    // A snapshot: an OnUnspawn may make pools of its own.
    std::vector<Pool*> pools;
    pools.reserve(mPools.size());
    for (auto& [id, pool] : mPools) {
        pools.push_back(pool.get());
    }
    for (Pool* pool : pools) {
        pool->PushAll([](IPoolObject& object) {
            if (PoolContext* context = object.poolContext()) {
                context->putback = nullptr;
            }
        });
    }
}

void PoolTable::Clear(bool deleteHolders) {
    // The map is emptied before any pool is cleared, so code that runs during the clearing finds
    // no half-cleared pool here, and a pool it creates does not disturb this loop.
    auto pools = std::move(mPools);
    mPools.clear();
    for (auto& [id, pool] : pools) {
        pool->Clear(deleteHolders);
    }
}
