/*
 * Gives the pool tests a component that records its pool callbacks and a fixture that builds
 * templates from it. The growth, bound and pre-initialisation numbers are plain fields, so a test
 * or a prefab can set them, and the IPoolObject overrides report them to a pool.
 */
#pragma once
// A runtime whose resources are tests/framework/pool/fixtures, a pooled test component registered
// for prefabs ("PooledThing"), and the framework's log captured.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "framework/pool/i_pool_object.h"
#include "tests/framework/support/debuger_capture.h"

namespace pooltest {

class PooledThing final : public engine::Component, public IPoolObject {
public:
    static constexpr bool kCopyable = true;
    PooledThing() = default;
    // Copies the three settings but leaves the counters and activeAtSpawn at their defaults, so a
    // pooled copy counts its own spawns and not those of its template.
    PooledThing(const PooledThing& other)
        : engine::Component(other),
          IPoolObject(other),
          preInit(other.preInit),
          increase(other.increase),
          max(other.max) {}

    int preInit = 0;
    int increase = 1;
    int max = 0;
    int spawns = 0;
    int unspawns = 0;
    // Starts as true so that a false value proves OnSpawn ran and saw an inactive object.
    bool activeAtSpawn = true;

    void OnSpawn() override {
        ++spawns;
        activeAtSpawn = gameObject()->activeSelf();
    }
    void OnUnspawn() override { ++unspawns; }
    int PreInitCountInPool() const override { return preInit; }
    int IncreaseCountInPool() const override { return increase; }
    int MaxCountInPool() const override { return max; }
};

class PoolTest : public testing::Test {
protected:
    PoolTest() {
        engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST});
        engine::ComponentRegistry::Global().Register<PooledThing>(
            "PooledThing", engine::Field("preInit", &PooledThing::preInit),
            engine::Field("increase", &PooledThing::increase), engine::Field("max", &PooledThing::max));
    }
    // The location is set through a free function and not held by the fixture, so it is put back
    // to empty here.
    ~PoolTest() override { engine::SetAssetLocation({}); }

    // A template object in the scene with a PooledThing.
    PooledThing* MakeTemplate(const char* name, int increase, int max, int preInit = 0) {
        engine::GameObject* go = runtime.scene().CreateGameObject(name);
        auto* thing = go->AddComponent<PooledThing>();
        thing->increase = increase;
        thing->max = max;
        thing->preInit = preInit;
        return thing;
    }
    // The test component behind a pooled object (throws if it is something else).
    static PooledThing* Thing(IPoolObject* object) { return &dynamic_cast<PooledThing&>(*object); }

    // Declared before the runtime, so it is constructed first and destroyed last.
    testing_support::DebugerCapture log;
    engine::Runtime runtime;
};

}  // namespace pooltest
