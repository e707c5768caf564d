// The window manager's per-operation costs on the game's own demo window template
// ("UI/Prefabs/Panel_Demo", about forty objects): hiding and showing again (depth assignment over the
// layer, background kept), the cached top window among a dozen shown ones, and the per-frame
// parameters of thirty fill-amount rings (a full firework row). Allocations are per iteration.

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/rendering.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/uishader/ui_fill_amount.h"
#include "framework/uishader/ui_shader_types.h"
#include "framework/window/ui_manager.h"

namespace {

// Each N is a distinct type, so one class body supplies as many separate windows as a case needs,
// all sharing one prefab path. Show and hide calls pick a window by this type alone.
template <int N>
class BenchWindow : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Demo";

protected:
    void OnInitProperty(UIWindowProperty& property) override {
        property.windowType = UIWindowType::Popup;
        property.bgMaskMode = UIWindowBgMaskMode::Black;
    }
};

// The demo window's ring is a fill-amount widget.
const bool kRegistered = (RegisterUIShaderWidgetTypes(), true);

// The comma fold runs left to right, so windows are shown in index order: with 4 the calls go 0,
// 1, 2, 3 and window 3 is shown last.
template <int... I>
void ShowAll(UIManager& manager, std::integer_sequence<int, I...>) {
    (manager.ShowWindow<BenchWindow<I>>(false), ...);
}

void BM_HideAndShowAgain(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
    UIManager& manager = *UIManager::Instance();
    ShowAll(manager, std::make_integer_sequence<int, 4>{});
    // One frame runs before the counter is read, which keeps first-frame work out of the figures.
    runtime.Step(1.0 / 60.0);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        // Window 0 was shown first, so three later windows stay up while it goes and returns. The
        // pair leaves four windows shown, the state each iteration starts from.
        manager.HideWindow<BenchWindow<0>>(false);
        manager.ShowWindow<BenchWindow<0>>(false);
    }
    // The count covers the whole loop and is averaged, so a value such as 0.5 means one allocation
    // in every two iterations.
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HideAndShowAgain);

void BM_TopWindowAmongTwelve(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
    UIManager& manager = *UIManager::Instance();
    ShowAll(manager, std::make_integer_sequence<int, 12>{});
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        // Nothing is shown or hidden inside the loop, so this times repeated queries on an
        // unchanged set of windows.
        benchmark::DoNotOptimize(manager.GetCurrentTopWindow());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TopWindowAmongTwelve);

void BM_ThirtyRingsBeforeTheUICameraDraws(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
    UIManager& manager = *UIManager::Instance();
    engine::Scene& scene = runtime.scene();
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* ring =
            scene.CreateGameObjectWith<engine::RectTransform>("ring", manager.Root()->transform());
        ring->AddComponent<engine::UIImage>();
        // The cast matters: integer i / 30 would be 0 for every ring. As floats the amounts run
        // from 0 to 29/30, about 0.97, so no two rings share a value.
        ring->AddComponent<UIFillAmount>()->SetAmount(0.0f, static_cast<float>(i) / 30.0f);
    }
    runtime.Step(1.0 / 60.0);
    UICamera& camera = *manager.uiCamera();
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        // Raising the callback directly runs its listeners without stepping a frame, so drawing
        // stays out of the timing. The amounts never change between iterations.
        camera.onPreRenderCallback.Raise();
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThirtyRingsBeforeTheUICameraDraws);

}  // namespace

BENCHMARK_MAIN();
