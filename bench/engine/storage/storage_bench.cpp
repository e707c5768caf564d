// What a save costs: the key-value copy is written on the main thread, the file on the save thread.
//
//   build/default/bench/engine/storage/storage_bench

#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/bench_data_folder.h"
#include "engine/storage/data_files.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/key_value_store.h"

namespace {

// A save record of a late game is a few kilobytes of JSON.
const std::string& SaveText() {
    static const std::string text(4096, 'x');
    return text;
}

void KeyValueSetString(benchmark::State& state) {
    bench::DataFolder folder;
    auto store = engine::KeyValueStore::OpenInDataFolder();
    for (auto _ : state) {
        store->SetString("djicq", SaveText());
    }
}
BENCHMARK(KeyValueSetString);

void KeyValueSetStringAndSave(benchmark::State& state) {
    bench::DataFolder folder;
    auto store = engine::KeyValueStore::OpenInDataFolder();
    for (auto _ : state) {
        store->SetString("djicq", SaveText());
        store->Save();
    }
}
BENCHMARK(KeyValueSetStringAndSave)->Unit(benchmark::kMicrosecond);

void KeyValueGetInt(benchmark::State& state) {
    bench::DataFolder folder;
    auto store = engine::KeyValueStore::OpenInDataFolder();
    store->SetInt("setting_sound", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("setting_sound", 1));
    }
}
BENCHMARK(KeyValueGetInt);

void AtomicFileWrite(benchmark::State& state) {
    bench::DataFolder folder;
    for (auto _ : state) {
        engine::WriteFileAtomic("lund/pomt.txt", SaveText());
    }
}
BENCHMARK(AtomicFileWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
