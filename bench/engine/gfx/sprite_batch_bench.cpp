// The cost of drawing 10,000 sprites headless (EGL surfaceless on Mesa llvmpipe, 1080 x 1920 screen):
//   BuildAndSubmit  filling the draw list and Render (sort, vertex generation, upload, draw calls),
//                   without waiting for the rasteriser: the CPU side of a frame.
//   DrawAndFinish   the same plus glFinish: what a headless frame costs end to end.
//   Textures:N      the sprites spread over N textures;
//   Grouped:1       with the sorting order following the texture, so there are N batches;
//   Grouped:0       with textures alternating in draw order, the worst case of one draw call per sprite.

#include "engine/gfx/camera_view.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/shader_library.h"
#include "engine/gfx/texture.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSprites = 10000;

struct Scene {
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::ShaderLibrary> shaders;
    std::unique_ptr<engine::Material> material;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    std::vector<glm::mat4> worlds;
    engine::CameraView camera;
    engine::DrawList list;
};

Scene* SharedScene() {
    static std::unique_ptr<Scene> scene = [] {
        auto s = std::make_unique<Scene>();
        s->graphics = engine::Graphics::CreateHeadless(1080, 1920);
        if (!s->graphics) {
            return std::unique_ptr<Scene>();
        }
        s->shaders = std::make_unique<engine::ShaderLibrary>(*s->graphics, FW_SOURCE_DIR "/assets/Shaders");
        s->material = std::make_unique<engine::Material>(s->shaders->Find("Sprites/Default"));
        for (int i = 0; i < 8; ++i) {
            s->textures.push_back(engine::Texture2D::Create(
                *s->graphics, engine::Image(32, 32, {255, static_cast<std::uint8_t>(i * 30), 128, 200})));
        }
        // Sprites of 32 x 32 pixels scattered over the 1080 x 1920 design screen, slightly rotated.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-540.0f, 540.0f);
        std::uniform_real_distribution<float> y(-960.0f, 960.0f);
        std::uniform_real_distribution<float> angle(-0.5f, 0.5f);
        for (int i = 0; i < kSprites; ++i) {
            glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(x(random), y(random), 0.0f));
            world = glm::rotate(world, angle(random), glm::vec3(0, 0, 1));
            s->worlds.push_back(glm::scale(world, glm::vec3(32.0f, 32.0f, 1.0f)));
        }
        s->camera.projection = engine::OrthographicProjection(960.0f, 1080.0f / 1920.0f, 0.3f, 1000.0f);
        s->camera.view =
            engine::ViewFromCameraTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10)));
        s->camera.clearColor = {0.05f, 0.05f, 0.15f, 1.0f};
        return s;
    }();
    return scene.get();
}

void FillList(Scene& scene, int textureCount, bool grouped) {
    scene.list.Clear();
    for (int i = 0; i < kSprites; ++i) {
        engine::QuadDraw quad;
        quad.world = scene.worlds[static_cast<std::size_t>(i)];
        quad.color = {1.0f, 1.0f, 1.0f, 0.9f};
        quad.settings.material = scene.material.get();
        quad.settings.texture = scene.textures[static_cast<std::size_t>(i % textureCount)].get();
        quad.settings.sortingOrder = grouped ? i % textureCount : 0;
        scene.list.Add(quad);
    }
}

void Run(benchmark::State& state, bool finish) {
    Scene* scene = SharedScene();
    if (scene == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int textureCount = static_cast<int>(state.range(0));
    const bool grouped = state.range(1) != 0;
    for (auto _ : state) {
        scene->graphics->ResetStats();
        FillList(*scene, textureCount, grouped);
        scene->graphics->Render(scene->list, scene->camera);
        if (finish) {
            scene->graphics->Finish();
        }
        scene->graphics->EndFrame();
    }
    // Stop the rasteriser's backlog from leaking into the next benchmark.
    scene->graphics->Finish();
    state.counters["drawCalls"] = scene->graphics->Stats().drawCalls;
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BuildAndSubmit(benchmark::State& state) {
    Run(state, false);
}
void DrawAndFinish(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BuildAndSubmit)
    ->ArgNames({"Textures", "Grouped"})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAndFinish)
    ->ArgNames({"Textures", "Grouped"})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
