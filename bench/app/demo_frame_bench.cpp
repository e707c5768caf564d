// One frame of the demo scene at the 1080 x 1920 design size, headless (EGL surfaceless on Mesa
// llvmpipe): the night sky, six destroyable clouds, the sea with its mirrored draw of the scene every
// frame (1024 x 1024 reflection) and bloom on the camera. Each iteration is one Runtime::Step (update,
// draw, present) followed by glFinish, so it is what a frame costs end to end on this machine's CPU.
//   DemoFrame/0   the scene as built
//   DemoFrame/1   the same with the bloom switched off, to show its share

#include "app/demo_scene.h"

#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_library.h"
#include "engine/render/camera.h"
#include "engine/render/render_hooks.h"
#include "engine/render/rendering.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void DemoFrame(benchmark::State& state) {
    auto graphics = engine::Graphics::CreateHeadless(1080, 1920);
    if (!graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    engine::ShaderLibrary shaders(*graphics, FW_SOURCE_DIR "/assets/Shaders");
    {
        engine::Runtime runtime;
        engine::Rendering::Of(runtime).Attach(graphics.get(), &shaders);
        BuildDemoScene(runtime, FW_SOURCE_DIR "/assets");
        if (state.range(0) == 1) {
            engine::GameObject* camera = engine::Camera::main()->gameObject();
            for (std::size_t i = 0; i < camera->componentCount(); ++i) {
                if (auto* effect = dynamic_cast<engine::ImageEffect*>(camera->GetComponentAt(i))) {
                    dynamic_cast<engine::Component*>(effect)->SetEnabled(false);
                }
            }
        }
        // Past the first frames, where shaders compile and the bursts start.
        for (int i = 0; i < 3; ++i) {
            runtime.Step(1.0 / 60.0);
        }
        graphics->Finish();
        for (auto _ : state) {
            runtime.Step(1.0 / 60.0);
            graphics->Finish();
        }
        runtime.Shutdown();
    }
}
BENCHMARK(DemoFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
