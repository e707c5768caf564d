#pragma once
// One playing slot of the audio device: it holds a clip and the settings it is played with.
//
//   auto voice = device.CreateVoice();   // null when no voice is left
//   voice->SetClip(boom);
//   voice->SetVolume(0.8f);
//   voice->Play();
//   ...
//   if (!voice->IsPlaying()) { /* the one-shot has ended */ }
//
// A voice owns one mixer channel for its whole life and gives it back when destroyed (which stops
// its sound). It stays a valid object after its device closes; it is then silent and never playing.
// Main thread only, like the device.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace detail {
class AudioCore;
}

class AudioVoice {
public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Setting a different clip (or none) stops the voice; setting the clip it holds changes nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return mClip; }

    // Linear volume, clamped to 0..1; heard as volume × the device's master volume. Applies at once.
    void SetVolume(float volume);
    float Volume() const { return mVolume; }

    // Whether Play repeats the clip until Stop. Read when Play starts the clip.
    void SetLoop(bool loop) { mLoop = loop; }
    bool Loop() const { return mLoop; }

    // 0 = plain 2-D sound, 1 = fully positioned; clamped to 0..1. Kept for the caller: the game is
    // flat, so the mixer plays every voice centred whatever the blend.
    void SetSpatialBlend(float blend);
    float SpatialBlend() const { return mSpatialBlend; }

    // Starts the clip from its beginning (also when playing or paused). Without a clip it does nothing.
    void Play();
    // Stops and rewinds; a paused voice stops too.
    void Stop();
    // Holds the clip where it is; Resume goes on from there. No effect unless playing.
    void Pause();
    void Resume();

    // True from Play until a one-shot ends, Stop, or a different clip is set; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const;

private:
    friend class AudioDevice;
    AudioVoice(std::shared_ptr<detail::AudioCore> core, int channel);

    bool IsActive() const;

    std::shared_ptr<detail::AudioCore> mCore;
    int mChannel;
    std::shared_ptr<const AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    float mSpatialBlend = 0.0f;
    bool mPaused = false;
};

}  // namespace engine
