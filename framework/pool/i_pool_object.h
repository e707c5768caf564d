#pragma once
// IPoolObject: what a pooled scene component implements (clouds, floating score labels, windows'
// parts). The pools call OnSpawn when they hand the object out and OnUnspawn when they take it back,
// and read the counts from the template's component when they create a pool.
//
//   class Cloud : public engine::Component, public IPoolObject {
//   public:
//       void OnSpawn() override { ... }
//       void OnUnspawn() override { ... }
//       int PreInitCountInPool() const override { return 6; }
//       int IncreaseCountInPool() const override { return 1; }
//       int MaxCountInPool() const override { return 0; }     // no bound
//   };
//   ...
//   cloud->ReturnToPool();    // hands it back to whichever pool gave it out
//
// Contracts:
// - An object is either idle (inactive, under its pool's holder, no put-back callback) or handed out
//   (active, its poolContext() holding the owner's key and put-back callback).
// - AttachedObject() is the scene object the pools activate, move and parent; by default the
//   object of the component that implements the interface.
// - A copy of the component (Instantiate) starts without a pool context: it is in no pool.
// - Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "framework/pool/pool_id.h"

class IPoolObject;

// A pool owner's put-back operation. Owners make theirs once and share it with every object they
// hand out, so handing objects out and back allocates nothing.
class PoolPutBack {
public:
    using Function = std::function<bool(IPoolObject&)>;

    PoolPutBack() = default;
    PoolPutBack(std::nullptr_t) {}
    explicit PoolPutBack(Function function)
        : mFunction(std::make_shared<const Function>(std::move(function))) {}

    explicit operator bool() const { return mFunction && *mFunction; }
    bool operator()(IPoolObject& object) const { return *this && (*mFunction)(object); }

private:
    std::shared_ptr<const Function> mFunction;
};

struct PoolContext {
    PoolId poolId;
    // The owner's put-back; empty while the object is in its pool.
    PoolPutBack putback;
};

class IPoolObject {
public:
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
    virtual int PreInitCountInPool() const = 0;
    virtual int IncreaseCountInPool() const = 0;
    // 0 or less: no bound.
    virtual int MaxCountInPool() const = 0;
    virtual engine::GameObject* AttachedObject() const {
        const auto* component = dynamic_cast<const engine::Component*>(this);
        return component != nullptr ? component->gameObject() : nullptr;
    }

    // Null until a pool owner has handed the object out once.
    PoolContext* poolContext() { return m_PoolContext ? &*m_PoolContext : nullptr; }
    const PoolContext* poolContext() const { return m_PoolContext ? &*m_PoolContext : nullptr; }
    // The context, made empty if there was none.
    PoolContext& EnsurePoolContext() { return m_PoolContext ? *m_PoolContext : m_PoolContext.emplace(); }

    // Calls the put-back of the pool that handed the object out; false when it is not handed out
    // (or the pool refuses it).
    bool ReturnToPool() {
        PoolContext* context = poolContext();
        if (context == nullptr || !context->putback) {
            return false;
        }
        const auto putback = context->putback;  // the call clears the context's copy
        return putback(*this);
    }

protected:
    IPoolObject() = default;
    IPoolObject(const IPoolObject&) {}
    IPoolObject& operator=(const IPoolObject&) { return *this; }
    virtual ~IPoolObject() = default;

private:
    std::optional<PoolContext> m_PoolContext;
};
