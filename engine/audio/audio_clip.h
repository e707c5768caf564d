#pragma once
// A sound held in memory as 16-bit PCM: the thing a voice plays.
//
// Clips do not depend on an open audio device: they are decoded once (from WAV bytes or a file) and
// can be loaded before the device opens, shared by any number of voices, and outlive the device.
// A clip is immutable after creation, so sharing it between threads for reading is safe.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes WAV bytes (see wav.h for the accepted encodings). Bad or empty data logs one line
    // naming the clip and gives null.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    // Reads and decodes a WAV file; the clip is named after the file name without its extension.
    // A missing or unreadable file logs one line and gives null.
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& path);
    // Wraps samples already in memory (interleaved, 1 or 2 channels). Gives null with a log line when
    // the shape is impossible (no frames, a rate of 0, a partial frame).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<std::int16_t> samples);

    const std::string& Name() const { return mName; }
    int SampleRate() const { return mSampleRate; }
    int Channels() const { return mChannels; }
    std::size_t FrameCount() const { return mSamples.size() / static_cast<std::size_t>(mChannels); }
    // Length in seconds.
    double Length() const { return static_cast<double>(FrameCount()) / mSampleRate; }
    std::span<const std::int16_t> Samples() const { return mSamples; }
    // Unique for the process's lifetime; a backend keys its per-clip data by it.
    std::uint64_t Id() const { return mId; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    std::string mName;
    int mSampleRate;
    int mChannels;
    std::vector<std::int16_t> mSamples;
    std::uint64_t mId;
};

}  // namespace engine
