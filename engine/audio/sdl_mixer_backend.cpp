#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/pcm_convert.h"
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

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend(int frequency, int channels) : mFrequency(frequency), mChannels(channels) {}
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
        std::vector<std::int16_t> pcm;  // the chunk's samples; the chunk does not own them
        Mix_Chunk* chunk = nullptr;
    };

    // The clip in the output's own rate and channels, made on its first play and kept while the clip
    // lives. The conversion is ours rather than SDL's: SDL's resampler takes milliseconds per second
    // of sound, a visible hitch when a burst plays for the first time.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = mChunks.find(clip->Id()); it != mChunks.end()) {
            return it->second.chunk;
        }
        Entry entry{clip,
                    ConvertPcm(clip->Samples(), clip->Channels(), clip->SampleRate(), mChannels, mFrequency)};
        const auto bytes = static_cast<Uint32>(entry.pcm.size() * sizeof(std::int16_t));
        entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.pcm.data()), bytes);
        if (entry.chunk == nullptr) {
            LogLine(LogSeverity::Warning,
                    "AUDIO: cannot prepare \"" + clip->Name() + "\": " + Mix_GetError());
            return nullptr;
        }
        // Moving the entry moves the vector's buffer without copying it, so the chunk's pointer stays
        // valid.
        return mChunks.emplace(clip->Id(), std::move(entry)).first->second.chunk;
    }

    int mFrequency;
    int mChannels;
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
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Mix_OpenAudio lets SDL change the rate and the channel count, never the sample format.
    if (format != AUDIO_S16SYS || channels < 1 || frequency <= 0) {
        error = "unexpected output format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gMixerTaken.store(false);
        return nullptr;
    }
    Mix_ChannelFinished(&OnChannelFinished);
    LogLine(LogSeverity::Info, std::string("AUDIO: ") + SDL_GetCurrentAudioDriver() + " output at " +
                                   std::to_string(frequency) + " Hz, " + std::to_string(channels) +
                                   " channel(s)");
    return std::make_unique<SdlMixerBackend>(frequency, channels);
}

}  // namespace engine::detail
