/*
 * Hands out and takes back pooled scene objects by template path. TakeOut turns the path into a
 * key, finds or creates the pool, and passes the request to the pool table together with the
 * shared put-back. OnInit makes that put-back, so it has to run before the first TakeOut.
 */
#include "framework/pool/pool_manager.h"

#include <string>

#include "framework/log/debuger.h"
#include "framework/resource/resource_manager.h"

void PoolManager::OnInit() {
    // The callback holds a handle, not a raw this, because copies of it may outlast the manager.
    // Once the handle reads null, the put-back returns false.
    const engine::Handle<PoolManager> self(this);
    m_PutBack = PoolPutBack([self](IPoolObject& object) {
        PoolManager* manager = self.Get();
        return manager != nullptr && manager->PutBack(&object);
    });
}

PoolId PoolManager::GeneratePoolId(std::string_view path) {
    if (path.empty()) {
        Debuger::LogError("PoolManager : GeneratePoolId() : path is empty!");
        // The default PoolId is the none key, which PreInitPool and TakeOut test with IsNone
        // before touching a pool.
        return {};
    }
    return PoolId::OfPath(std::string(path));
}

PoolTemplate PoolManager::LoadTemplate(std::string_view path) {
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return {};
    }
    return PoolTemplate(std::shared_ptr<const engine::Prefab>(resources->Load<engine::Prefab>(path)));
}

PoolManager::Pool* PoolManager::GetPool(const PoolId& poolId) {
    return m_PoolsDic.Get(poolId);
}

PoolManager::Pool* PoolManager::CreateNewPool(const PoolId& poolId, std::string_view path, bool preInit) {
    const PoolTemplate templ = LoadTemplate(path);
    if (!templ.IsAlive()) {
        Debuger::LogError("PoolManager : CreateNewPool() : template is missing! path = ", path);
        return nullptr;
    }
    const std::string subject = "path = " + std::string(path);
    return m_PoolsDic.Create(poolId, templ, transform(), preInit, subject);
}

void PoolManager::PreInitPool(std::string_view path) {
    const PoolId id = GeneratePoolId(path);
    if (id.IsNone()) {
        return;
    }
    // A pool that already exists is left as it is, so a repeated call does not fill it again.
    if (GetPool(id) == nullptr) {
        CreateNewPool(id, path, true);
    }
}

IPoolObject* PoolManager::TakeOut(std::string_view path) {
    const PoolId id = GeneratePoolId(path);
    if (id.IsNone()) {
        return nullptr;
    }
    Pool* pool = GetPool(id);
    if (pool == nullptr) {
        pool = CreateNewPool(id, path, false);
    }
    if (pool == nullptr) {
        return nullptr;
    }
    return m_PoolsDic.TakeOut(*pool, id, m_PutBack);
}

bool PoolManager::PutBack(IPoolObject* object) {
    return m_PoolsDic.PutBack(object);
}

void PoolManager::Clear() {
    m_PoolsDic.Clear(false);
}
