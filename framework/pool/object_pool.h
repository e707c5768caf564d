#pragma once
// ObjectPool<T>: copies of one template kept for reuse, T being the pooled component's interface or
// class (IPoolObject or a component implementing it).
//
//   ObjectPool<IPoolObject> pool(templ, /*increaseCount*/ 1, holder->transform(), /*maxCount*/ 3);
//   IPoolObject* item = pool.Pop();      // OnSpawn, then its object is activated; null when exhausted
//   pool.Push(item);                     // OnUnspawn, deactivated, back under the holder, reset
//
// Contracts:
// - Alloc(n) makes n copies (fewer when the bound is reached): each is instantiated under the idle
//   parent, deactivated and added to the idle list. A copy without a T component logs
//   "ObjectPool<T> : Alloc() : T is null! T = T", is destroyed and ends the Alloc.
// - Pop(): when nothing is idle and the growth step is positive, Alloc(growth step) first; null when
//   still nothing is idle. The first idle item moves to the in-use list, gets OnSpawn, and then its
//   object is activated. The caller places it.
// - Push(item): false for null or an item this pool has not handed out (so a second Push of the
//   same item changes nothing). Otherwise OnUnspawn, deactivate, back under the idle parent with
//   local position 0, no rotation and the template's local scale, moved to the idle list; true.
// - PushAll(callback): every handed-out item from the last to the first: callback(item), then Push.
// - Clear(deleteHolderObject): destroys every copy (end of frame, as engine::Destroy) and forgets
//   them; with deleteHolderObject the idle parent's object too.
// - Copies destroyed by someone else are dropped from the lists; Count() counts live copies.
// - The pool lives while its idle parent's object does (IsAlive()).
// - Main thread only.

#include <algorithm>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "framework/log/debuger.h"
#include "framework/pool/i_pool_object.h"
#include "framework/pool/pool_template.h"
#include "framework/singleton/type_name.h"

template <class T>
requires std::derived_from<T, IPoolObject>
class ObjectPool {
public:
    ObjectPool(PoolTemplate templ, int increaseCount, engine::Transform* idleParent, int maxCount)
        : m_Template(std::move(templ)),
          m_IncreaseCount(std::max(0, increaseCount)),
          m_MaxCount(std::max(0, maxCount)),
          m_IdleParent(idleParent) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const PoolTemplate& templ() const { return m_Template; }
    int increaseCount() const { return m_IncreaseCount; }
    int maxCount() const { return m_MaxCount; }
    engine::Transform* idleParent() const { return m_IdleParent.Get(); }
    bool IsAlive() const { return m_IdleParent.Get() != nullptr; }

    int IdleCount() const { return LiveCount(m_IdleList); }
    int UsingCount() const { return LiveCount(m_UsingList); }
    int Count() const { return IdleCount() + UsingCount(); }

    void Alloc(int allocCount);
    // Takes a copy made elsewhere from this pool's template (the one a pool owner read the counts
    // from) into the idle list, as Alloc would have made it. False when it has no T.
    bool Adopt(engine::GameObject& copy);
    T* Pop();
    bool Push(T* item);
    void PushAll(const std::function<void(T&)>& callback = {});
    void Clear(bool deleteHolderObject);

private:
    struct Entry {
        engine::Handle<engine::Component> component;  // the component that implements T
        T* item;
        bool IsAlive() const { return component.Get() != nullptr; }
    };

    static int LiveCount(const std::vector<Entry>& list) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](const Entry& e) { return e.IsAlive(); }));
    }
    static void Prune(std::vector<Entry>& list) {
        std::erase_if(list, [](const Entry& e) { return !e.IsAlive(); });
    }
    // The object to activate and move: the item's attached object, else its component's. Null once
    // the copy is gone.
    static engine::GameObject* ObjectOf(const Entry& entry) {
        engine::Component* component = entry.component.Get();
        if (component == nullptr) {
            return nullptr;
        }
        engine::GameObject* attached = entry.item->AttachedObject();
        return attached != nullptr ? attached : component->gameObject();
    }
    glm::vec3 TemplateScale() const {
        if (const engine::GameObject* go = m_Template.object()) {
            return go->transform()->localScale();
        }
        return m_PrefabScale;
    }
    bool AddIdle(engine::GameObject& copy);

    PoolTemplate m_Template;
    int m_IncreaseCount;
    int m_MaxCount;
    engine::Handle<engine::Transform> m_IdleParent;
    std::vector<Entry> m_IdleList;
    std::vector<Entry> m_UsingList;
    // A prefab root's local scale, as its first copy came out.
    glm::vec3 m_PrefabScale{1.0f};
    bool m_HasPrefabScale = false;
};

