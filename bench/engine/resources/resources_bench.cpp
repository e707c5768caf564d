// Costs of the resource system: a cached load by path (what every window open and sprite lookup
// pays), a manifest lookup, and building a prefab instance with nested prefabs and references.
// Uses the test fixtures (listed at start-up, as a folder without a manifest is).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace {

const char* const kFixtures = FW_SOURCE_DIR "/tests/engine/resources/fixtures";

class Clicker : public engine::Component {
public:
    engine::Handle<engine::GameObject> label;
    int presses = 0;
};

class Mover : public engine::Component {
public:
    float speed = 0.0f;
    engine::Handle<engine::Transform> target;
    engine::GameObject* buddy = nullptr;
    std::vector<engine::Handle<Clicker>> clickers;
};

void Register() {
    auto& types = engine::ComponentRegistry::Global();
    types.Register<Mover>("Mover", engine::Field("speed", &Mover::speed),
                          engine::Field("target", &Mover::target), engine::Field("buddy", &Mover::buddy),
                          engine::Field("clickers", &Mover::clickers));
    types.Register<Clicker>("Clicker", engine::Field("label", &Clicker::label),
                            engine::Field("presses", &Clicker::presses));
}

void BM_CachedLoad(benchmark::State& state) {
    engine::SetAssetLocation({kFixtures, {}});
    engine::Runtime runtime;
    auto& res = runtime.Service<engine::Resources>();
    res.Load<engine::TextAsset>("Config/economic");
    for (auto _ : state) {
        benchmark::DoNotOptimize(res.Load<engine::TextAsset>("Config/economic"));
    }
}
BENCHMARK(BM_CachedLoad);

void BM_InstantiatePanel(benchmark::State& state) {
    Register();
    engine::SetAssetLocation({kFixtures, {}});
    engine::Runtime runtime;
    auto& res = runtime.Service<engine::Resources>();
    const auto prefab = res.Load<engine::Prefab>("Prefabs/button");
    for (auto _ : state) {
        engine::GameObject* go = engine::InstantiatePrefab(runtime.scene(), *prefab);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        runtime.scene().DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiatePanel);

}  // namespace

BENCHMARK_MAIN();
