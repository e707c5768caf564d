// What the framework services cost on the hot paths of a busy sky: sound requests of every launch
// and burst (many per frame, most of them repeats), pooled objects taken out and handed back (clouds,
// score labels), and temporary lists. Reported per operation, with heap allocations per operation.
//
//   build/default/bench/framework/services/framework_services_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/pool/list_pool.h"
#include "framework/pool/ui_pool_set.h"
#include "framework/sound/sound_manager.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t before, const char* name) {
    const std::uint64_t allocations = enginebench::AllocationCount() - before;
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A score label: the pooled component of the floating labels.
class Label final : public engine::Component, public IPoolObject {
public:
    static constexpr bool kCopyable = true;
    Label() = default;
    Label(const Label& other) : engine::Component(other), IPoolObject(other) {}
    void OnSpawn() override { ++spawns; }
    void OnUnspawn() override {}
    int PreInitCountInPool() const override { return 8; }
    int IncreaseCountInPool() const override { return 1; }
    int MaxCountInPool() const override { return 0; }
    int spawns = 0;
};

// Frames of a busy sky at 45 frames a second: `requests` new effects per frame (45 or 135 a second),
// taking the game's 21 clips (launch whistles and bursts, 0.8 to 3.3 s long) in turn, then the frame
// itself with the sweep of finished sources. "sources" is how many the pool grew to.
void BM_SoundFrameOfRequests(benchmark::State& state) {
    const int requests = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    engine::AudioDeviceSettings silent;
    silent.backend = engine::AudioBackendKind::Silent;
    engine::AudioOutput::Of(runtime).Open(silent);
    Debuger::SetDebugLevel(DebugLevel::WARNING);  // the start-up's clip count line
    SoundManager* sound = SoundManager::Instance();
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("boom" + std::to_string(i));
    }
    for (int i = 1; i <= 9; ++i) {
        names.push_back("fire" + std::to_string(i));
    }
    std::size_t next = 0;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < requests; ++i) {
            benchmark::DoNotOptimize(sound->PlaySound2D(names[next], 1.0f));
            next = (next + 5) % names.size();  // 5 and 21 are coprime: every clip in turn
        }
        runtime.Step(1.0 / 45.0);
    }
    ReportAllocations(state, before, "allocs_per_frame");
    state.counters["sources"] = static_cast<double>(sound->soundSource()->SourceCount());
}
BENCHMARK(BM_SoundFrameOfRequests)->Arg(1)->Arg(3);

// A label taken out of a warm pool set and handed back.
void BM_PoolSetTakeOutAndReturn(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* templ = runtime.scene().CreateGameObject("label");
    templ->AddComponent<Label>();
    engine::GameObject* window = runtime.scene().CreateGameObject("Panel_NumEff");
    UIPoolSet set(window->transform());
    set.PreInitPool(templ);
    const PoolTemplate key(templ);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        IPoolObject* label = set.TakeOut(key);
        benchmark::DoNotOptimize(label);
        label->ReturnToPool();
    }
    ReportAllocations(state, before, "allocs_per_cycle");
}
BENCHMARK(BM_PoolSetTakeOutAndReturn);

void BM_ListPoolLease(benchmark::State& state) {
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        ListPool<int>::Lease hits;
        for (int i = 0; i < 16; ++i) {
            hits->push_back(i);
        }
        benchmark::DoNotOptimize(hits->data());
    }
    ReportAllocations(state, before, "allocs_per_lease");
}
BENCHMARK(BM_ListPoolLease);

}  // namespace

BENCHMARK_MAIN();