// ---- templates ----

template <class T>
requires std::derived_from<T, IPoolObject>
bool ObjectPool<T>::AddIdle(engine::GameObject& copy) {
    T* item = copy.GetComponent<T>();
    auto* component = dynamic_cast<engine::Component*>(item);
    if (item == nullptr || component == nullptr) {
        const std::string_view type = ShortTypeName<T>();
        Debuger::LogError("ObjectPool<", type, "> : Alloc() : T is null! T = ", type);
        engine::Destroy(&copy);
        return false;
    }
    if (!m_HasPrefabScale) {
        m_PrefabScale = copy.transform()->localScale();
        m_HasPrefabScale = true;
    }
    if (copy.transform()->parent() != m_IdleParent.Get()) {
        copy.transform()->SetParent(m_IdleParent.Get(), false);
    }
    copy.SetActive(false);
    m_IdleList.push_back(Entry{engine::Handle<engine::Component>(component), item});
    return true;
}

template <class T>
requires std::derived_from<T, IPoolObject>
void ObjectPool<T>::Alloc(int allocCount) {
    int count = allocCount;
    if (m_MaxCount > 0) {
        const int room = m_MaxCount - Count();
        count = std::min(count, std::max(0, room));
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = m_Template.Instantiate(m_IdleParent.Get());
        if (copy == nullptr || !AddIdle(*copy)) {
            return;
        }
    }
}

template <class T>
requires std::derived_from<T, IPoolObject>
bool ObjectPool<T>::Adopt(engine::GameObject& copy) {
    return AddIdle(copy);
}

template <class T>
requires std::derived_from<T, IPoolObject> T* ObjectPool<T>::Pop() {
    Prune(m_IdleList);
    if (m_IdleList.empty() && m_IncreaseCount > 0) {
        Alloc(m_IncreaseCount);
    }
    if (m_IdleList.empty()) {
        return nullptr;
    }
    const Entry entry = m_IdleList.front();
    m_UsingList.push_back(entry);
    m_IdleList.erase(m_IdleList.begin());
    entry.item->OnSpawn();
    if (engine::GameObject* go = ObjectOf(entry)) {
        go->SetActive(true);
    }
    return entry.item;
}

template <class T>
requires std::derived_from<T, IPoolObject>
bool ObjectPool<T>::Push(T* item) {
    if (item == nullptr) {
        return false;
    }
    const auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(),
                                 [item](const Entry& e) { return e.item == item && e.IsAlive(); });
    if (it == m_UsingList.end()) {
        return false;
    }
    const Entry entry = *it;
    m_UsingList.erase(it);
    entry.item->OnUnspawn();
    engine::GameObject* go = ObjectOf(entry);
    if (go == nullptr) {
        return true;
    }
    go->SetActive(false);
    engine::Transform* t = go->transform();
    t->SetParent(m_IdleParent.Get(), false);
    t->SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(TemplateScale());
    m_IdleList.push_back(entry);
    return true;
}

template <class T>
requires std::derived_from<T, IPoolObject>
void ObjectPool<T>::PushAll(const std::function<void(T&)>& callback) {
    Prune(m_UsingList);
    // A snapshot, last first: callbacks may hand items back themselves.
    const std::vector<Entry> handedOut(m_UsingList.rbegin(), m_UsingList.rend());
    for (const Entry& entry : handedOut) {
        if (!entry.IsAlive()) {
            continue;
        }
        if (callback) {
            callback(*entry.item);
        }
        Push(entry.item);
    }
}

template <class T>
requires std::derived_from<T, IPoolObject>
void ObjectPool<T>::Clear(bool deleteHolderObject) {
    for (auto* list : {&m_IdleList, &m_UsingList}) {
        for (const Entry& entry : *list) {
            if (engine::GameObject* go = ObjectOf(entry)) {
                engine::Destroy(go);
            }
        }
        list->clear();
    }
    if (deleteHolderObject) {
        if (engine::Transform* holder = m_IdleParent.Get()) {
            engine::Destroy(holder->gameObject());
        }
    }
}
