#pragma once
// CSObjectPool<T>: reusable plain objects (event records and the like), handed out most recently
// returned first.
//
//   CSObjectPool<PlayerShooterProcessArgs> pool(nullptr, [](PlayerShooterProcessArgs& a) { a = {}; });
//   PlayerShooterProcessArgs* args = pool.Pop();   // a reused object, or a new T{}
//   ...
//   pool.Push(args);
//
// Contracts:
// - The pool owns every object it makes, for its whole life: an object that is never pushed back is
//   not leaked, and no pointer it handed out dangles before the pool is destroyed.
// - Pop(): the top of the stack, or a new default-constructed T; onPop (if set) is called with it.
// - Push(obj): null is ignored. An object that is already in the pool (anywhere in the stack, not
//   only on top) or that this pool did not make is refused, with the engine log error "CSObjectPool
//   error. Trying to push object that is already in the pool, obj = <address>" (respectively "...
//   object that this pool did not make ..."). Otherwise onPush (if set) is called and it is pushed.
// - Main thread only (not locked).

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

template <class T>
class CSObjectPool {
public:
    using Callback = std::function<void(T&)>;

    CSObjectPool(Callback onPop = {}, Callback onPush = {})
        : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush)) {}
    CSObjectPool(const CSObjectPool&) = delete;
    CSObjectPool& operator=(const CSObjectPool&) = delete;

    T* Pop() {
        T* obj = nullptr;
        if (m_ObjStack.empty()) {
            auto made = std::make_unique<T>();
            obj = made.get();
            m_Owned.emplace(obj, Owned{std::move(made), false});
        } else {
            obj = m_ObjStack.back();
            m_ObjStack.pop_back();
            m_Owned.find(obj)->second.inPool = false;
        }
        if (m_OnPop) {
            m_OnPop(*obj);
        }
        return obj;
    }

    void Push(T* obj) {
        if (obj == nullptr) {
            return;
        }
        const auto it = m_Owned.find(obj);
        if (it == m_Owned.end()) {
            LogRefusal("Trying to push object that this pool did not make", obj);
            return;
        }
        // Handing one object to two users would let them overwrite each other's data, so every
        // repeat is refused, not only one on top of the stack.
        if (it->second.inPool) {
            LogRefusal("Trying to push object that is already in the pool", obj);
            return;
        }
        if (m_OnPush) {
            m_OnPush(*obj);
        }
        it->second.inPool = true;
        m_ObjStack.push_back(obj);
    }

    // Objects waiting in the pool / made by it.
    std::size_t countInPool() const { return m_ObjStack.size(); }
    std::size_t countAll() const { return m_Owned.size(); }

private:
    struct Owned {
        std::unique_ptr<T> object;
        bool inPool;
    };

    static void LogRefusal(const char* what, const T* obj) {
        std::ostringstream text;
        text << "CSObjectPool error. " << what << ", obj = " << static_cast<const void*>(obj);
        engine::LogLine(engine::LogSeverity::Error, text.str());
    }

    std::vector<T*> m_ObjStack;
    std::unordered_map<const T*, Owned> m_Owned;
    Callback m_OnPop;
    Callback m_OnPush;
};
