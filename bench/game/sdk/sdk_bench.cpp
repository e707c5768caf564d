// What the game's side of the native bridge costs per use: an analytics payload, one availability
// poll cycle of the ad manager (seven queries through the Android bridge), one native answer through
// the inbox and the bridge's message table, and the desktop simulation's frame step. The native side's
// own cost (JNI) is measured by the engine's native channel benchmark.
//
//   build/default/bench/game/sdk/game_sdk_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/common/allocation_counter.h"
#include "engine/core/runtime.h"
#include "framework/log/debuger.h"
#include "game/flow/app_const.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/simulated_native_side.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"
#include "game/sdk/sdk_event_keys.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t before, const char* name) {
    const std::uint64_t allocations = enginebench::AllocationCount() - before;
    state.counters[name] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Answers every call at once, like a native side with nothing to do.
class AnsweringChannel final : public engine::NativeChannel {
protected:
    engine::NativeResult<engine::NativeValue> Invoke(std::string_view, engine::NativeType result,
                                                     std::span<const engine::NativeArg>) override {
        switch (result) {
            case engine::NativeType::String:
                return engine::NativeResult<engine::NativeValue>::Success(std::string("ok"));
            case engine::NativeType::Bool:
                return engine::NativeResult<engine::NativeValue>::Success(true);
            case engine::NativeType::Int:
                return engine::NativeResult<engine::NativeValue>::Success(std::int32_t{1});
            default:
                return engine::NativeResult<engine::NativeValue>::Success(std::monostate{});
        }
    }
};

// A running game with the Android bridge initialised over `channel`.
struct Game {
    explicit Game(std::shared_ptr<engine::NativeChannel> channel) {
        Debuger::SetDebugLevel(DebugLevel::WARNING);  // as the game runs: information lines are dropped
        NativeSide::Install(std::move(channel));
        bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
        bridge->InitSDKManager();
        AdManager::Instance();
    }
    ~Game() { NativeSide::Install(nullptr); }
    engine::Runtime runtime;
    SDK_Android* bridge = nullptr;
};

// The level-up event as the economy fills it, written as its JSON object.
void BM_LevelUpPayload(benchmark::State& state) {
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        SDKParams params;
        params.Add(SDKLevelUpType::fld, "firework_7")
            .Add(SDKLevelUpType::level, 23)
            .Add(SDKLevelUpType::on_time, std::int64_t{3605})
            .Add(SDKLevelUpType::off_time, std::int64_t{7200});
        benchmark::DoNotOptimize(params.ToJson());
    }
    ReportAllocations(state, before, "allocs_per_event");
}
BENCHMARK(BM_LevelUpPayload);

// One polling cycle's queries: "rewardvideo" three times and the four interstitial keys.
void BM_AvailabilityPollCycle(benchmark::State& state) {
    Game game(std::make_shared<AnsweringChannel>());
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            benchmark::DoNotOptimize(AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey));
        }
        for (const std::string_view key :
             {AppConst::AdInterstitialBoostKey, AppConst::AdInterstitialOffLineKey,
              AppConst::AdInterstitialPollLetterKey, AppConst::AdInterstitialPostCardKey}) {
            benchmark::DoNotOptimize(AdManager::CanShowInterstitialAD(key));
        }
    }
}
BENCHMARK(BM_AvailabilityPollCycle);

// A video answer from the native side: posted, delivered by the bridge's table, raised to a handler.
void BM_VideoAnswerDelivery(benchmark::State& state) {
    auto channel = std::make_shared<AnsweringChannel>();
    Game game(channel);
    game.runtime.Step(0.02);  // the bridge starts
    long completed = 0;
    game.bridge->PlayVideoComplete.Add([&completed] { ++completed; });
    for (auto _ : state) {
        channel->Inbox().Post({std::string(SDKManager::kObjectName), "onVideoComplete", "rewardvideo"});
        channel->Inbox().DeliverPending();
    }
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_VideoAnswerDelivery);

// The desktop simulation's step in a frame with no ad on screen (the common case).
void BM_SimulatedSideIdleTick(benchmark::State& state) {
    SimulatedNativeConfig config;
    config.adServerConfig.reset();
    SimulatedNativeSide side(config);
    (void)side.CallString("InitGameSDK");
    double now = 0.0;
    for (auto _ : state) {
        now += 1.0 / 45.0;
        side.Tick(now);
    }
}
BENCHMARK(BM_SimulatedSideIdleTick);

}  // namespace

BENCHMARK_MAIN();
