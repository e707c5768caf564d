// The fixed cost of one frame, and the cost of many components updating.
#include <benchmark/benchmark.h>

#include "bench/common/allocation_counter.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine_scheduler.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;

// The caller reads `before` right ahead of its timed loop, so setup is left out. The counter is an
// average per frame, and a rare allocation shows as a small fraction.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    const std::uint64_t allocations = enginebench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Service<engine::RoutineScheduler>();  // as in the game: the routine phases are hooked
    // One frame runs before counting starts, so what the first frame sets up does not show in the
    // figure.
    runtime.Step(kFrame);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_EmptyFrame);

class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    // The work is a single addition, so the time measured is mostly that of reaching the
    // component.
    void Update() override { angle += 1.5f; }
};

// 10,000 updating components on 1,000 objects, plus the objects' transforms (which never update).
void BM_Frame10000Components(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Service<engine::RoutineScheduler>();
    for (int o = 0; o < 1000; ++o) {
        engine::GameObject* go = runtime.scene().CreateGameObject("spinner");
        // Ten components on each of 1,000 objects make the 10,000 items reported per iteration
        // below.
        for (int c = 0; c < 10; ++c) {
            go->AddComponent<Spinner>();
        }
    }
    runtime.Step(kFrame);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10000Components);

// Never finishes: it waits for the next frame, counts and waits again. The counter is held by
// reference across the waits, so it must stay alive for as long as the routine can be resumed.
engine::Routine Tick(long& ticks) {
    for (;;) {
        co_await engine::NextFrame{};
        ++ticks;
    }
}

// 1,000 routines resumed every frame.
void BM_Frame1000Routines(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* go = runtime.scene().CreateGameObject("host");
    long ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        // The routines share one host object and one counter, so a frame in which they all resume
        // adds 1,000 to ticks.
        engine::StartRoutine(*go, Tick(ticks));
    }
    runtime.Step(kFrame);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 1000);
    // Makes the count an observed result, so the increments cannot be dropped as unused.
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame1000Routines);

}  // namespace

BENCHMARK_MAIN();
