// Circle-overlap queries of explosions against a full wave of cloud colliders.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace {

// Times circle queries against a scene with repeatable content. Each benchmark builds its own
// scene, whose constructor places the colliders, draws the query centres and runs one engine step
// before timing starts. The first benchmark queries colliders that stay still; the second moves
// each one, queries, then steps the engine. Both reuse one result buffer and report the growth of
// the allocation count per iteration.
constexpr int kColliders = 50;
constexpr int kQueries = 1000;

// Fifty colliders over a portrait sky 10.8 x 19.2 units: cloud-like polygons, boxes and discs.
struct Sky {
    engine::Runtime runtime;
    std::vector<engine::GameObject*> objects;
    std::vector<glm::vec2> centres;
    // One slot per collider, so a circle touching all of them still fits. The size is a literal
    // and has to grow with kColliders.
    std::array<engine::Collider2D*, 50> buffer{};

    Sky() {
        // The fixed seed repeats the same layout and centres, so hits_per_query stays comparable
        // between runs.
        engine::RandomGenerator random(3);
        // Ten points, counter-clockwise. The outline bends inwards at (1.0, 0.5) and (-0.8, 0.6),
        // so the polygon is not convex.
        const std::vector<glm::vec2> cloud{{-2.0f, -0.6f}, {-1.0f, -1.0f}, {0.5f, -0.9f}, {2.0f, -0.5f},
                                           {2.2f, 0.3f},   {1.0f, 0.5f},   {0.2f, 1.0f},  {-0.8f, 0.6f},
                                           {-1.6f, 0.9f},  {-2.3f, 0.2f}};
        for (int i = 0; i < kColliders; ++i) {
            engine::GameObject* go = runtime.scene().CreateGameObject("cloud");
            go->transform()->SetPosition({random.Range(-5.4f, 5.4f), random.Range(-9.6f, 9.6f), 0.0f});
            // Of the 50 colliders, 17 become polygons (i = 0, 3, ... 48), 17 boxes and 16 discs.
            switch (i % 3) {
                case 0:
                    go->AddComponent<engine::PolygonCollider2D>(cloud);
                    break;
                case 1:
                    go->AddComponent<engine::BoxCollider2D>(glm::vec2(3.0f, 1.5f));
                    break;
                default:
                    go->AddComponent<engine::CircleCollider2D>(1.2f);
                    break;
            }
            objects.push_back(go);
        }
        for (int q = 0; q < kQueries; ++q) {
            centres.emplace_back(random.Range(-5.4f, 5.4f), random.Range(-9.6f, 9.6f));
        }
        runtime.Step(1.0 / 45.0);
    }
};

void BM_Overlap1000QueriesAgainst50Colliders(benchmark::State& state) {
    Sky sky;
    long hits = 0;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        for (const glm::vec2& c : sky.centres) {
            hits += engine::Physics2D::OverlapCircle(c, 1.5f, sky.buffer);
        }
    }
    state.counters["hits_per_query"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * kQueries);
    // One iteration is already 1,000 queries, so dividing by the iterations alone gives the figure
    // per 1,000.
    state.counters["allocs_per_1000"] = static_cast<double>(enginebench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_Overlap1000QueriesAgainst50Colliders)->Unit(benchmark::kMicrosecond);

// A frame of gliding clouds: every collider moved, then a handful of explosions.
void BM_Overlap50MovedCollidersThen20Queries(benchmark::State& state) {
    Sky sky;
    float shift = 0.0f;
    const std::uint64_t before = enginebench::AllocationCount();
    for (auto _ : state) {
        // shift climbs by 0.01 a frame and restarts at 0 once past 1. Clouds go right while it is
        // at most 0.5 and left above that, about fifty frames each way, so they swing by roughly
        // half a unit instead of drifting away from the query centres.
        shift = shift > 1.0f ? 0.0f : shift + 0.01f;
        for (engine::GameObject* go : sky.objects) {
            glm::vec3 p = go->transform()->position();
            p.x += shift > 0.5f ? -0.01f : 0.01f;
            go->transform()->SetPosition(p);
        }
        for (int q = 0; q < 20; ++q) {
            benchmark::DoNotOptimize(
                engine::Physics2D::OverlapCircle(sky.centres[static_cast<std::size_t>(q)], 1.5f, sky.buffer));
        }
        sky.runtime.Step(1.0 / 45.0);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(enginebench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_Overlap50MovedCollidersThen20Queries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
