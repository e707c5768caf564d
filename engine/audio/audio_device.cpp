/*
 * Chooses a sound backend at construction and forwards later calls to a core shared with the
 * voices it makes. Closing drops the backend inside that core, so device and voices lose the
 * output together while the core itself lives on.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_core.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/log.h"

namespace engine {

AudioDevice::AudioDevice(const AudioDeviceSettings& settings) {
    std::unique_ptr<detail::AudioBackend> backend;
    if (settings.backend == AudioBackendKind::Auto) {
        std::string error;
        backend = detail::OpenSdlMixerBackend(settings, kMaxVoices, error);
        if (!backend) {
            LogLine(LogSeverity::Warning, "AUDIO: no sound device (" + error + "); playing silently");
        }
    }
    // Reached with no backend both when silence was asked for and when SDL_mixer failed to open.
    if (!backend) {
        backend = detail::MakeSilentBackend();
    }
    // Has to be read before the move below, which leaves the local pointer null. The stored answer
    // stays the same after Close().
    mSilent = backend->IsSilent();
    mCore = std::make_shared<detail::AudioCore>(std::move(backend), settings.initialVoices, kMaxVoices);
}

// Voices may still hold the core, so destroying the device's own pointer alone would not release
// the output.
AudioDevice::~AudioDevice() {
    Close();
}

void AudioDevice::Close() {
    mCore->Close();
}

bool AudioDevice::IsOpen() const {
    return mCore->Backend() != nullptr;
}

std::unique_ptr<AudioVoice> AudioDevice::CreateVoice() {
    const int channel = mCore->AcquireChannel();
    if (channel < 0) {
        return nullptr;
    }
    // The constructor is private to the device, so make_unique cannot reach it.
    return std::unique_ptr<AudioVoice>(new AudioVoice(mCore, channel));
}

// Counts channels not yet released, so voices that outlive Close() are still included.
int AudioDevice::VoiceCount() const {
    return mCore->ChannelsInUse();
}

void AudioDevice::SetMasterVolume(float volume) {
    mCore->SetMasterVolume(volume);
}
float AudioDevice::MasterVolume() const {
    return mCore->MasterVolume();
}
void AudioDevice::SetMuted(bool muted) {
    mCore->SetMuted(muted);
}
bool AudioDevice::IsMuted() const {
    return mCore->IsMuted();
}

void AudioDevice::Update(double seconds) {
    if (detail::AudioBackend* backend = mCore->Backend()) {
        backend->Update(seconds);
    }
}

}  // namespace engine
