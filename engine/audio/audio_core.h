#pragma once
// State shared by an AudioDevice and the voices it made: the backend, which channels are taken, each
// channel's own volume and the master volume. Internal to engine/audio.
//
// Voices hold the core by shared pointer, so a voice that outlives its device stays a valid object;
// once the device closes, Backend() is null and every voice is silent.
//
// Main thread only (the device's thread), like the voices that share it.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::detail {

class AudioCore {
public:
    AudioCore(std::unique_ptr<AudioBackend> backend, int initialChannels, int maxChannels);

    AudioBackend* Backend() const { return mBackend.get(); }
    void Close() { mBackend.reset(); }

    // A free channel (growing the backend's reservation when all are taken), or -1 when the limit is
    // reached or the device is closed. A refusal is logged once per run of refusals: a game asking for
    // a voice every frame while all are busy prints one line, and the next line, once a voice was
    // given again, says how many were refused meanwhile.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    int ChannelsInUse() const { return mInUse; }

    // The voice's own volume, 0 to 1; the channel's gain is that times the master volume.
    void SetChannelVolume(int channel, float volume);
    float GainFor(int channel) const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return mMaster; }
    void SetMuted(bool muted);
    bool IsMuted() const { return mMuted; }

private:
    void ApplyGains();

    std::unique_ptr<AudioBackend> mBackend;
    int mMaxChannels;
    std::vector<bool> mTaken;
    std::vector<float> mVolume;
    int mInUse = 0;
    int mRefusedInRow = 0;
    float mMaster = 1.0f;
    bool mMuted = false;
};

// Clamps a volume or blend to 0..1; NaN becomes 0.
float ClampUnit(float value);

}  // namespace engine::detail
