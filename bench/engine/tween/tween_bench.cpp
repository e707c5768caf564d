// Costs of running tweens: one frame of many single tweens and of many sequences, with the heap
// allocations per frame counted (the runner promises none for running tweens).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        runtime.Step(1.0 / 60.0);
        allocations += gAllocations.load() - before;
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
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        runtime.Step(1.0 / 60.0);
        allocations += gAllocations.load() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Sequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
