// The floating score labels' cost per burst, on the game's real layout (Panel_NumEff) and the game's
// camera set-up, without a device:
// - one burst's label: shortening the amount, a label from the pool, placing it over the burst,
//   its text and the start of its animation (the labels are put back outside the timing);
// - a whole frame (1/45 s) of a sky with `bursts per second` money labels and one rating word in ten,
//   every label animating until it goes back: the UI's per-frame share of the floating scores.
// Allocations are per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "framework/window/ui_manager.h"
#include "game/flow/data_response.h"
#include "game/scene/scene_assets.h"
#include "game/scene/scene_prefab_types.h"
#include "game/ui/game_windows.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;

struct Screen {
    engine::Runtime runtime;
    Panel_NumEff* window = nullptr;

    Screen() {
        engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
        RegisterSceneAssetLoaders(runtime.Service<engine::Resources>());
        RegisterScenePrefabTypes(engine::ComponentRegistry::Global());
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 15.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(20.0f);
        if (auto root =
                runtime.Service<engine::Resources>().Load<engine::Prefab>("UI/Prefabs/Common/UI Root")) {
            engine::InstantiatePrefab(runtime.scene(), *root)->SetName("UI Root");
        }
        window = UIManager::Instance()->ShowWindow<Panel_NumEff>();
        runtime.Step(kFrame);
    }
};

// Bursts spread over the sky, with amounts of every length the game shows.
FireworksBoomMsg Burst(int i) {
    static const char* const kGains[] = {"98", "4560", "1234567", "33000000000", "987654321987654"};
    FireworksBoomMsg msg;
    msg.FireName = "Peony";
    msg.Gain = kGains[i % 5];
    msg.BoomPos = {-9.0f + static_cast<float>((i * 37) % 180) / 10.0f,
                   12.0f + static_cast<float>((i * 13) % 160) / 10.0f, 0.0f};
    return msg;
}

void BM_OneBurstLabel(benchmark::State& state) {
    Screen screen;
    EarningScoreController* earning =
        screen.window != nullptr ? screen.window->earningScoreController() : nullptr;
    if (earning == nullptr) {
        state.SkipWithError("no Panel_NumEff layout");
        return;
    }
    const FireworksBoomMsg msg = Burst(2);
    std::uint64_t allocations = 0;
    int taken = 0;
    for (auto _ : state) {
        const std::uint64_t before = enginebench::AllocationCount();
        DataResponse::onBoomGain.Raise(msg);
        allocations += enginebench::AllocationCount() - before;
        if (++taken == 64) {
            state.PauseTiming();
            earning->poolSet().PutBackAll();
            taken = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/burst"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneBurstLabel);

void BM_FrameOfBursts(benchmark::State& state) {
    Screen screen;
    if (screen.window == nullptr) {
        state.SkipWithError("no Panel_NumEff layout");
        return;
    }
    const double burstsPerSecond = static_cast<double>(state.range(0));
    double owed = 0.0;
    int next = 0;
    // A few seconds first, so the pools are as large as this rate needs.
    auto frame = [&] {
        for (owed += burstsPerSecond * kFrame; owed >= 1.0; owed -= 1.0, ++next) {
            DataResponse::onBoomGain.Raise(Burst(next));
            if (next % 10 == 0) {
                DataResponse::onCombo.Raise(
                    ComboMsg{1, static_cast<FireworksHitType>(next % 4), Burst(next).BoomPos});
            }
        }
        screen.runtime.Step(kFrame);
    };
    for (int i = 0; i < 180; ++i) {
        frame();
    }
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfBursts)->Arg(10)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
