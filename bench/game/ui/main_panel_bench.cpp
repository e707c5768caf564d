// What the main panel costs while the game plays, with the real layout and one card per firework of
// the game's table (24), headless without a device:
//   MoneyChange  one DataResponse.onAllValueChange (several a second): every card's affordability and
//                the money line; the money alternates between affordable and not, so half the
//                raises change every button's sprite
//   SameMoney    the same raise when nothing changes look (sprites are compared before being set)
//   Frame        one frame of the open panel while the money line rolls and a boost counts down
// Each reports allocs per iteration.
//
//   build/default/bench/game/ui/main_panel_bench

#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>

#include "bench/common/allocation_counter.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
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

constexpr int kFireworks = 24;

struct OpenPanel {
    OpenPanel() {
        runtime = std::make_unique<engine::Runtime>();
        engine::Rendering::Of(*runtime).SetScreenSize({1080, 1920});
        engine::Input::Of(*runtime).SetScreenSize(1080, 1920);
        RegisterSceneAssetLoaders(runtime->Service<engine::Resources>());
        RegisterScenePrefabTypes(engine::ComponentRegistry::Global());
        auto rootPrefab =
            runtime->Service<engine::Resources>().Load<engine::Prefab>("UI/Prefabs/Common/UI Root");
        engine::GameObject* root = engine::InstantiatePrefab(runtime->scene(), *rootPrefab);
        root->SetName("UI Root");
        GameStartMsg msg;
        msg.AllValue = "1000";
        msg.IsOpenSpeedUp = true;
        for (int i = 0; i < kFireworks; ++i) {
            FireworkMsg f;
            f.FireworkName = "Firework" + std::to_string(i);
            f.IsGet = i < kFireworks / 2;
            f.IsUnLock = i < kFireworks / 3;
            f.FireworkLv = 1 + i;
            f.FireLvUpCost = std::to_string(100 * (i + 1));
            f.FireUnLockCost = std::to_string(500 * (i + 1));
            msg.AllFireworks.push_back(f);
            InformFire info;
            info.FireName = f.FireworkName;
            info.EarningsSingle = "12345";
            msg.FireList.push_back(info);
        }
        panel = UIManager::Instance()->ShowWindow<Panel_Game>(
            std::make_shared<UIWindowContextData>("", std::any(msg)));
        for (int i = 0; i < 120; ++i) {
            runtime->Step(1.0 / 60.0);
        }
    }
    std::unique_ptr<engine::Runtime> runtime;
    Panel_Game* panel = nullptr;
};

void Report(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_MoneyChange(benchmark::State& state) {
    OpenPanel open;
    const All rich{"987654321"};
    const All poor{"5"};
    bool flip = false;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        DataResponse::onAllValueChange.Raise(flip ? rich : poor);
        flip = !flip;
    }
    Report(state, before);
}
BENCHMARK(BM_MoneyChange);

void BM_SameMoney(benchmark::State& state) {
    OpenPanel open;
    const All money{"987654321"};
    DataResponse::onAllValueChange.Raise(money);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        DataResponse::onAllValueChange.Raise(money);
    }
    Report(state, before);
}
BENCHMARK(BM_SameMoney);

void BM_Frame(benchmark::State& state) {
    OpenPanel open;
    DataResponse::onSpeedState.Raise(SpeedStateMsg{0, 2, true});
    float remain = 120.0f;
    long long money = 100000;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        money += 997;
        remain = remain > 1.0f ? remain - 1.0f / 60.0f : 120.0f;
        DataResponse::onSpeed.Raise(SpeedMsg{0, 2, remain, false});
        DataResponse::onAllValueChange.Raise(All{std::to_string(money)});
        open.runtime->Step(1.0 / 60.0);
    }
    Report(state, before);
}
BENCHMARK(BM_Frame);

}  // namespace

BENCHMARK_MAIN();
