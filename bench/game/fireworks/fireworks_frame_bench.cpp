// One game frame of fireworks at the heaviest load the tables allow: every kind unlocked at its top
// level (largest bursts and blasts, echoes on), boost 3, and about 20,000 live particles, over a wave
// of clouds the blasts query. Timed: the frame (shooters, launchers, bursts, blasts, particle
// simulation, clean-up) plus batching the particles for one camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "bench/game/fireworks/extra_launches.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw_list.h"
#include "engine/particles/particle_world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/data/firework_effect.h"
#include "game/data/fireworks_info.h"
#include "game/fireworks/cloud_hit_target.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/fireworks_prefab_types.h"
#include "game/fireworks/shooter.h"
#include "game/fireworks/shooter_manager.h"
#include "game/fireworks/sound_helper.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;
constexpr int kTargetParticles = 20000;
constexpr int kTopLevel = 160;

// A cloud that takes every blast (the cell grid is the cloud side's; its cost is not the fireworks').
class BenchCloud : public engine::Component, public ICloudHitTarget {
public:
    CloudHitResult OnFireworkHit(const glm::vec3&, float, float) override { return {true, 40}; }
    float HitCellSize() const override { return 0.08f; }
    bool TryGetAimPosition(glm::vec3& worldPos) const override {
        worldPos = transform()->position();
        return true;
    }
};

struct Load {
    engine::Runtime runtime;
    engine::DrawList list;
    ShooterManager* manager = nullptr;

    Load() {
        engine::Random::Seed(3);
        // Sound is not part of what is measured.
        SoundHelper::SetPlayer([](std::string_view, float) {});
        RegisterFireworksPrefabTypes(engine::ComponentRegistry::Global());
        auto& resources = runtime.Service<engine::Resources>();
        auto prefab = resources.Load<engine::Prefab>("Prefabs/Fireworks/Launchers");
        auto economicText = resources.Load<engine::TextAsset>("Config/economic");
        auto effectText = resources.Load<engine::TextAsset>("Config/fireworkEffect");
        if (!prefab || !economicText || !effectText) {
            return;
        }
        engine::InstantiatePrefabRoots(runtime.scene(), *prefab);
        const FireworksTable economic = ParseEconomicTable(economicText->text).value;
        const FireworkEffect effects = ParseFireworkEffectTable(effectText->text).value;
        GameStartMsg start;
        for (const FireworksInfo& info : economic.GetFireworks()) {
            FireworkMsg msg;
            msg.FireworkName = info.FireName;
            msg.FireTimeStep = info.FireStep();
            msg.FireworkLv = kTopLevel;
            msg.IsUnLock = true;
            start.AllFireworks.push_back(msg);
        }
        manager = ShooterManager::Instance();
        manager->InitShooters(start);
        for (const FireworkMsg& msg : start.AllFireworks) {
            InformFire data;
            data.FireName = msg.FireworkName;
            data.Lv = kTopLevel;
            data.FireList = effects.GetLvFireEffect(kTopLevel, msg.FireworkName)
                                .value_or(std::vector<FireworkEffectDetail>{});
            manager->PushNewData(data);
            manager->StartShoot(msg.FireworkName);
        }
        manager->SetBoostMultiple(3);
        // A wave of six clouds over the bursts' heights.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* cloud = runtime.scene().CreateGameObject("cloud");
            cloud->transform()->SetPosition({-10.0f + 4.0f * static_cast<float>(i), 20.0f, 0.0f});
            cloud->AddComponent<engine::CircleCollider2D>(3.0f);
            CloudHitTargets::Add(cloud->AddComponent<BenchCloud>());
        }
        // Bring the sky up to the target load: the shooters' own launches plus extra ones.
        for (int frame = 0; frame < 45 * 6 || Particles() < kTargetParticles; ++frame) {
            TopUp();
            runtime.Step(kFrame);
            if (frame > 45 * 60) {
                break;
            }
        }
    }

    ~Load() { CloudHitTargets::Clear(); }

    int Particles() { return runtime.Service<engine::ParticleWorld>().particleCount(); }

    // Extra launches of random kinds while the sky holds fewer than the target.
    void TopUp() {
        if (manager == nullptr || Particles() >= kTargetParticles) {
            return;
        }
        benchgame::LaunchRandomKinds(*manager, 3);
    }
};

void BM_FireworksFrameAtTopLoad(benchmark::State& state) {
    Load load;
    if (load.manager == nullptr) {
        state.SkipWithError("the launcher scene or the tables could not be loaded");
        return;
    }
    auto& world = load.runtime.Service<engine::ParticleWorld>();
    double particleSum = 0.0;
    const auto allocationsBefore = enginebench::AllocationCount();
    for (auto _ : state) {
        load.runtime.Step(kFrame);
        load.list.Clear();
        world.AppendDraws(load.list, glm::mat4(1.0f));
        benchmark::DoNotOptimize(load.list.Size());
        state.PauseTiming();
        particleSum += world.particleCount();
        load.TopUp();
        state.ResumeTiming();
    }
    state.counters["particles"] = particleSum / static_cast<double>(state.iterations());
    state.counters["systems"] = static_cast<double>(world.systemCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(enginebench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FireworksFrameAtTopLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
