#pragma once
// ISoundPlayer: a handle on one pooled effect source, for sounds the caller controls itself (a loop,
// a long effect). SoundManager::CreateSoundPlayer hands them out.
//
//   auto player = SoundManager::Instance()->CreateSoundPlayer("engine");
//   player->SetLoop(true);
//   player->Play("fx_crackle");
//   ...
//   player->Release();        // the source goes back to the pool; the handle does nothing afterwards
//
// Contracts:
// - The handle keeps its source for itself until Release: the pool's per-frame sweep does not take
//   back a handle's source when it falls silent, so Play can be called again later.
// - Play(clip) / Play(name) stop the source, set the clip and start it (a name is resolved through
//   the sound manager; nothing happens when no clip is found). Is2D is "spatial blend 0"; setting it
//   writes 0 or 1. Volume and Loop read and write the source (Loop is taken at the next Play).
// - After Release, or once the sound manager is gone, every call does nothing and reads false/0.
// - Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    virtual const std::string& Name() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool Is2D() const = 0;
    virtual void SetIs2D(bool is2D) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void Play(std::shared_ptr<const engine::AudioClip> clip) = 0;
    virtual void Play(std::string_view soundName) = 0;
    virtual void Stop() = 0;
    virtual void Release() = 0;
};
