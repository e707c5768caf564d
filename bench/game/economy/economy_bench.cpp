// The full payout path of one automatic explosion.
//
//     build/default/bench/game/economy/economy_bench
//
// The game is booted as the app boots it (committed tables, a returning player's record, the base
// bridge), with 30-digit money and listeners on what the screens listen to (money, experience, the
// floating gain). One iteration raises GameResponse::Firework::onFireworkExplode for an unlocked
// firework: the data manager looks up its earnings, adds them to money, experience and lifetime money
// (BigValue arithmetic on 30-digit texts), counts the change towards the next save and announces
// onAllValueChange, onExpChange and onBoomGain.
// - BM_AutomaticExplosion: every thirtieth change also saves (the record's JSON, the key-value copy
//   with its flush, the queueing for the save thread), as in play.
// - BM_AutomaticExplosionBetweenSaves: the same path with the saves taken out of the timing.
// Target: under 5 us per explosion.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/common/bench_data_folder.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "framework/log/debuger.h"
#include "framework/settings/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/flow/manager/game_start_state.h"

namespace {

class BenchGame {
public:
    BenchGame() {
        SettingsStore::Replace(engine::KeyValueStore::OpenInDataFolder());
        Debuger::SetDebugLevel(DebugLevel::ERROR);
        // Each benchmark boots a new game in this process: the previous one's flags go first (the
        // tables refuse additions once a game has been entered).
        EnterGameFlag::Set(false);
        GameFlags::SetNewer(false);
        DataMgr::Hooks() = {};
        mRuntime = std::make_unique<engine::Runtime>();
        GameBootOptions options;
        options.assets = std::filesystem::path(FW_SOURCE_DIR) / "assets";
        options.simulatedNative = false;
        options.lockstepLoading = true;
        BuildGameScene(*mRuntime, options);
        while (!GameStartState::HasStarted()) {
            mRuntime->Step(1.0 / 45.0);
        }
        GameFlags::SetNewer(false);  // a returning player: a save every thirtieth change of money
        Archive& record = *DataMgr::Instance()->GetArchive();
        record.AllGold = "123456789012345678901234567890";
        record.AllPersistenceGold = "923456789012345678901234567890";
        record.PlayerLv = 30;
        record.PlayerExp = "1";
        record.Fireworks[1].IsUnLock = true;
        record.SetEarningMap(record.Fireworks[1].FireworkName, "98765432109876543210");
        name = record.Fireworks[1].FireworkName;
        mMoney =
            DataResponse::onAllValueChange.Subscribe([this](const All& all) { shown = all.AllValue.size(); });
        mExp = DataResponse::onExpChange.Subscribe([this](const ExpChangeMsg& msg) { rate = msg.ExpRate; });
        mGain = DataResponse::onBoomGain.Subscribe(
            [this](const FireworksBoomMsg& msg) { shown += msg.Gain.size(); });
    }
    ~BenchGame() {
        mMoney.Unsubscribe();
        mExp.Unsubscribe();
        mGain.Unsubscribe();
        mRuntime.reset();
        engine::DisableCrashReporter();
        SettingsStore::Replace(nullptr);
    }

    std::string name;
    std::size_t shown = 0;
    float rate = 0;

private:
    bench::DataFolder mFolder;  // first in, last out: the game's files live there
    std::unique_ptr<engine::Runtime> mRuntime;
    engine::Subscription mMoney;
    engine::Subscription mExp;
    engine::Subscription mGain;
};

void BM_AutomaticExplosion(benchmark::State& state) {
    BenchGame game;
    FireworkExplodeArgs args;
    args.nameID = game.name;
    args.explodedNodeName = "burst_0";
    for (auto _ : state) {
        GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    }
    benchmark::DoNotOptimize(game.shown);
    state.counters["money_digits"] = static_cast<double>(DataMgr::Instance()->GetAllGold().size());
}
BENCHMARK(BM_AutomaticExplosion);

void BM_AutomaticExplosionBetweenSaves(benchmark::State& state) {
    BenchGame game;
    FireworkExplodeArgs args;
    args.nameID = game.name;
    Archive& record = *DataMgr::Instance()->GetArchive();
    for (auto _ : state) {
        if (record.SaveCount() == Archive::kReturningPlayerSaveEvery - 1) {
            state.PauseTiming();
            GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);  // the saving one
            state.ResumeTiming();
            continue;
        }
        GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    }
    benchmark::DoNotOptimize(game.shown);
}
BENCHMARK(BM_AutomaticExplosionBetweenSaves);

}  // namespace

BENCHMARK_MAIN();
