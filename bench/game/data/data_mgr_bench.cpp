// The data manager's start-up and save costs.
//
//     build/default/bench/game/data/data_mgr_bench
//
// - BM_LoadGameData: from InitGameData to the game data being ready, through the whole loading path:
//   the six committed tables read from the assets folder, parsed on their six threads, one completion
//   token taken per frame (frames stepped back to back), then the new player's record built and saved.
//   Target: under 20 ms.
// - BM_Save: what DataMgr::Save costs the main thread for a late-game record (every firework owned at a
//   high level, money of 70 digits): the JSON text, the key-value copy with its flush, the queueing for
//   the save thread. Target: under 200 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/bench_data_folder.h"
#include "engine/core/runtime.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"
#include "framework/log/debuger.h"
#include "framework/settings/settings_store.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/data_mgr.h"

namespace {

// The data folder with the settings store opened in it, as the game has them.
class TempFolder {
public:
    TempFolder() { SettingsStore::Replace(engine::KeyValueStore::OpenInDataFolder()); }
    ~TempFolder() { SettingsStore::Replace(nullptr); }

private:
    bench::DataFolder mFolder;  // first: made before the store opens in it, removed after it closes
};
// Steps frames back to back until the data is ready.
void LoadUntilReady(engine::Runtime& runtime, DataMgr& data) {
    data.InitGameData(SystemLanguage::English);
    while (!data.IsGameDataReady()) {
        runtime.Step(1.0 / 45.0);
    }
}

void BM_LoadGameData(benchmark::State& state) {
    Debuger::SetDebugLevel(DebugLevel::ERROR);
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<TempFolder>();
        auto runtime = std::make_unique<engine::Runtime>();
        DataMgr* data = DataMgr::Instance();
        state.ResumeTiming();
        LoadUntilReady(*runtime, *data);
        state.PauseTiming();
        runtime.reset();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save(benchmark::State& state) {
    Debuger::SetDebugLevel(DebugLevel::ERROR);
    TempFolder folder;
    engine::Runtime runtime;
    DataMgr* data = DataMgr::Instance();
    LoadUntilReady(runtime, *data);
    Archive& archive = *data->GetArchive();
    const std::vector<FireworksInfo>& table = data->GetFireworks();
    archive.Fireworks.resize(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        archive.Fireworks[i].FireNumber = static_cast<int>(i) + 1;
        archive.Fireworks[i].FireworkLv = table[i].GetFireMaxLv() - 3;
        archive.Fireworks[i].IsUnLock = true;
    }
    archive.InitFireworks();
    archive.AllGold = archive.AllPersistenceGold = std::string(70, '7');
    archive.PlayerExp = std::string(60, '3');
    archive.PlayerLv = 30;
    archive.PlayerPostCards = archive.PlayerLetters = 0x7FFFFFFE;
    state.SetLabel(std::to_string(ArchiveJson::Write(archive).size()) + " bytes");
    for (auto _ : state) {
        data->Save();
    }
}
// Every save queues one record for the file and the thread writes one per 100 ms, so the run is kept
// to a number of saves whose queue stays small.
BENCHMARK(BM_Save)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
