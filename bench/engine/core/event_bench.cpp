// Raising an event hub with 10 subscribers, the way the game's static hubs are raised.
#include <benchmark/benchmark.h>

#include "bench/common/allocation_counter.h"
#include "engine/core/event.h"

namespace {

struct ExplodeArgs {
    bool isPlayerShoot = false;
};

class Listener {
public:
    void OnExplode(engine::Object*, const ExplodeArgs* args) {
        // The condition covers both tests before the ?: picks a value: null arguments or another's
        // shot add 1, a player's shot adds 2. Reading the arguments gives the handler a little
        // real work.
        hits += args != nullptr && args->isPlayerShoot ? 2 : 1;
    }
    long hits = 0;
};

void BM_EventRaise10Subscribers(benchmark::State& state) {
    engine::ArgsEvent<ExplodeArgs> onExplode;
    Listener listeners[10];
    for (Listener& l : listeners) {
        onExplode.Add(&l, &Listener::OnExplode);
    }
    const ExplodeArgs args{true};
    // Taken after the subscriptions, so their allocations are not charged to Raise.
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        onExplode.Raise(nullptr, &args);
    }
    const std::uint64_t allocations = enginebench::AllocationCount() - before;
    benchmark::DoNotOptimize(listeners[0].hits);
    // An average: 500 allocations over 1,000 raises would show as 0.5.
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventRaise10Subscribers);

void BM_EventRaiseNoSubscribers(benchmark::State& state) {
    engine::ArgsEvent<ExplodeArgs> onExplode;
    const ExplodeArgs args{};
    for (auto _ : state) {
        onExplode.Raise(nullptr, &args);
        // Without subscribers there is no result to hold on to, so the compiler is made to treat
        // memory as changed by each pass.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventRaiseNoSubscribers);

}  // namespace
