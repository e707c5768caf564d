// The cost of one hit on a destroyable sprite, against the cloud's size (N x N pixels) and the hit's
// radius (as a fraction of the width), headless (EGL surfaceless on Mesa llvmpipe):
//   GridHit       the CPU side: the walk over the cell grid (8-pixel cells), no device at all
//   KernelFull    one destroy-kernel pass over the whole texture, as a plain ping-pong would draw it
//   KernelRegion  the same hit drawn only over its disc's bounding square (plus the copy that keeps
//                 both buffers in step), which gives identical pixels (see render_processor_test)
//   DestroyPixel  a whole hit as the game makes it: grid walk plus region pass
// The GPU cases run a volley of kVolley hits at spread-out points per iteration and then wait for the
// GPU (glFinish), as a frame would; they are timed on the wall clock (llvmpipe draws on threads of its
// own) and "per_hit" is the wall time of one hit.

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader_library.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "game/clouds/destroyable_sprite.h"

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>

#include <cmath>
#include <memory>

namespace {

// Sizes and radii (in thousandths of the width) every case runs with.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int size : {256, 512, 1024}) {
        for (int radius : {20, 100, 300}) {
            b->Args({size, radius});
        }
    }
}

struct Device {
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::ShaderLibrary> shaders;
};

Device& SharedDevice() {
    static Device device = [] {
        Device d;
        d.graphics = engine::Graphics::CreateHeadless(64, 64);
        if (d.graphics) {
            d.shaders = std::make_unique<engine::ShaderLibrary>(*d.graphics, FW_SOURCE_DIR "/assets/Shaders");
        }
        return d;
    }();
    return device;
}

// A destroyable sprite of an opaque size x size picture at 100 pixels per unit, at the origin.
DestroyableSprite* MakeCloud(engine::Runtime& runtime, engine::Graphics* graphics, int size) {
    (void)runtime;
    auto sprite = engine::MakeSprite(graphics, engine::Image(size, size, {230, 230, 240, 255}),
                                     {.pixelsPerUnit = 100.0f, .readable = true});
    engine::GameObject* object = engine::GameObject::Create("cloud");
    object->AddComponent<engine::SpriteRenderer>(sprite);
    return object->AddComponent<DestroyableSprite>();
}

void GridHit(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const float radius = static_cast<float>(state.range(1)) / 1000.0f * size / 100.0f;
    engine::Runtime runtime;
    GridInfoCache::ClearAll();
    DestroyableSprite* cloud = MakeCloud(runtime, nullptr, size);
    for (auto _ : state) {
        // A damage so small that no cell empties within the run.
        benchmark::DoNotOptimize(cloud->DestroyPixel({0.1f, -0.1f, 0.0f}, radius, 1e-7f));
    }
    state.counters["cells"] = static_cast<double>(cloud->Grid().cells().size());
}
BENCHMARK(GridHit)->Apply(Sizes);

constexpr int kVolley = 16;

// The centre of the i-th hit of a volley, in texture coordinates.
glm::vec2 VolleyPoint(int i) {
    return {0.2f + 0.6f * static_cast<float>(i % 4) / 3.0f, 0.2f + 0.6f * static_cast<float>(i / 4) / 3.0f};
}

void KernelPass(benchmark::State& state, bool region) {
    Device& device = SharedDevice();
    if (!device.graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    const float r = static_cast<float>(state.range(1)) / 1000.0f;
    engine::Material kernel(device.shaders->Find("Hidden/DestroyableKernel"));
    auto source =
        engine::Texture2D::Create(*device.graphics, engine::Image(size, size, {230, 230, 240, 255}));
    RenderProcessor processor;
    processor.Create(*device.graphics, size, size, engine::RenderTextureFormat::RGBA8, 2);
    processor.Render(*source);
    processor.SwapBuffer();
    kernel.SetFloat("_Aspect", 1.0f);
    kernel.SetFloat("_Damage", 1e-4f);
    const float radius = r * size;
    double pixels = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kVolley; ++i) {
            const glm::vec2 uv = VolleyPoint(i);
            kernel.SetVector("_PosParams", {uv.x, uv.y, 0.0f, r});
            kernel.SetTexture("_LastTex", processor.result());
            if (region) {
                const engine::PixelRect disc{static_cast<int>(std::floor(uv.x * size - radius)) - 1,
                                             static_cast<int>(std::floor(uv.y * size - radius)) - 1,
                                             static_cast<int>(2 * radius) + 3,
                                             static_cast<int>(2 * radius) + 3};
                processor.RenderRegion(kernel, 0, disc);
                pixels = disc.ClippedTo(size, size).Area();
            } else {
                processor.Render(kernel, 0);
                pixels = static_cast<double>(size) * size;
            }
            processor.SwapBuffer();
        }
        device.graphics->Finish();
    }
    state.counters["pixels"] = pixels;
    state.counters["per_hit"] = benchmark::Counter(
        kVolley, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void KernelFull(benchmark::State& state) {
    KernelPass(state, false);
}
void KernelRegion(benchmark::State& state) {
    KernelPass(state, true);
}
BENCHMARK(KernelFull)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(KernelRegion)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void DestroyPixel(benchmark::State& state) {
    Device& device = SharedDevice();
    if (!device.graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    const float radius = static_cast<float>(state.range(1)) / 1000.0f * size / 100.0f;
    engine::Runtime runtime;
    engine::Rendering::Of(runtime).Attach(device.graphics.get(), device.shaders.get());
    GridInfoCache::ClearAll();
    DestroyableSprite* cloud = MakeCloud(runtime, device.graphics.get(), size);
    const float extent = static_cast<float>(size) / 100.0f;  // world units across
    for (auto _ : state) {
        for (int i = 0; i < kVolley; ++i) {
            const glm::vec2 uv = VolleyPoint(i);
            benchmark::DoNotOptimize(
                cloud->DestroyPixel({(uv.x - 0.5f) * extent, (uv.y - 0.5f) * extent, 0.0f}, radius, 1e-7f));
        }
        device.graphics->Finish();
    }
    state.counters["per_hit"] = benchmark::Counter(
        kVolley, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyPixel)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
