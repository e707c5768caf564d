// One frame of particles at the heaviest load the game reaches: 20,000 live particles simulated and
// turned into batched meshes for a camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera_view.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/shader_library.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;
constexpr int kSystems = 20;
constexpr float kLifetime = 2.0f;
constexpr float kRate = 500.0f;  // per system: 500 per second for 2 s keeps 1,000 alive

// Twenty looping firework-like systems that together hold about 20,000 particles: spheres of sparks
// under gravity with drag, fading and shrinking; `trailShare` of them leave trails.
struct Load {
    engine::Runtime runtime;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(nullptr);
    engine::DrawList list;

    // Without `drawWith` the material has no shader, which is enough for building meshes that are
    // not rendered. The headless benchmark passes a real one.
    explicit Load(float trailShare, engine::ParticleRenderMode mode = engine::ParticleRenderMode::Billboard,
                  std::shared_ptr<engine::Material> drawWith = nullptr) {
        if (drawWith != nullptr) {
            material = std::move(drawWith);
        }
        // A fixed seed, set before any system is made, so that runs start from the same random
        // sequence.
        engine::Random::Seed(1);
        for (int i = 0; i < kSystems; ++i) {
            engine::GameObject* go = runtime.scene().CreateGameObject("burst");
            // Lays the systems out in 5 columns and 4 rows: system 7 stands at x = 2 * 2 = 4, y =
            // 1 * 3 = 3.
            go->transform()->SetPosition(
                {static_cast<float>(i % 5) * 2.0f, static_cast<float>(i / 5) * 3.0f, 0.0f});
            auto* ps = go->AddComponent<engine::ParticleSystem>();
            engine::MainModule& main = ps->main();
            // Even if every particle lived the longest time, 2.2 s, 500 per second would make
            // 1,100, so the cap does not cut the load short.
            main.maxParticles = 1100;
            main.duration = 2.0f;
            main.loop = true;
            // Lifetimes spread from 1.8 to 2.2 s around the 2 s average, so the expected count
            // stays at 1,000 per system.
            main.startLifetime = engine::MinMaxCurve(kLifetime * 0.9f, kLifetime * 1.1f);
            main.startSpeed = engine::MinMaxCurve(2.0f, 5.0f);
            main.startSize = engine::MinMaxCurve(0.05f, 0.15f);
            main.startColor =
                engine::MinMaxGradient(engine::Color(1, 0.6f, 0.2f, 1), engine::Color(1, 1, 0.6f, 1));
            main.gravityModifier = 0.2f;
            main.simulationSpace = engine::SimulationSpace::World;
            ps->emission().rateOverTime = kRate;
            ps->shape().shapeType = engine::ShapeType::Sphere;
            ps->shape().radius = 0.2f;
            ps->colorOverLifetime().enabled = true;
            ps->colorOverLifetime().color = engine::Gradient(
                {{{1, 1, 1, 1}, 0.0f}, {{1, 0.4f, 0.1f, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
            ps->sizeOverLifetime().enabled = true;
            ps->sizeOverLifetime().size =
                engine::MinMaxCurve(1.0f, engine::ParticleCurve::Linear(1.0f, 0.3f));
            ps->limitVelocityOverLifetime().enabled = true;
            // Far above the start speeds of 2 to 5, so the limit itself hardly matters and the
            // module is here for its drag.
            ps->limitVelocityOverLifetime().limit = 100.0f;
            ps->limitVelocityOverLifetime().drag = 0.8f;
            // A share of 0 turns the trail module off altogether instead of running it with no
            // trails.
            ps->trails().enabled = trailShare > 0.0f;
            ps->trails().ratio = trailShare;
            ps->trails().lifetime = 0.4f;
            ps->trails().widthOverTrail =
                engine::MinMaxCurve(1.0f, engine::ParticleCurve::Linear(1.0f, 0.0f));
            ps->renderer().renderMode = mode;
            // The systems and their trails share one material, so differing materials do not split
            // the batches.
            ps->renderer().material = material;
            ps->renderer().trailMaterial = material;
            ps->Play();
        }
        // Three seconds to reach the steady state, and the meshes to reach their full size.
        for (int f = 0; f < 135; ++f) {
            runtime.Step(kFrame);
            Draw();
        }
    }

    engine::ParticleWorld& World() { return runtime.Service<engine::ParticleWorld>(); }
    void Draw() {
        // The list is reused from frame to frame and must be emptied first, or the draws of
        // earlier frames would pile up in it.
        list.Clear();
        World().AppendDraws(list, glm::mat4(1.0f));
    }
};

// Takes the allocation count that the caller read after building the load, so the warm-up is left
// out of the average. The particle count is the one at the end of the run and shows whether the
// load held its size.
void Report(benchmark::State& state, Load& load, std::uint64_t allocationsBefore) {
    state.counters["particles"] = static_cast<double>(load.World().particleCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(enginebench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

// Simulation and batching of one frame.
void BM_Particles20000SimulateAndBatch(benchmark::State& state) {
    Load load(0.0f);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        // Calls the particle world directly instead of Runtime::Step, so the other phases of a
        // frame are not in the time.
        load.World().Simulate(kFrame, kFrame);
        load.Draw();
        benchmark::DoNotOptimize(load.list.Size());
    }
    Report(state, load, before);
}
BENCHMARK(BM_Particles20000SimulateAndBatch)->Unit(benchmark::kMicrosecond);

void BM_Particles20000SimulateOnly(benchmark::State& state) {
    Load load(0.0f);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        load.World().Simulate(kFrame, kFrame);
    }
    Report(state, load, before);
}
BENCHMARK(BM_Particles20000SimulateOnly)->Unit(benchmark::kMicrosecond);

void BM_Particles20000BatchOnly(benchmark::State& state) {
    Load load(0.0f);
    const std::uint64_t before = enginebench::AllocationCount();
    // Nothing is simulated between passes, so the same particles are batched again each time.
    for (auto _ : state) {
        load.Draw();
        benchmark::DoNotOptimize(load.list.Size());
    }
    Report(state, load, before);
}
BENCHMARK(BM_Particles20000BatchOnly)->Unit(benchmark::kMicrosecond);

// The same with spark streaks and a fifth of the particles leaving trails.
void BM_Particles20000StretchedWithTrails(benchmark::State& state) {
    // The share of 0.2 goes into the trail ratio and also switches the trail module on.
    Load load(0.2f, engine::ParticleRenderMode::StretchedBillboard);
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        load.World().Simulate(kFrame, kFrame);
        load.Draw();
        benchmark::DoNotOptimize(load.list.Size());
    }
    Report(state, load, before);
}
BENCHMARK(BM_Particles20000StretchedWithTrails)->Unit(benchmark::kMicrosecond);

// The same load drawn by the GL layer headless (EGL surfaceless, llvmpipe) on a 1080 x 1920 screen:
// simulation, batching and Graphics::Render (vertex streaming and draw calls), without waiting for the
// rasteriser.
void BM_Particles20000SimulateBatchAndRenderHeadless(benchmark::State& state) {
    auto graphics = engine::Graphics::CreateHeadless(1080, 1920);
    if (!graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    // Locals are destroyed in reverse order, so the load and the material go before the shader
    // library, and the library before the graphics they depend on.
    engine::ShaderLibrary shaders(*graphics, FW_SOURCE_DIR "/assets/Shaders");
    auto material = std::make_shared<engine::Material>(shaders.Find("Particles/ColorMultiplierAdditive"));
    Load load(0.0f, engine::ParticleRenderMode::Billboard, material);
    engine::CameraView camera;
    // A half height of 9.6 shows 19.2 units by 10.8 at this aspect. With the camera at (4, 4) that
    // covers x from -1.4 to 9.4 and y from -5.6 to 13.6, so the emitters, at x 0 to 8 and y 0 to
    // 9, are all in view.
    camera.projection = engine::OrthographicProjection(9.6f, 1080.0f / 1920.0f, 0.3f, 100.0f);
    camera.view =
        engine::ViewFromCameraTransform(glm::mat4{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, 4, -10, 1}});
    for (auto _ : state) {
        load.World().Simulate(kFrame, kFrame);
        // Fills the list by hand because Load::Draw batches for an identity view, while here the
        // meshes must suit the camera they are rendered with.
        load.list.Clear();
        load.World().AppendDraws(load.list, camera.view);
        graphics->Render(load.list, camera);
        graphics->EndFrame();
    }
    // Waits for the rasteriser after the timed loop, so its backlog is not part of the measured
    // time.
    graphics->Finish();
    state.counters["particles"] = static_cast<double>(load.World().particleCount());
    // The loop does not reset the statistics, so the total is divided by the number of frames.
    state.counters["draw_calls"] =
        static_cast<double>(graphics->Stats().drawCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Particles20000SimulateBatchAndRenderHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
