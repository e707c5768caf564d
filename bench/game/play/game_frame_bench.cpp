// One frame of the whole game at the heaviest load the tables allow: the game's scene and boot as the
// app runs them, a returning player at the top role level with every firework kind bought to its top
// level, a speed boost of 3, a full wave of six of the thickest, largest clouds (kept full), and the sky
// held at about 20,000 live particles by extra launches. The game's own steps run: data manager,
// shooters, launchers, bursts, blasts on the clouds' cell grids, auto-aim, the auto clear, particles.
//   BM_GameFrameAtTopLoad        no device: the frame plus batching the main camera's draws (sprites,
//                                clouds, particles), the CPU time a frame costs the game on one core
//   BM_GameFrameDrawnAtTopLoad   the same frame drawn at 1080 x 1920 on the headless GL device (Mesa
//                                llvmpipe, which rasterises on the CPU: not a phone's GPU)
// Both report the process's resident memory at that load (rss_mb) and the heap the program holds
// (heap_mb). The drawn one also reports the resident memory once the C library has handed back the free
// pages of its heap (rss_trimmed_mb): llvmpipe allocates and frees its rasteriser's memory every frame,
// and the C library keeps those freed pages resident, so rss_mb there is mostly freed memory.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/allocation_counter.h"
#include "bench/game/fireworks/extra_launches.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader_library.h"
#include "engine/particles/particle_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/resources/asset_location.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "framework/settings/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/clouds/cloud_spawner.h"
#include "game/clouds/cloud_sprite.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/shooter_base.h"
#include "game/fireworks/shooter_manager.h"
#include "game/fireworks/sound_helper.h"
#include "game/flow/data_response.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_helper.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_logic_listener.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;
constexpr int kTargetParticles = 20000;
constexpr int kTopFireworkLevel = 160;
constexpr int kTopRoleLevel = 50;
constexpr int kKinds = 23;
constexpr std::size_t kFullWave = 6;
// The last role level's wave: thickest and largest clouds.
constexpr int kThickness = 10;
constexpr float kScale = 1.4f;

// The process's resident set, in MB (Linux).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

std::string TopSave() {
    std::ostringstream save;
    save << R"({"GameVersionCode":"alpha","Fireworks":[)";
    for (int i = 1; i <= kKinds; ++i) {
        save << (i > 1 ? "," : "") << R"({"FireNumber":)" << i << R"(,"FireworkLv":)" << kTopFireworkLevel
             << R"(,"IsUnLock":true})";
    }
    save << R"(],"AllGold":"1000000000000000000000000000000","AllPersistenceGold":"1","LeaveTime":0,)"
         << R"("OnLineAllTime":0,"OffLineAllTime":0,"OffLineEarningsTimesReal":2,"MailEarningsTimesReal":0,)"
         << R"("MailTriggerStepReal":90,"PushMsg":true,"PlayerLv":)" << kTopRoleLevel
         << R"(,"PlayerExp":"0","IsRate":true,"PlayerPostCards":0,"PlayerLetters":0,"PlayerPostCardsNew":0,)"
         << R"("PlayerLettersNew":0})";
    return save.str();
}

// A data folder of its own holding the top save, for as long as the game runs.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-bench-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
        engine::SetDataFolder(mPath);
        SettingsStore::Replace(engine::KeyValueStore::OpenInDataFolder());
        const std::filesystem::path file = mPath / DataMgr::ArchivePath();
        std::filesystem::create_directories(file.parent_path());
        std::string bytes = TopSave();
        for (char& c : bytes) {
            c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x5A);  // as the save file holds it
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    ~SaveFolder() {
        SettingsStore::Replace(nullptr);
        engine::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

private:
    std::filesystem::path mPath;
};

struct Game {
    SaveFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
    bool started = false;
    engine::Subscription onStart;

    explicit Game(engine::Graphics* graphics, engine::ShaderLibrary* shaders) {
        engine::Random::Seed(3);
        SoundHelper::SetPlayer([](std::string_view, float) {});
        runtime = std::make_unique<engine::Runtime>();
        engine::Rendering::Of(*runtime).Attach(graphics, shaders);
        onStart = DataResponse::onStartGame.Subscribe([this] { started = true; });
        LoadGameScene(*runtime);
        GameLogicListener::InstallHooks();
        GameBootOptions boot;
        boot.assets = engine::CurrentAssetLocation().folder;
        boot.simulatedNative = false;
        boot.lockstepLoading = true;
        BuildGameScene(*runtime, boot);
        for (int frame = 0; frame < 45 * 10 && !started; ++frame) {
            runtime->Step(kFrame);
        }
        if (!started) {
            return;
        }
        DataResponse::onSpeedState.Raise(SpeedStateMsg{2, 3, true});
        // Up to the target load: the shooters' own launches plus extra ones.
        for (int frame = 0; frame < 45 * 6 || Particles() < kTargetParticles; ++frame) {
            TopUp();
            runtime->Step(kFrame);
            if (frame > 45 * 60) {
                break;
            }
        }
    }

