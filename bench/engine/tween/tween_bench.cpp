// Costs of running tweens: one frame of many single tweens and of many sequences, with the heap
// allocations per frame counted (the runner promises none for running tweens).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace {

// Endless yoyo tweens on transforms, so every frame of the measurement has the same work.
void BM_TransformTweens(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = runtime.scene().CreateGameObject("t");
        engine::TweenLocalMove(*go->transform(), {10.0f, 5.0f, 0.0f}, 1.0 + i % 7)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = enginebench::AllocationCount();
        runtime.Step(1.0 / 60.0);
        allocations += enginebench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformTweens)->Arg(100)->Arg(1000)->Arg(10000);

// Sequences of three children each (a pop-up: scale, fade, move), looping.
void BM_Sequences(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> alphas(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = runtime.scene().CreateGameObject("s");
        float* alpha = &alphas[static_cast<std::size_t>(i)];
        engine::Sequence::Create(runtime)
            .Insert(0.0, engine::TweenScale(*go->transform(), 1.0f, 0.25).SetEase(engine::Ease::OutBack))
            .Insert(0.08, engine::TweenFade(
                              *go, [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 1.0f, 0.17))
            .Insert(0.1, engine::TweenLocalMoveY(*go->transform(), 100.0f, 0.4))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUnscaled();
    }
    runtime.Step(1.0 / 60.0);
    runtime.Step(1.0 / 60.0);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = enginebench::AllocationCount();
        runtime.Step(1.0 / 60.0);
        allocations += enginebench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
