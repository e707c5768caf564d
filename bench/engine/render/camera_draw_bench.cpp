// The cost of one camera draw of 1,000 sprite renderers through engine::Rendering, headless (EGL
// surfaceless on Mesa llvmpipe): collecting the renderers and their hooks, the draw list and the GL
// submission. "allocs/draw" counts heap allocations per camera draw once the scratch lists have
// grown; a steady frame should make none in the render module.

#include "bench/common/allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_library.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRenderers = 1000;

void BM_CameraDraw(benchmark::State& state) {
    auto graphics = engine::Graphics::CreateHeadless(1080, 1920);
    if (!graphics) {
        state.SkipWithError("no headless GL device");
        return;
    }
    engine::ShaderLibrary shaders(*graphics, FW_SOURCE_DIR "/assets/Shaders");
    {
        engine::Runtime runtime;
        engine::Rendering& rendering = engine::Rendering::Of(runtime);
        rendering.Attach(graphics.get(), &shaders);
        auto sprite = engine::MakeSprite(graphics.get(), engine::Image(16, 16, {255, 255, 255, 255}),
                                         {.pixelsPerUnit = 1.0f});
        engine::GameObject* cameraObject = engine::GameObject::Create("camera");
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(960.0f);
        for (int i = 0; i < kRenderers; ++i) {
            engine::GameObject* object = engine::GameObject::Create("sprite");
            object->transform()->SetPosition({static_cast<float>(i % 40) * 25.0f - 500.0f,
                                              static_cast<float>(i / 40) * 70.0f - 900.0f, 0.0f});
            object->AddComponent<engine::SpriteRenderer>(sprite);
        }
        for (int i = 0; i < 3; ++i) {
            rendering.RenderCamera(*camera);  // let the scratch lists and the draw list grow
        }
        const std::uint64_t before = enginebench::AllocationCount();
        for (auto _ : state) {
            rendering.RenderCamera(*camera);
        }
        state.counters["allocs/draw"] =
            benchmark::Counter(static_cast<double>(enginebench::AllocationCount() - before) /
                               static_cast<double>(state.iterations()));
        rendering.Detach();
    }
}
BENCHMARK(BM_CameraDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