    ~Game() {
        if (runtime) {
            runtime->Shutdown();
        }
        // The next run starts as a new process would.
        DataMgr::Hooks() = {};
        GameHelper::Hooks() = {};
        CloudSpawner::Hooks() = {};
        EnterGameFlag::Set(false);
        GameFlags::SetNewer(false);
        GameFlags::SetLockAD(false);
        GameFlowState::Reset();
    }

    int Particles() { return runtime->Service<engine::ParticleWorld>().particleCount(); }

    // A full wave of clouds at all times (a burnt cloud is replaced at once, while it still fades, so
    // the pools hold more copies than a game with its letters between waves), and extra launches of
    // random kinds while the sky holds fewer particles than the target.
    void TopUp() {
        if (CloudSprite::AllClouds().size() < kFullWave) {
            CloudMsg wave;
            for (std::size_t i = CloudSprite::AllClouds().size(); i < kFullWave; ++i) {
                wave.Clouds.push_back(Cloud{static_cast<int>(i) + 1, kScale, kThickness});
            }
            DataResponse::onTriggerCloudShow.Raise(wave);
        }
        ShooterManager* manager = ShooterManager::InstanceNotAutoCreate();
        if (manager == nullptr || manager->shooters().empty() || Particles() >= kTargetParticles) {
            return;
        }
        benchgame::LaunchRandomKinds(*manager, 3);
    }
};

void Report(benchmark::State& state, double particleSum, double cloudSum, std::uint64_t allocationsBefore) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["particles"] = particleSum / iterations;
    state.counters["clouds"] = cloudSum / iterations;
    const ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    state.counters["shooters"] = static_cast<double>(shooters != nullptr ? shooters->shooters().size() : 0);
    state.counters["rss_mb"] = ResidentMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_mb"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(enginebench::AllocationCount() - allocationsBefore) / iterations;
}

void BM_GameFrameAtTopLoad(benchmark::State& state) {
    Game game(nullptr, nullptr);
    if (!game.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::DrawList list;
    engine::Rendering& rendering = engine::Rendering::Of(*game.runtime);
    auto& particles = game.runtime->Service<engine::ParticleWorld>();
    double particleSum = 0.0;
    double cloudSum = 0.0;
    const auto allocationsBefore = enginebench::AllocationCount();
    for (auto _ : state) {
        game.runtime->Step(kFrame);
        list.Clear();
        if (const engine::Camera* camera = engine::Camera::main()) {
            for (engine::Renderer* renderer : rendering.renderers()) {
                renderer->AppendDraws(list, *camera);
            }
            particles.AppendDraws(list, *camera);
        }
        benchmark::DoNotOptimize(list.Size());
        state.PauseTiming();
        particleSum += particles.particleCount();
        cloudSum += static_cast<double>(CloudSprite::AllClouds().size());
        game.TopUp();
        state.ResumeTiming();
    }
    Report(state, particleSum, cloudSum, allocationsBefore);
}
BENCHMARK(BM_GameFrameAtTopLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_GameFrameDrawnAtTopLoad(benchmark::State& state) {
    auto graphics = engine::Graphics::CreateHeadless(1080, 1920);
    if (!graphics) {
        state.SkipWithError("no headless GL");
        return;
    }
    engine::ShaderLibrary shaders(*graphics, FW_SOURCE_DIR "/assets/Shaders");
    Game game(graphics.get(), &shaders);
    if (!game.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    auto& particles = game.runtime->Service<engine::ParticleWorld>();
    double particleSum = 0.0;
    double cloudSum = 0.0;
    const auto allocationsBefore = enginebench::AllocationCount();
    for (auto _ : state) {
        game.runtime->Step(kFrame);
        graphics->Finish();
        state.PauseTiming();
        particleSum += particles.particleCount();
        cloudSum += static_cast<double>(CloudSprite::AllClouds().size());
        game.TopUp();
        state.ResumeTiming();
    }
    Report(state, particleSum, cloudSum, allocationsBefore);
    malloc_trim(0);
    state.counters["rss_trimmed_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_GameFrameDrawnAtTopLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
