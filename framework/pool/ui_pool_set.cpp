/*
 * Gives a window its own pools by turning a path or template into a key and passing the work to a
 * PoolTable. A request loads the template if needed, derives its id, looks the pool up, creates it
 * on a miss and then takes an object out. The table is held by a shared pointer, and the put-back
 * given to objects holds only a weak one.
 */
#include "framework/pool/ui_pool_set.h"

#include <string>

#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/resource/resource_manager.h"

UIPoolSet::UIPoolSet(engine::Transform* owner) {
    m_PoolsHolder = owner != nullptr ? owner->gameObject()->scene().CreateGameObject("[UIPoolSet]", owner)
                                     : engine::GameObject::Create("[UIPoolSet]");
    // A strong pointer here would let handed-out objects keep the table alive after the set is
    // gone. With the weak one, lock() then gives null and the put-back returns false.
    const std::weak_ptr<PoolTable> table = m_PoolsDic;
    m_PutBack = PoolPutBack([table](IPoolObject& object) {
        const auto pools = table.lock();
        return pools != nullptr && pools->PutBack(&object);
    });
}

PoolId UIPoolSet::GeneratePoolId(const PoolTemplate& templ) {
    if (!templ.IsAlive()) {
        Debuger::LogError("UIPoolSet : GeneratePoolId() : obj == null!");
        return {};
    }
    return templ.Identity();
}

PoolTemplate UIPoolSet::LoadTemplate(std::string_view path) {
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return {};
    }
    // A failed load gives a null prefab and so a template that is not alive, which the path forms
    // check before going on.
    return PoolTemplate(std::shared_ptr<const engine::Prefab>(resources->Load<engine::Prefab>(path)));
}

UIPoolSet::Pool* UIPoolSet::GetPool(const PoolId& poolId) {
    return m_PoolsDic->Get(poolId);
}

UIPoolSet::Pool* UIPoolSet::CreateNewPool(const PoolId& poolId, const PoolTemplate& templ, bool preInit) {
    if (!templ.IsAlive()) {
        Debuger::LogError("UIPoolSet : CreateNewPool() : template is missing!");
        return nullptr;
    }
    engine::GameObject* holder = m_PoolsHolder.Get();
    if (holder == nullptr) {
        Debuger::LogError("UIPoolSet : CreateNewPool() : the set's holder object is gone! template = ",
                          templ.name());
        return nullptr;
    }
    return m_PoolsDic->Create(poolId, templ, holder->transform(), preInit, "template = " + templ.name());
}

void UIPoolSet::PreInitPool(std::string_view path) {
    const PoolTemplate templ = LoadTemplate(path);
    if (templ.IsAlive()) {
        PreInitPool(templ);
    }
}

void UIPoolSet::PreInitPool(const PoolTemplate& templ) {
    const PoolId id = GeneratePoolId(templ);
    // An existing pool is left as it is, so a template already used by TakeOut is not filled up by
    // a later pre-init.
    if (!id.IsNone() && GetPool(id) == nullptr) {
        CreateNewPool(id, templ, true);
    }
}

IPoolObject* UIPoolSet::TakeOut(std::string_view path) {
    const PoolTemplate templ = LoadTemplate(path);
    return templ.IsAlive() ? TakeOut(templ) : nullptr;
}

IPoolObject* UIPoolSet::TakeOut(const PoolTemplate& templ) {
    const PoolId id = GeneratePoolId(templ);
    if (id.IsNone()) {
        return nullptr;
    }
    Pool* pool = GetPool(id);
    // Null also covers a pool whose holder was destroyed, so it is rebuilt here. It is made
    // without pre-init, as only one object is wanted now.
    if (pool == nullptr) {
        pool = CreateNewPool(id, templ, false);
    }
    if (pool == nullptr) {
        return nullptr;
    }
    return m_PoolsDic->TakeOut(*pool, id, m_PutBack);
}

bool UIPoolSet::PutBack(IPoolObject* object) {
    return m_PoolsDic->PutBack(object);
}

void UIPoolSet::PutBackAll() {
    m_PoolsDic->PutBackAll();
}

void UIPoolSet::Clear() {
    // True removes each pool's holder too; m_PoolsHolder is not touched here, so later calls can
    // build pools under it again.
    m_PoolsDic->Clear(true);
}
