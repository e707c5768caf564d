/*
 * Turns the calls on one voice into commands for the backend that the shared core supplies,
 * addressed by channel number. The backend is fetched anew on each use because it can be null. The
 * pause state is kept here, since a paused channel still counts as active in the backend.
 */
#include "engine/audio/audio_voice.h"

#include "engine/audio/audio_core.h"

namespace engine {

AudioVoice::AudioVoice(std::shared_ptr<detail::AudioCore> core, int channel)
    : mCore(std::move(core)), mChannel(channel) {}

AudioVoice::~AudioVoice() {
    mCore->ReleaseChannel(mChannel);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == mClip) {
        return;
    }
    // The channel is halted before the old clip is let go, so it never plays a clip this voice no
    // longer holds.
    Stop();
    mClip = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    mVolume = detail::ClampUnit(volume);
    mCore->SetChannelVolume(mChannel, mVolume);
}

void AudioVoice::SetSpatialBlend(float blend) {
    mSpatialBlend = detail::ClampUnit(blend);
}

void AudioVoice::Play() {
    detail::AudioBackend* backend = mCore->Backend();
    if (!mClip || backend == nullptr) {
        return;
    }
    mPaused = false;
    backend->Start(mChannel, mClip, mLoop, mCore->GainFor(mChannel));
}

void AudioVoice::Stop() {
    mPaused = false;
    if (detail::AudioBackend* backend = mCore->Backend()) {
        backend->Halt(mChannel);
    }
}

void AudioVoice::Pause() {
    // Passing this check also proves that the backend is not null, which the call below relies on.
    if (!IsPlaying()) {
        return;
    }
    mPaused = true;
    mCore->Backend()->Pause(mChannel);
}

void AudioVoice::Resume() {
    if (!IsPaused()) {
        return;
    }
    mPaused = false;
    mCore->Backend()->Resume(mChannel);
}

bool AudioVoice::IsActive() const {
    detail::AudioBackend* backend = mCore->Backend();
    return backend != nullptr && backend->IsActive(mChannel);
}

bool AudioVoice::IsPlaying() const {
    return !mPaused && IsActive();
}

bool AudioVoice::IsPaused() const {
    return mPaused && IsActive();
}

}  // namespace engine
