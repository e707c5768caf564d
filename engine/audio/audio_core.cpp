/*
 * Hands out numbered mixer channels and works out the gain each one plays at. The taken flags and
 * volumes are parallel arrays indexed by channel, and they grow only together with the backend's
 * reservation. Once the backend is closed, releases and volume changes still update this state but
 * reach no output.
 */
#include "engine/audio/audio_core.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine::detail {

// NaN fails the comparison and so falls to 0; 1.7 gives 1 and -0.2 gives 0.
float ClampUnit(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

AudioCore::AudioCore(std::unique_ptr<AudioBackend> backend, int initialChannels, int maxChannels)
    : mBackend(std::move(backend)), mMaxChannels(maxChannels) {
    // If the reservation fails, both arrays stay empty and the first AcquireChannel tries again,
    // growing from 0 to 1.
    const int count = std::clamp(initialChannels, 1, maxChannels);
    if (mBackend->ReserveChannels(count)) {
        mTaken.assign(static_cast<std::size_t>(count), false);
        mVolume.assign(static_cast<std::size_t>(count), 1.0f);
    }
}

int AudioCore::AcquireChannel() {
    const auto refuse = [this](const std::string& why) {
        if (mRefusedInRow++ == 0) {
            LogLine(LogSeverity::Warning, "AUDIO: " + why + "; no new voice");
        }
        return -1;
    };
    if (!mBackend) {
        return refuse("the device is closed");
    }
    auto free = std::find(mTaken.begin(), mTaken.end(), false);
    if (free == mTaken.end()) {
        const int current = static_cast<int>(mTaken.size());
        if (current >= mMaxChannels) {
            return refuse("all " + std::to_string(mMaxChannels) + " voices are in use");
        }
        // Grow by doubling so a pool that keeps growing reallocates the mixer rarely.
        const int grown = std::min(mMaxChannels, std::max(current * 2, current + 1));
        // The arrays are resized only after the backend agrees, so they never list a channel it
        // lacks. From 32 with a limit of 256 the sizes run 64, 128, 256.
        if (!mBackend->ReserveChannels(grown)) {
            return refuse("could not add mixer channels");
        }
        mTaken.resize(static_cast<std::size_t>(grown), false);
        mVolume.resize(static_cast<std::size_t>(grown), 1.0f);
        // The resize may have moved the storage, so the iterator is taken anew; the first added
        // channel has the old size as its index.
        free = mTaken.begin() + current;
    }
    // The first refusal had its own line, so five in a row are reported here as 4 more.
    if (mRefusedInRow > 1) {
        LogLine(LogSeverity::Info, "AUDIO: a voice is free again; " + std::to_string(mRefusedInRow - 1) +
                                       " more requests were refused meanwhile");
    }
    mRefusedInRow = 0;
    *free = true;
    ++mInUse;
    const auto channel = static_cast<int>(free - mTaken.begin());
    // Clears the volume left by the channel's previous holder.
    mVolume[static_cast<std::size_t>(channel)] = 1.0f;
    return channel;
}

// Call once per acquired channel: a second call would lower the in-use count again.
void AudioCore::ReleaseChannel(int channel) {
    if (mBackend) {
        mBackend->Halt(channel);
    }
    mTaken[static_cast<std::size_t>(channel)] = false;
    --mInUse;
}

void AudioCore::SetChannelVolume(int channel, float volume) {
    mVolume[static_cast<std::size_t>(channel)] = ClampUnit(volume);
    if (mBackend) {
        mBackend->SetGain(channel, GainFor(channel));
    }
}

float AudioCore::GainFor(int channel) const {
    return mMuted ? 0.0f : mVolume[static_cast<std::size_t>(channel)] * mMaster;
}

void AudioCore::SetMasterVolume(float volume) {
    mMaster = ClampUnit(volume);
    ApplyGains();
}

void AudioCore::SetMuted(bool muted) {
    mMuted = muted;
    ApplyGains();
}

void AudioCore::ApplyGains() {
    if (!mBackend) {
        return;
    }
    for (std::size_t channel = 0; channel < mTaken.size(); ++channel) {
        if (mTaken[channel]) {
            mBackend->SetGain(static_cast<int>(channel), GainFor(static_cast<int>(channel)));
        }
    }
}

}  // namespace engine::detail
