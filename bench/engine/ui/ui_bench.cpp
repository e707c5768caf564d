// The UI's cost per frame for a window of 200 widgets and about 2,000 glyphs of text: layout, canvas
// preparation and batching (the CPU side, no device), a raycast, and with a headless GPU the whole
// frame including the draw. Heap allocations per frame are counted (the UI promises none once the
// layout is stable).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/allocation_counter.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_library.h"
#include "engine/input/input.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

namespace {

// Measures UI frames on one scrolling window whose constructor builds the whole widget tree and
// runs two frames before a benchmark takes over. The frame benchmarks share a runner that applies
// a small change through the window's kept pointers, steps the runtime and adds up the allocations
// of both. The raycast benchmark uses the settled window without stepping it. Without a graphics
// device the window covers the CPU side alone; the last benchmark passes one in to include
// drawing.
constexpr double kFrame = 1.0 / 45.0;
constexpr int kRows = 20;

// Owns the runtime and keeps raw pointers to the few components the benchmarks change. Those
// pointers belong to objects in the runtime's scene, so they must not be used after the window is
// gone.
struct Window {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::Text* score = nullptr;
    engine::Text* growing = nullptr;
    engine::CanvasGroup* fading = nullptr;
    engine::Slider* slider = nullptr;
    engine::RectTransform* content = nullptr;
    int widgets = 0;
    int glyphs = 0;

    // Creates the object with a RectTransform in place of a plain transform, which is what lets
    // the cast below and the one in Rect succeed. A null parent makes a root object.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent, glm::vec2 size) {
        engine::GameObject* go = runtime->scene().CreateGameObjectWith<engine::RectTransform>(
            name, parent != nullptr ? parent->transform() : nullptr);
        dynamic_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
        return go;
    }
    // Gives null for an object whose transform is not a RectTransform, so pass it objects that
    // came from Make.
    engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }
    engine::UIImage* Image(engine::GameObject* parent, glm::vec2 size) {
        ++widgets;
        return Make("image", parent, size)->AddComponent<engine::UIImage>();
    }
    engine::Text* Label(engine::GameObject* parent, const std::string& text, glm::vec2 size) {
        ++widgets;
        auto* label = Make("label", parent, size)->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(28);
        // Counts bytes, spaces included. The labels here are ASCII, so that equals characters;
        // other UTF-8 text would count more than once per character. The 20 rows add up to 2,010.
        glyphs += static_cast<int>(text.size());
        return label;
    }

    explicit Window(engine::Graphics* graphics = nullptr, engine::ShaderLibrary* shaders = nullptr) {
        // Both pointers are null in the benchmarks that run without a device.
        engine::Rendering::Of(*runtime).Attach(graphics, shaders);
        engine::GameObject* root = Make("Canvas", nullptr, {1080, 1920});
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::GraphicRaycaster>();

        engine::GameObject* scroll = Make("scroll", root, {1000, 1800});
        Image(scroll, {1000, 1800});
        engine::GameObject* viewport = Make("viewport", scroll, {1000, 1800});
        Rect(viewport)->Stretch();
        viewport->AddComponent<engine::RectMask2D>();
        engine::GameObject* list = Make("content", viewport, {1000, 10});
        content = Rect(list);
        // Anchored along the top edge of the viewport with a top pivot, so the list hangs down
        // from there. The width delta of 0 set below means as wide as the viewport, and the height
        // of 2000 exceeds the viewport's 1800, which leaves 200 units to scroll.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(8);
        column->SetChildForceExpandHeight(false);
        auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
        scrollRect->SetContent(content);
        scrollRect->SetViewport(Rect(viewport));
        scrollRect->SetHorizontal(false);

        // Each row adds 10 to the widget count: five images counted by Image, three labels, and
        // the button and slider counted by hand. With the background image the window reports 201.
        for (int r = 0; r < kRows; ++r) {
            engine::GameObject* rowObject = Make("row", list, {1000, 80});
            // Twenty rows of 80 with 19 gaps of 8 need 1752 units, which fits the content height
            // of 2000.
            rowObject->AddComponent<engine::LayoutElement>()->SetPreferredHeight(80);
            auto* row = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
            row->SetSpacing(6);
            row->SetChildForceExpandWidth(false);
            // The children keep the widths given to Make: 120 + 160 + 420 + 200 and three gaps of
            // 6 make 918 of the 1000 available.
            row->SetChildControlWidth(false);
            engine::GameObject* card = Make("card", rowObject, {120, 80});
            if (r == 3) {
                fading = card->AddComponent<engine::CanvasGroup>();
            }
            Image(card, {120, 80});
            Image(card, {60, 60});  // icon
            engine::Text* name = Label(card, "Firework " + std::to_string(r) + " level 12", {120, 30});
            (void)name;
            engine::GameObject* buttonObject = Make("btn", rowObject, {160, 70});
            ++widgets;
            buttonObject->AddComponent<engine::UIImage>();
            buttonObject->AddComponent<engine::Button>();
            Label(buttonObject, "Upgrade for 12.5K", {150, 60});
            engine::Text* info = Label(
                rowObject, "Earns 1,234,567 per burst, the next level at 98 costs 12.5K gold", {420, 90});
            info->SetFontSize(24);
            if (r == 0) {
                score = info;
            }
            if (r == 1) {
                growing = info;
            }
            engine::GameObject* sliderObject = Make("slider", rowObject, {200, 30});
            Image(sliderObject, {200, 30});
            engine::GameObject* fill = Image(sliderObject, {0, 0})->gameObject();
            engine::GameObject* handle = Image(sliderObject, {20, 30})->gameObject();
            auto* s = sliderObject->AddComponent<engine::Slider>();
            s->SetFillRect(Rect(fill));
            s->SetHandleRect(Rect(handle));
            s->SetValue(0.4f);
            ++widgets;
            if (r == 2) {
                slider = s;
            }
        }
        // These frames do the first layout and other first-time work here, outside the timing and
        // the allocation counts.
        runtime->Step(kFrame);
        runtime->Step(kFrame);
    }
    // Detaches while the runtime still exists; the member itself is destroyed only after this body
    // has run.
    ~Window() { engine::Rendering::Of(*runtime).Detach(); }
};

