#pragma once
// AudioSource: a component that plays a clip with a volume, looping and a spatial blend, through a
// voice of its runtime's audio output (audio_output.h).
//
//   auto* source = go->AddComponent<engine::AudioSource>();
//   source->SetPlayOnAwake(false);
//   source->SetClip(clip);
//   source->Play();
//   if (!source->isPlaying()) { ... }     // a one-shot ends after its length of real time
//
// Contracts:
// - The voice is taken on the first Play and kept until the component is destroyed, which stops
//   the sound. Play without a clip does nothing; Play while the component is not active and
//   enabled is refused (logged), like a source on a hidden object; when no voice is left (the
//   device's limit) nothing plays (the device logs it).
// - isPlaying() is true from Play until a one-shot ends, Stop, a different clip, or OnDisable.
// - SetClip with a different clip stops the source. Volume (0..1) applies at once; loop and spatial
//   blend are taken when Play starts (the game is flat: every sound is mixed centred).
// - Play on awake: when the component becomes active and enabled with a clip, it plays.
// - Copies (Instantiate) take the settings (clip, volume, loop, play-on-awake, blend), not the
//   playing state.
// - Main thread only.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
public:
    static constexpr bool kCopyable = true;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return mClip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool playOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }
    float spatialBlend() const { return mSpatialBlend; }
    void SetSpatialBlend(float blend);

    void Play();
    void Stop();
    bool isPlaying() const { return mVoice != nullptr && mVoice->IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    bool mPlayOnAwake = true;
    float mSpatialBlend = 0.0f;
    std::unique_ptr<AudioVoice> mVoice;
};

}  // namespace engine
