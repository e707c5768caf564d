// Parsing the six committed configuration tables, one after another and on six threads at once (as the
// game loads them), and the lookups on the per-explosion and level-up paths.
//
//     build/default/bench/game/data/config_tables_bench
//
// Target: all six tables parsed in under 20 ms.

#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/config_tables.h"

namespace {

// The files are read on the first call and kept for the whole run. Initialisation of a local
// static is thread-safe, so parsing threads may share the result. Slots are indexed by enum value,
// which must therefore stay within 0 to kGameDataTypeCount - 1. A file that can't be opened leaves
// its slot empty and raises no error here.
const std::array<std::string, kGameDataTypeCount>& Bytes() {
    static const std::array<std::string, kGameDataTypeCount> bytes = [] {
        std::array<std::string, kGameDataTypeCount> all;
        for (GameDataType type : kAllGameDataTypes) {
            std::ifstream file(std::string(FW_SOURCE_DIR) + "/assets/Config/" +
                                   std::string(GameDataTypeName(type)) + ".json",
                               std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            all[static_cast<size_t>(type)] = text.str();
        }
        return all;
    }();
    return bytes;
}

// The tables live as long as the game, so freeing them is kept out of the timing.
void BM_ParseAllTables(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto tables = std::make_unique<ConfigTables>(SystemLanguage::English);
        for (GameDataType type : kAllGameDataTypes) {
            benchmark::DoNotOptimize(tables->Parse(type, Bytes()[static_cast<size_t>(type)]));
        }
        state.PauseTiming();
        // Freed explicitly while the clock is stopped; left to the end of the loop body, the
        // destructor would run after timing resumes.
        tables.reset();
        state.ResumeTiming();
    }
    for (const std::string& table : Bytes()) {
        bytes += table.size();
    }
    // Expects the total for the run, hence the size of all tables times the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMillisecond);

void BM_ParseAllTablesOnSixThreads(benchmark::State& state) {
    for (auto _ : state) {
        auto tables = std::make_unique<ConfigTables>(SystemLanguage::English);
        std::vector<std::thread> threads;
        for (GameDataType type : kAllGameDataTypes) {
            // The type is captured by value because the loop moves on before a thread may start.
            // The tables are captured by reference, which holds because every thread is joined
            // before they are read or freed. All threads write into one ConfigTables, so this
            // relies on Parse calls for different types being independent.
            threads.emplace_back(
                [&tables, type] { tables->Parse(type, Bytes()[static_cast<size_t>(type)]); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        benchmark::DoNotOptimize(tables->GetFireworks().size());
        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
}
// Wall-clock time is used because the parsing happens on other threads, which the main thread's
// CPU time would not include.
BENCHMARK(BM_ParseAllTablesOnSixThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseOneTable(benchmark::State& state) {
    const auto type = static_cast<GameDataType>(state.range(0));
    state.SetLabel(std::string(GameDataTypeName(type)));
    for (auto _ : state) {
        auto tables = std::make_unique<ConfigTables>(SystemLanguage::English);
        benchmark::DoNotOptimize(tables->Parse(type, Bytes()[static_cast<size_t>(type)]));
        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * Bytes()[static_cast<size_t>(type)].size()));
}
// DenseRange includes both ends, hence the - 1: six types give arguments 0 to 5.
BENCHMARK(BM_ParseOneTable)->DenseRange(0, kGameDataTypeCount - 1)->Unit(benchmark::kMillisecond);

// Parsed once and shared by the lookup cases, which fetch it before their loops so that parsing is
// not timed.
const ConfigTables& Loaded() {
    static const ConfigTables tables = [] {
        ConfigTables loaded(SystemLanguage::English);
        for (GameDataType type : kAllGameDataTypes) {
            loaded.Parse(type, Bytes()[static_cast<size_t>(type)]);
        }
        return loaded;
    }();
    return tables;
}

// An explosion's earnings: a firework's revenue at its level, by name.
void BM_RevenueByName(benchmark::State& state) {
    const ConfigTables& tables = Loaded();
    const std::string name = tables.GetFireworks().back().FireName;
    int level = 1;
    for (auto _ : state) {
        // Both lookups are dereferenced unchecked, so the name must be found and the firework must
        // have a property for every level from 1 to 160.
        benchmark::DoNotOptimize(
            tables.GetFireworksByName(name)->GetFireWorksProperty(level)->Revenue().size());
        // Cycles through 1 to 160 and never yields 0: 159 gives 160, and 160 gives 0 + 1 = 1.
        level = level % 160 + 1;
    }
}
BENCHMARK(BM_RevenueByName);

// A level-up: the level's effect details of one firework.
void BM_LevelEffects(benchmark::State& state) {
    const ConfigTables& tables = Loaded();
    // Takes the twelfth firework, so the table must hold at least twelve.
    const std::string name = tables.GetFireworks()[11].FireName;
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.Effects().GetLvFireEffect(level, name));
        level = level % 160 + 1;
    }
}
BENCHMARK(BM_LevelEffects);

}  // namespace

BENCHMARK_MAIN();
