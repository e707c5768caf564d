#pragma once
// The game's audio output: opens the sound device, makes voices, holds the master volume.
//
//   engine::AudioDevice device;              // SDL_mixer, or silent when no device can be opened
//   auto clip = engine::AudioClip::FromFile("assets/Audios/shoot/fire1.wav");
//   auto voice = device.CreateVoice();
//   voice->SetClip(clip);
//   voice->Play();
//   device.Update(frameSeconds);             // once per frame
//
// Opening never fails the game: when SDL cannot open an output (no sound card, a CI machine, a
// headless run) the device logs one line and runs the silent backend, which keeps the same timing,
// so IsPlaying behaves the same either way.
//
// Threads: every call, on the device and on its voices, belongs to one thread (the main thread).
// SDL_mixer mixes on its own audio thread; the only thing that thread touches is the per-channel
// "finished" flag, which is atomic (see sdl_mixer_backend.cpp).

#include <memory>
#include <string>

#include "engine/audio/audio_voice.h"

namespace engine {

namespace detail {
class AudioCore;
}

enum class AudioBackendKind {
    Auto,  // SDL_mixer; the silent backend when SDL cannot open an output
    // Never touch SDL: tests and headless runs. Also spares the output libraries' own messages
    // (ALSA prints several lines to stderr when there is no sound card).
    Silent,
};

struct AudioDeviceSettings {
    AudioBackendKind backend = AudioBackendKind::Auto;
    // SDL audio driver to ask for, e.g. "dummy" (a device that plays to nowhere in real time);
    // empty leaves the choice to SDL (and to the SDL_AUDIODRIVER environment variable).
    std::string driver;
    int frequency = 44100;    // output frames per second
    int outputChannels = 2;   // 1 mono, 2 stereo
    int bufferFrames = 1024;  // mixer block; 1024 frames is about 23 ms at 44.1 kHz
    // Mixer channels made at open. The sound manager keeps a music voice and a pool of effect voices
    // that grows on demand; 32 covers the bursts of a busy sky, and more are added when needed.
    int initialVoices = 32;
};

class AudioDevice {
public:
    // The most voices alive at once; CreateVoice refuses beyond it.
    static constexpr int kMaxVoices = 256;

    explicit AudioDevice(const AudioDeviceSettings& settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Stops every voice and releases the output. Voices and clips stay valid but are silent; calling
    // it twice is harmless.
    void Close();
    bool IsOpen() const;
    // True when sound goes nowhere: the silent backend was chosen or fallen back to.
    bool IsSilent() const { return mSilent; }

    // A new voice with no clip, volume 1, no loop, spatial blend 0; null when kMaxVoices voices are
    // alive or the device is closed (logged once per run of refusals, not once per call).
    std::unique_ptr<AudioVoice> CreateVoice();
    int VoiceCount() const;

    // Multiplies every voice's volume; clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Silences everything without losing the master volume; voices keep playing (and ending) unheard.
    void SetMuted(bool muted);
    bool IsMuted() const;

    // Advances the device by the real (unscaled) time of one frame, in seconds: the silent backend's
    // playback clock, and the release of mixer data kept for clips that no longer exist.
    void Update(double seconds);

private:
    std::shared_ptr<detail::AudioCore> mCore;
    bool mSilent = true;
};

}  // namespace engine
