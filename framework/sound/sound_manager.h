#pragma once
// SoundManager: sound effects by clip name through a pool of reusable sources, at most once per clip
// and frame, and one background-music channel with fades. A scene singleton: created on first access,
// kept across scene loads.
//
//   SoundManager::Instance()->PlaySound2D("boom3", 1.0f);     // launch and burst effects
//   SoundManager::ApplySoundSetting(bgmOn, soundOn);           // the settings switches
//
// Contracts:
// - Initialisation (first access) makes the music source on "[_BGM]" and the effect pool on
//   "[_SOUND]" (3 sources up front, no bound), both children of the manager's object, and loads every
//   clip of SoundDefine::soundsPaths by name; a name met twice keeps the first clip and logs
//   "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = <name>"; the end logs
//   "SoundManager: LoadSounds() : Finished! AudioClips.Count = <n>".
// - GetAudioClip(name): the loaded clip, else the clip "<first folder>/<name>" (kept from then on),
//   else null.
// - PlaySound2D/3D: false when there is no clip. A clip already requested in this frame (same name or
//   same clip) is not played again, and the call still returns true. Otherwise the request is
//   accepted (true) and, in the Immediate mode, played at once — heard only while effects are on.
//   The frame's requests are forgotten in the late update (a frame runs to the end of LateUpdate).
// - The switches: DisableSound stops the sounding effects; EnableSound does not resume them;
//   DisableBGM stops the music and keeps its clip; EnableBGM restarts a kept clip. Each raises its
//   event with the new state, and only when the state changes.
// - Music: PlayBGM starts the clip looped (only while music is on; the clip waits otherwise). The fades
//   move the volume linearly over max(0.0001, time) seconds of game time, one step per frame;
//   CrossFadeBGM fades the playing music out, then the new clip in (at once when silent), and does
//   nothing when that clip plays already.
// - Effect sources that fall silent return to the pool in the next update; handles (CreateSoundPlayer)
//   keep theirs until Release.
// - Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/resources/asset_path.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "framework/singleton/scene_singleton.h"
#include "framework/sound/sound_player.h"
#include "framework/sound/sound_source.h"

enum class PlayMode {
    Immediate = 0,   // play at the moment of the request
    Update = 1,      // play the frame's accepted requests in the update
    LateUpdate = 2,  // play them in the late update
};

struct SoundPlayInfo {
    std::string soundName;
    std::shared_ptr<const engine::AudioClip> clip;
    bool is3D = false;
    glm::vec3 position{0.0f};
    float volume = 1.0f;
    PlayMode playMode = PlayMode::Immediate;
};

class SoundManager final : public SceneSingleton<SoundManager> {
public:
    using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;
    using Action = std::function<void()>;

    // The settings switches (GameHelper's sound flags): switches music and effects of the existing
    // manager, never creating one.
    static void ApplySoundSetting(bool bgmOn, bool soundOn);

    // ---- effects ----
    bool PlaySound2D(std::string_view soundName, float volume);
    bool PlaySound2D(const AudioClipPtr& clip, float volume);
    bool PlaySound3D(std::string_view soundName, const glm::vec3& atPosition, float volume);
    bool PlaySound3D(const AudioClipPtr& clip, const glm::vec3& atPosition, float volume);
    bool IsSoundPlaying(std::string_view soundName) const;
    void StopSound(const AudioClipPtr& clip);
    void StopSound(std::string_view clipName);
    void StopAllSound();

    // ---- switches ----
    void EnableBGM();
    void DisableBGM();
    void EnableSound();
    void DisableSound();
    bool IsBGMOn() const { return m_IsBGMOn; }
    bool IsSoundOn() const { return m_IsSoundOn; }
    engine::Event<bool> onBGMEnableChanged;
    engine::Event<bool> onSoundEnableChanged;

    // ---- music ----
    bool PlayBGM(std::string_view soundName, float volume);
    bool PlayBGM(const AudioClipPtr& clip, float volume);
    bool PlayBGMFadeIn(std::string_view soundName, float fadeInTime, float volume, Action onFinish);
    bool PlayBGMFadeIn(const AudioClipPtr& clip, float fadeInTime, float volume, Action onFinish);
    void StopBGM(bool clearCurrentClip);
    void StopBGMFadeOut(float fadeOutTime, Action onFinish);
    void CrossFadeBGM(std::string_view soundName, float fadeOutTime, float fadeInTime, float volume);
    void CrossFadeBGM(const AudioClipPtr& clip, float fadeOutTime, float fadeInTime, float volume);
    void SetBGMVolume(float volume);
    bool IsBGMPlaying() const;
    bool IsBGMPlayingWith(std::string_view soundName);
    bool IsBGMPlayingWith(const AudioClipPtr& clip) const;

    // ---- clips, handles, mode ----
    AudioClipPtr GetAudioClip(std::string_view soundName);
    std::shared_ptr<ISoundPlayer> CreateSoundPlayer();
    std::shared_ptr<ISoundPlayer> CreateSoundPlayer(std::string name);
    void StopAndReleaseSoundPlayer(std::string_view name);
    PlayMode playMode() const { return m_PlayMode; }
    void SetPlayMode(PlayMode mode) { m_PlayMode = mode; }

    // For tests and tools: the pool, the music source and this frame's accepted requests.
    const SoundSource* soundSource() const { return m_SoundSource.get(); }
    engine::AudioSource* bgmSource() const { return m_BGM.Get(); }
    const std::vector<SoundPlayInfo>& soundPlayList() const { return m_SoundPlayList; }
    std::size_t clipCount() const { return m_AudioClipsDic.size(); }

protected:
    void OnInit() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Request(const AudioClipPtr& clip, bool is3D, const glm::vec3& position, float volume);
    void PlayNow(const SoundPlayInfo& info);
    void PlayPending();
    void LoadSounds();
    void StopFade();
    engine::Routine FadeIn(AudioClipPtr clip, float fadeInTime, float volume, Action onFinish);
    engine::Routine FadeOut(float fadeOutTime, Action onFinish);
    float FrameTime() const;

    std::unordered_map<std::string, AudioClipPtr, engine::PathHash, std::equal_to<>> m_AudioClipsDic;
    engine::Handle<engine::AudioSource> m_BGM;
    engine::Handle<engine::GameObject> m_SoundRoot;
    std::unique_ptr<SoundSource> m_SoundSource;
    std::vector<SoundPlayInfo> m_SoundPlayList;
    PlayMode m_PlayMode = PlayMode::Immediate;
    bool m_IsBGMOn = true;
    bool m_IsSoundOn = true;
    engine::RoutineHandle m_CurrentBGMFadeCoroutine;
};
