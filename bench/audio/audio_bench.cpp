// Costs of the audio layer on the paths the game hits: decoding a clip at load, the one-time
// conversion of a clip to the mixer's format on its first play, a replay of a converted clip (every
// launch and burst), and the per-frame update with a busy pool of voices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace {

// Reads the whole file unchanged, in binary mode. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> ReadAsset(const char* path) {
    std::ifstream in(std::filesystem::path(FW_SOURCE_DIR) / "assets" / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kBurst = "Audios/explosion/boom12.wav";      // the longest effect, 3.25 s
const char* const kMusic = "Sounds/music_night_sea_loop.wav";  // 40 s

void BM_DecodeClip(benchmark::State& state, const char* path) {
    const auto bytes = ReadAsset(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::AudioClip::FromWav("clip", bytes));
    }
    // Counts the bytes of the encoded file, so the reported rate is WAV input per second, not
    // decoded samples.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(BM_DecodeClip, burst, kBurst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeClip, music, kMusic)->Unit(benchmark::kMicrosecond);

// Asks for the output driver named dummy, so the play benchmarks need no sound hardware.
engine::AudioDeviceSettings DummyOutput() {
    engine::AudioDeviceSettings settings;
    settings.driver = "dummy";
    return settings;
}

void BM_FirstPlay(benchmark::State& state, const char* path) {
    // Declared before the device, so it is destroyed after it and messages from the device's
    // opening and closing are swallowed too.
    engine::ScopedLogSink quiet([](engine::LogSeverity, std::string_view) {});
    engine::AudioDevice device(DummyOutput());
    const auto decoded = engine::AudioClip::FromWav("clip", ReadAsset(path));
    auto voice = device.CreateVoice();
    for (auto _ : state) {
        // Copying the samples is kept out of the timing; what is timed is SetClip and Play.
        state.PauseTiming();
        // A new clip each time, so every Play converts.
        auto clip = engine::AudioClip::FromSamples(
            "clip", decoded->SampleRate(), decoded->Channels(),
            std::vector<std::int16_t>(decoded->Samples().begin(), decoded->Samples().end()));
        state.ResumeTiming();
        voice->SetClip(clip);
        voice->Play();
        state.PauseTiming();
        // The voice drops the clip before the local reference goes, and a zero-length update
        // follows, so cleaning up after the old clip falls outside the timing.
        voice->SetClip(nullptr);
        clip.reset();
        device.Update(0.0);
        state.ResumeTiming();
    }
    // Checked after the loop: times taken on a silent device would not describe real playback, so
    // the result is marked as an error.
    if (device.IsSilent()) {
        state.SkipWithError("no dummy audio output");
    }
}
BENCHMARK_CAPTURE(BM_FirstPlay, burst, kBurst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstPlay, music, kMusic)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state) {
    engine::ScopedLogSink quiet([](engine::LogSeverity, std::string_view) {});
    engine::AudioDevice device(DummyOutput());
    auto voice = device.CreateVoice();
    voice->SetClip(engine::AudioClip::FromWav("boom12", ReadAsset(kBurst)));
    // This first Play does the conversion, which leaves replays of the converted clip for the
    // loop.
    voice->Play();
    for (auto _ : state) {
        voice->Play();
    }
    if (device.IsSilent()) {
        state.SkipWithError("no dummy audio output");
    }
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMicrosecond);

void BM_SilentUpdate(benchmark::State& state) {
    engine::AudioDeviceSettings settings;
    settings.backend = engine::AudioBackendKind::Silent;
    engine::AudioDevice device(settings);
    const auto clip = engine::AudioClip::FromWav("boom12", ReadAsset(kBurst));
    std::vector<std::unique_ptr<engine::AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        voices.push_back(device.CreateVoice());
        voices.back()->SetClip(clip);
        // Looping keeps the voices busy for the whole run. A single play of the 3.25 s clip would
        // be over after about 147 updates of 1/45 s, and the rest would measure idle voices.
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    for (auto _ : state) {
        device.Update(1.0 / 45);
    }
}
BENCHMARK(BM_SilentUpdate)->Arg(64)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
