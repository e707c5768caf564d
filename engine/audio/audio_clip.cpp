/*
 * Builds immutable clips from a WAV file, WAV bytes or ready samples. The three factories form a
 * chain: the file stage reads bytes, the byte stage decodes them, and the sample stage checks the
 * shape and constructs the object. A failure at one stage logs and returns null, which the earlier
 * stages pass straight back.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/audio/wav.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Relaxed order is enough because only the uniqueness of the number matters; no other data is
// published through the counter.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void LogBadClip(const std::string& name, const std::string& why) {
    LogLine(LogSeverity::Error, "AUDIO: clip \"" + name + "\" not loaded: " + why);
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : mName(std::move(name)),
      mSampleRate(sampleRate),
      mChannels(channels),
      mSamples(std::move(samples)),
      mId(NextClipId()) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<std::int16_t> samples) {
    if (channels != 1 && channels != 2) {
        LogBadClip(name, "unsupported channel count " + std::to_string(channels));
        return nullptr;
    }
    // Length() divides by the rate, so 0 must not get into a clip.
    if (sampleRate <= 0) {
        LogBadClip(name, "sample rate " + std::to_string(sampleRate));
        return nullptr;
    }
    // Must follow the channel check, since a count of 0 would divide by zero here. Seven samples
    // in stereo leave 7 % 2 = 1, half a frame, and are refused.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        LogBadClip(name, samples.empty() ? "no samples" : "partial frame");
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    WavParseResult parsed = ParseWav(bytes);
    if (!parsed.wav) {
        LogBadClip(name, parsed.error);
        return nullptr;
    }
    // Only a warning: the shortened samples still go through the checks in FromSamples, which
    // refuses them if none are left.
    if (parsed.wav->truncated) {
        LogLine(LogSeverity::Warning,
                "AUDIO: clip \"" + name + "\" is cut short; playing the part that is there");
    }
    const int rate = static_cast<int>(parsed.wav->format.sampleRate);
    const int channels = parsed.wav->format.channels;
    return FromSamples(std::move(name), rate, channels, std::move(parsed.wav->samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    std::string name = path.stem().string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LogBadClip(name, "cannot open " + path.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        LogBadClip(name, "cannot read " + path.string());
        return nullptr;
    }
    return FromWav(std::move(name), bytes);
}

}  // namespace engine
