#pragma once
// SoundSource: the pool of effect sources of the sound manager. Each source is a scene object
// "sound_<n>" with an engine::AudioSource, under one root; idle sources are inactive and hold no clip.
//
// Contracts:
// - Init(root, preInitSourceCount, maxCount) makes preInitSourceCount sources up front; maxCount of 0
//   or less means no bound. Sources are named sound_0, sound_1, ... in the order they are made and
//   are never destroyed by the pool; the pool grows on demand (PopIdleSource) up to the bound.
// - A source is in exactly one of the idle and in-use lists at any time; taking it back twice
//   (PushSource of an idle source, the sweep and a handle's Release) never lists it twice.
// - OnUpdate() (once per frame) takes back every in-use source that has fallen silent, except the
//   sources held by ISoundPlayer handles, which stay with their handle until Release.
// - PlayClip2D/3D take a source and start the clip once (no loop) with the volume; 3-D moves the
//   source's object to the position first. False when no source can be had.
// - StopClipAll / StopAll stop and take back the matching in-use sources; a handle's source is only
//   stopped (it stays the handle's).
// - Sources destroyed by someone else are dropped. Destroying the pool detaches its handles.
// - Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "framework/sound/sound_player.h"

class SoundPlayer;

struct AudioSourceInfo {
    std::shared_ptr<const engine::AudioClip> clip;  // the clip last given to it
    engine::Handle<engine::AudioSource> source;
    engine::Handle<engine::GameObject> go;

    bool inUse = false;
    SoundPlayer* owner = nullptr;  // the handle holding it, if any
    bool IsAlive() const { return source.Get() != nullptr && go.Get() != nullptr; }
};

class SoundSource {
public:
    using ClipResolver = std::function<std::shared_ptr<const engine::AudioClip>(std::string_view)>;

    SoundSource() = default;
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void Init(engine::Transform* root, int preInitSourceCount, int maxCount);
    // How handles turn a sound name into a clip (the sound manager's lookup).
    void SetClipResolver(ClipResolver resolver) { m_ResolveClip = std::move(resolver); }
    std::shared_ptr<const engine::AudioClip> ResolveClip(std::string_view name) const;

    void OnUpdate();
    AudioSourceInfo* PopIdleSource();
    void PushSource(AudioSourceInfo* info);
    bool PlayClip2D(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
    bool PlayClip3D(const std::shared_ptr<const engine::AudioClip>& clip, const glm::vec3& atPosition,
                    float volume);
    void StopClipAll(const std::shared_ptr<const engine::AudioClip>& clip);
    void StopClipAll(std::string_view clipName);
    void StopAll();
    // Any source in use.
    bool IsPlaying() const;
    // An in-use source holds a clip of that name.
    bool IsSoundPlaying(std::string_view soundName) const;

    std::shared_ptr<ISoundPlayer> CreateSoundPlayer(std::string name);
    void StopAndReleaseSoundPlayer(std::string_view name);
    void RemoveSoundPlayer(ISoundPlayer* player);

    int SourceCount() const { return IdleCount() + UsingCount(); }
    int IdleCount() const { return static_cast<int>(m_AudioSourceIdleList.size()); }
    int UsingCount() const { return static_cast<int>(m_AudioSourceUsingList.size()); }
    const std::vector<AudioSourceInfo*>& idleSources() const { return m_AudioSourceIdleList; }
    const std::vector<AudioSourceInfo*>& usingSources() const { return m_AudioSourceUsingList; }

private:
    AudioSourceInfo* CreateSource();
    static void ResetSource(AudioSourceInfo& info);
    void MoveToIdle(AudioSourceInfo& info);
    void DropDeadSources();
    template <class Match>
    void StopWhere(Match match);

    engine::Handle<engine::Transform> m_Root;
    int m_MaxCount = 0;
    std::vector<std::unique_ptr<AudioSourceInfo>> m_Sources;  // owns every info
    std::vector<AudioSourceInfo*> m_AudioSourceIdleList;
    std::vector<AudioSourceInfo*> m_AudioSourceUsingList;
    std::vector<std::shared_ptr<SoundPlayer>> m_SoundPlayerList;
    ClipResolver m_ResolveClip;
};

// The handle behind ISoundPlayer (sound_player.h).
class SoundPlayer final : public ISoundPlayer {
public:
    SoundPlayer(AudioSourceInfo* info, SoundSource* pool, std::string handleName)
        : audioSourceInfo(info), soundSource(pool), name(std::move(handleName)) {}

    const std::string& Name() const override { return name; }
    bool IsPlaying() const override;
    bool Is2D() const override;
    void SetIs2D(bool is2D) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    bool Loop() const override;
    void SetLoop(bool loop) override;
    void Play(std::shared_ptr<const engine::AudioClip> clip) override;
    void Play(std::string_view soundName) override;
    void Stop() override;
    void Release() override;

    // The pool is going away: forget it and the source.
    void Detach() {
        audioSourceInfo = nullptr;
        soundSource = nullptr;
    }

    AudioSourceInfo* audioSourceInfo;
    SoundSource* soundSource;
    std::string name;

private:
    engine::AudioSource* Source() const;
};