// Runs `frame` per iteration and reports allocations per frame.
template <class Frame>
void RunFrames(benchmark::State& state, Window& window, Frame frame) {
    std::uint64_t allocations = 0;
    int index = 0;
    for (auto _ : state) {
        const std::uint64_t before = enginebench::AllocationCount();
        // The callback runs inside the counted span, so anything it allocates shows up in
        // allocs/frame as well. It gets a frame index that starts at 0 and rises by one.
        frame(index++);
        window.runtime->Step(kFrame);
        allocations += enginebench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["widgets"] = window.widgets;
    state.counters["glyphs"] = window.glyphs;
}

void BM_UIFrameStable(benchmark::State& state) {
    Window window;
    RunFrames(state, window, [](int) {});
}
BENCHMARK(BM_UIFrameStable)->Unit(benchmark::kMicrosecond);

// A busy frame: the score label counts, a card fades, a slider moves and the list scrolls a little.
void BM_UIFrameAnimated(benchmark::State& state) {
    Window window;
    std::string text;
    // The finished text, such as "Earns 1009999 per burst", has 23 characters. Reserving once
    // keeps the appends from growing the string during the counted frames.
    text.reserve(64);
    RunFrames(state, window, [&](int i) {
        text = "Earns ";
        text += std::to_string(1000000 + (i % 10) * 1111);  // short strings: no heap
        text += " per burst";
        window.score->SetText(text);
        // Alpha runs from 0.5 up to about 0.98 over 30 frames and then jumps back. The four cycles
        // of 10, 30, 50 and 40 frames line up again after 600.
        window.fading->SetAlpha(0.5f + 0.5f * static_cast<float>(i % 30) / 30.0f);
        window.slider->SetValue(static_cast<float>(i % 50) / 50.0f);
        window.content->SetAnchoredPosition({0, static_cast<float>(i % 40)});
    });
}
BENCHMARK(BM_UIFrameAnimated)->Unit(benchmark::kMicrosecond);

// A frame whose change needs the layout: the column is laid out again.
void BM_UIFrameRelayout(benchmark::State& state) {
    Window window;
    // The width delta alternates between 0 and 1, so the size differs from the frame before. Only
    // frame 0 repeats the size the constructor set.
    RunFrames(state, window, [&](int i) { window.content->SetSizeDelta({static_cast<float>(i % 2), 2000}); });
}
BENCHMARK(BM_UIFrameRelayout)->Unit(benchmark::kMicrosecond);

void BM_UIRaycast(benchmark::State& state) {
    Window window;
    engine::EventSystem& events = engine::UISystem::Of(*window.runtime).eventSystem();
    // Kept outside the loop so its capacity is reused from one raycast to the next.
    std::vector<engine::RaycastResult> results;
    for (auto _ : state) {
        events.RaycastAll({540.0f, 1700.0f}, results);
        benchmark::DoNotOptimize(results.data());
    }
    // Taken from the last raycast. A value of 0 would mean the point missed the window and the
    // timing covers a miss.
    state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

// With a headless GPU (llvmpipe): the whole frame, draw included, on a 270 x 480 screen.
void BM_UIFrameDrawnHeadless(benchmark::State& state) {
    // A quarter of the 1080 x 1920 canvas size on each side. Without a device the benchmark is
    // reported as skipped with an error.
    auto graphics = engine::Graphics::CreateHeadless(270, 480);
    if (!graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    engine::ShaderLibrary shaders(*graphics, FW_SOURCE_DIR "/assets/Shaders");
    {
        // The inner scope destroys the window, and so detaches rendering, before the shaders and
        // the graphics device it was given pointers to.
        Window window(graphics.get(), &shaders);
        RunFrames(state, window, [](int) {});
        // Called once after the loop, so its time is not part of the measured frames.
        graphics->Finish();
        const auto& draws = engine::UISystem::Of(*window.runtime).overlayDraws();
        state.counters["draws"] = static_cast<double>(draws.Size());
    }
}
BENCHMARK(BM_UIFrameDrawnHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
