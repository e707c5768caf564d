#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine::detail {
namespace {

constexpr int kChannelCapacity = AudioDevice::kMaxVoices;

// One flag per mixer channel, true while the channel's sound is running. SDL_mixer reports the end
// of a sound through a plain function pointer (no user data), called on the audio thread while the
// mixer holds its lock, or on the main thread from inside Mix_HaltChannel. The flags therefore live
// here, fixed in size so the audio thread never sees them move, and are atomic because both threads
// touch them.
std::array<std::atomic<bool>, kChannelCapacity> gChannelActive{};
std::atomic<bool> gMixerTaken{false};

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannelCapacity) {
        gChannelActive[static_cast<std::size_t>(channel)].store(false, std::memory_order_release);
    }
}

int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutId(std::vector<std::uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

// The clip as a minimal 16-bit WAV file, so SDL_mixer converts it to the output's rate and format.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto samples = clip.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutId(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) {
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override {
        // Halting first runs the finished callback for every sounding channel; Mix_FreeChunk would
        // silence them without it and leave their flags set.
        Mix_HaltChannel(-1);
        for (auto& [id, entry] : mChunks) {
            Mix_FreeChunk(entry.chunk);
        }
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (auto& flag : gChannelActive) {
            flag.store(false, std::memory_order_relaxed);
        }
        gMixerTaken.store(false);
    }
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool IsSilent() const override { return false; }

    bool ReserveChannels(int count) override {
        if (count > kChannelCapacity) {
            return false;
        }
        // Growing keeps the channels that play; only shrinking would halt some, and we never shrink.
        return Mix_AllocateChannels(count) >= count;
    }

    void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (chunk == nullptr) {
            return;
        }
        // Mix_HaltChannel takes the mixer's lock, so once it returns no "finished" call for the old
        // sound can still arrive from the audio thread and clear the flag set for the new one.
        Mix_HaltChannel(channel);
        auto& active = gChannelActive[static_cast<std::size_t>(channel)];
        active.store(true, std::memory_order_release);
        Mix_Volume(channel, ToMixVolume(gain));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            active.store(false, std::memory_order_release);
            LogLine(LogSeverity::Warning, "AUDIO: cannot play \"" + clip->Name() + "\": " + Mix_GetError());
        }
    }

    void Halt(int channel) override {
        Mix_HaltChannel(channel);
        gChannelActive[static_cast<std::size_t>(channel)].store(false, std::memory_order_release);
    }
    void Pause(int channel) override {
        Mix_Pause(channel);
        // SDL_mixer marks a paused channel with the tick count of the pause, so a pause made in the
        // first millisecond after SDL started (tick 0) does not take. Wait for the next tick and
        // pause again.
        if (Mix_Paused(channel) == 0 && IsActive(channel)) {
            SDL_Delay(1);
            Mix_Pause(channel);
        }
    }
    void Resume(int channel) override { Mix_Resume(channel); }
    void SetGain(int channel, float gain) override { Mix_Volume(channel, ToMixVolume(gain)); }

    bool IsActive(int channel) const override {
        return gChannelActive[static_cast<std::size_t>(channel)].load(std::memory_order_acquire);
    }

    void Update(double) override {
        // A clip that no longer exists is on no channel (a voice holds its clip while it can play
        // it), so its converted copy can go.
        for (auto it = mChunks.begin(); it != mChunks.end();) {
            if (it->second.clip.expired()) {
                Mix_FreeChunk(it->second.chunk);
                it = mChunks.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
    };

    // The clip converted to the output format, made on first play and kept while the clip lives.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = mChunks.find(clip->Id()); it != mChunks.end()) {
            return it->second.chunk;
        }
        const std::vector<std::uint8_t> wav = EncodeWav(*clip);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (chunk == nullptr) {
            LogLine(LogSeverity::Warning,
                    "AUDIO: cannot convert \"" + clip->Name() + "\": " + Mix_GetError());
            return nullptr;
        }
        mChunks.emplace(clip->Id(), Entry{clip, chunk});
        return chunk;
    }

    std::unordered_map<std::uint64_t, Entry> mChunks;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend(const AudioDeviceSettings& settings, int maxChannels,
                                                  std::string& error) {
    if (maxChannels > kChannelCapacity) {
        error = "more channels asked for than the mixer keeps";
        return nullptr;
    }
    if (gMixerTaken.exchange(true)) {
        error = "another audio device is already open";
        return nullptr;
    }
    if (!settings.driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const int initFailed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!settings.driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (initFailed != 0) {
        error = SDL_GetError();
        gMixerTaken.store(false);
        return nullptr;
    }
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, settings.outputChannels,
                      settings.bufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gMixerTaken.store(false);
        return nullptr;
    }
    Mix_ChannelFinished(&OnChannelFinished);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    LogLine(LogSeverity::Info, std::string("AUDIO: ") + SDL_GetCurrentAudioDriver() + " output at " +
                                   std::to_string(frequency) + " Hz, " + std::to_string(channels) +
                                   " channel(s)");
    return std::make_unique<SdlMixerBackend>();
}

}  // namespace engine::detail
