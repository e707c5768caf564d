// What a raise of the game's event hubs costs: explosions raise GameResponse.Firework many times a
// second and every running boost raises DataResponse.onSpeed once per frame. The target is no heap
// allocation per raise (reported as allocs_per_raise).
//
//   build/default/bench/game/flow/game_flow_bench

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/common/allocation_counter.h"
#include "framework/message/message_center.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"

namespace {

// Times one raise per iteration with ten listeners attached, or with none for the bare hub cost.
// The benchmarks with listeners attach them first, then read the allocation counter, so
// subscribing stays outside the reported figure. The hubs and the message center outlive each
// benchmark function while the listeners sit on its stack, so each such run must detach them
// before returning.
constexpr int kSubscribers = 10;

class Listener {
public:
    void OnExplode(engine::Object*, const FireworkExplodeArgs* args) {
        // The && binds tighter than the conditional, so a null args counts 1 and only a player's
        // shot counts 2.
        hits += args != nullptr && args->explodeInfo.isPlayerShoot ? 2 : 1;
    }
    void OnSpeed(const SpeedMsg& msg) { hits += msg.Multiple; }
    void OnMessage(MessageEvent&) { ++hits; }
    long hits = 0;
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    // Taken before the counter is stored, because adding an entry to state.counters can itself
    // allocate. For example, 5 allocations over 1000 iterations report 0.005.
    const std::uint64_t allocations = enginebench::AllocationCount() - before;
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_FireworkExplodeRaise10Subscribers(benchmark::State& state) {
    Listener listeners[kSubscribers];
    for (Listener& l : listeners) {
        GameResponse::Firework::onFireworkExplode.Add(&l, &Listener::OnExplode);
    }
    FireworkExplodeArgs args;
    args.nameID = "emitter_rocket";
    args.explodeInfo.isPlayerShoot = true;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners[0].hits);
    // The library may call this function several times while it settles the iteration count; a
    // listener left behind would dangle and also add to the next run's load.
    GameResponse::Firework::onFireworkExplode.Clear();
}
BENCHMARK(BM_FireworkExplodeRaise10Subscribers);

void BM_SpeedRaise10Subscribers(benchmark::State& state) {
    Listener listeners[kSubscribers];
    for (Listener& l : listeners) {
        DataResponse::onSpeed.Add(&l, &Listener::OnSpeed);
    }
    const std::uint64_t before = enginebench::AllocationCount();
    float remain = 30.0f;
    for (auto _ : state) {
        DataResponse::onSpeed.Raise(SpeedMsg{1, 2, remain, false});
        // Gives every message a slightly different value; OnSpeed reads only Multiple, so it
        // doesn't matter that this passes zero after about 30,000 raises.
        remain -= 0.001f;
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners[0].hits);
    DataResponse::onSpeed.Clear();
}
BENCHMARK(BM_SpeedRaise10Subscribers);

void BM_HubRaiseNoSubscribers(benchmark::State& state) {
    // Needs the hub empty, which the Clear at the end of the explosion benchmark ensures.
    const FireworkExplodeArgs args;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_HubRaiseNoSubscribers);

// The framework's message center for comparison: a dispatch keeps a snapshot of the listener list
// without copying it.
void BM_MessageCenterSend10Listeners(benchmark::State& state) {
    MessageCenter* center = MessageCenter::Instance();
    Listener listeners[kSubscribers];
    for (int i = 0; i < kSubscribers; ++i) {
        // The last argument cycles through 0, 1 and 2, so the ten listeners don't all register
        // with the same value.
        center->AddListener("bench", MessageHandler(&listeners[i], &Listener::OnMessage), i % 3);
    }
    // Built once before the count starts, so only sending is measured.
    MessageEvent message("bench");
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        center->SendMessage(message);
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners[0].hits);
    center->RemoveAllListener();
}
BENCHMARK(BM_MessageCenterSend10Listeners);

}  // namespace

BENCHMARK_MAIN();
