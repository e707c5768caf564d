/*
 * Plays sound effects and background music along two separate paths. An effect call resolves its
 * name to a clip, goes through Request, which drops a clip already asked for in this frame, and
 * reaches the source pool through PlayNow, either at once or when the frame's list is walked.
 * Music uses a single source, whose volume a fade routine writes frame by frame. The clip table,
 * filled in OnInit and extended on demand, serves both paths. The on/off flags are checked when a
 * sound is about to start, so a request can report success while nothing is heard.
 */
#include "framework/sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/resource/resource_manager.h"
#include "framework/sound/audio_clip_loader.h"
#include "framework/sound/sound_define.h"

namespace {

// Keeps the fade speed finite: a time of 0 gives a speed of about 10000 per second, so a 0.016 s
// frame takes progress past 1 and the fade ends in one step.
constexpr float kMinFadeTime = 0.0001f;

// The scene object of that name, found anywhere in the scene, or a new one.
engine::GameObject* FindOrCreate(engine::Scene& scene, const std::string& name) {
    if (engine::GameObject* found = scene.Find(name, true)) {
        return found;
    }
    return scene.CreateGameObject(name);
}

}  // namespace

// ---- initialisation and frames ----

void SoundManager::OnInit() {
    engine::Scene& scene = gameObject()->scene();
    m_BGM.Reset();
    m_SoundRoot.Reset();

    engine::GameObject* bgm = FindOrCreate(scene, "[_BGM]");
    if (bgm != nullptr) {
        engine::AudioSource* source = bgm->GetOrAddComponent<engine::AudioSource>();
        // Both helper objects hang under the manager's object, the one marked at the end of OnInit
        // to outlast scene loads.
        bgm->transform()->SetParent(transform(), false);
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(0.0f);
        m_BGM = source;
    }
    if (!m_SoundSource) {
        engine::GameObject* root = FindOrCreate(scene, "[_SOUND]");
        if (root != nullptr) {
            root->transform()->SetParent(transform(), false);
            m_SoundRoot = root;
            m_SoundSource = std::make_unique<SoundSource>();
            // The resolver holds a handle instead of a bare pointer, so a lookup made after the
            // manager is gone yields null.
            const engine::Handle<SoundManager> self(this);
            m_SoundSource->SetClipResolver([self](std::string_view name) -> AudioClipPtr {
                SoundManager* manager = self.Get();
                return manager != nullptr ? manager->GetAudioClip(name) : nullptr;
            });
            m_SoundSource->Init(root->transform(), 3, -1);
        }
    }
    // The loader has to be registered before LoadSounds, which asks the resource system for audio
    // clips.
    RegisterAudioClipLoader(scene.runtime().Service<engine::Resources>());
    LoadSounds();
    gameObject()->SetDontDestroyOnLoad();
}

void SoundManager::Update() {
    // The pool is updated before pending requests are played, so sources that have fallen silent
    // can be reused for them in this same frame.
    if (m_SoundSource) {
        m_SoundSource->OnUpdate();
    }
    if (m_PlayMode == PlayMode::Update) {
        PlayPending();
    }
}

void SoundManager::LateUpdate() {
    if (m_PlayMode == PlayMode::LateUpdate) {
        PlayPending();
    } else if (m_PlayMode == PlayMode::Immediate && !m_SoundPlayList.empty()) {
        // Request has already played these; the list served only to spot duplicates. In Update
        // mode nothing is cleared here, so a request made after this frame's Update waits for the
        // next one.
        m_SoundPlayList.clear();
    }
}

// PlayNow checks the effects switch at this point, so a request accepted earlier in the frame is
// dropped unheard if effects have been turned off since.
void SoundManager::PlayPending() {
    // Playing never adds requests, so the list can be walked in place (and keeps its capacity).
    for (const SoundPlayInfo& info : m_SoundPlayList) {
        if (info.clip) {
            PlayNow(info);
        }
    }
    m_SoundPlayList.clear();
}

void SoundManager::ApplySoundSetting(bool bgmOn, bool soundOn) {
    SoundManager* manager = InstanceNotAutoCreate();
    if (manager == nullptr) {
        return;
    }
    bgmOn ? manager->EnableBGM() : manager->DisableBGM();
    soundOn ? manager->EnableSound() : manager->DisableSound();
}

// ---- clips ----

void SoundManager::LoadSounds() {
    m_AudioClipsDic.clear();
    ResourceManager* resources = ResourceManager::Instance();
    for (std::string_view folder : SoundDefine::soundsPaths) {
        if (resources == nullptr) {
            break;
        }
        for (auto& clip : resources->LoadAll<engine::AudioClip>(folder)) {
            // Folders are read in order, so a name present in both "Audios/explosion" and
            // "Audios/shoot" stays bound to the explosion clip.
            if (!m_AudioClipsDic.emplace(clip->Name(), clip).second) {
                Debuger::LogWarning(
                    "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = ",
                    clip->Name());
            }
        }
    }
    Debuger::Log("SoundManager: LoadSounds() : Finished! AudioClips.Count = ", m_AudioClipsDic.size());
}

SoundManager::AudioClipPtr SoundManager::GetAudioClip(std::string_view soundName) {
    if (soundName.empty()) {
        return nullptr;
    }
    if (const auto it = m_AudioClipsDic.find(soundName); it != m_AudioClipsDic.end()) {
        return it->second;
    }
    ResourceManager* resources = ResourceManager::Instance();
    if (resources == nullptr) {
        return nullptr;
    }
    // A name such as "fire9" that is not in the table becomes "Audios/explosion/fire9". Failures
    // are not remembered, so an unknown name attempts a load on each call.
    const std::string path = std::string(SoundDefine::soundsPaths.front()) + "/" + std::string(soundName);
    AudioClipPtr clip = resources->Load<engine::AudioClip>(path);
    if (clip) {
        m_AudioClipsDic.emplace(std::string(soundName), clip);
    }
    return clip;
}

// ---- effects ----

bool SoundManager::PlaySound2D(std::string_view soundName, float volume) {
    return PlaySound2D(GetAudioClip(soundName), volume);
}

bool SoundManager::PlaySound2D(const AudioClipPtr& clip, float volume) {
    return Request(clip, false, glm::vec3(0.0f), volume);
}

bool SoundManager::PlaySound3D(std::string_view soundName, const glm::vec3& atPosition, float volume) {
    return PlaySound3D(GetAudioClip(soundName), atPosition, volume);
}

bool SoundManager::PlaySound3D(const AudioClipPtr& clip, const glm::vec3& atPosition, float volume) {
    return Request(clip, true, atPosition, volume);
}

bool SoundManager::Request(const AudioClipPtr& clip, bool is3D, const glm::vec3& position, float volume) {
    if (!clip) {
        return false;
    }
    // Many bursts in one frame would otherwise stack the same clip into one loud blare.
    const bool requested = std::any_of(
        m_SoundPlayList.begin(), m_SoundPlayList.end(),
        [&](const SoundPlayInfo& info) { return info.soundName == clip->Name() || info.clip == clip; });
    // The first request wins: "fire1" at volume 0.2 and again at 1.0 within one frame plays once
    // at 0.2, and the second call's position is ignored too.
    if (requested) {
        return true;
    }
    // The request is listed even in Immediate mode or with effects off, because the duplicate
    // check above reads this list.
    m_SoundPlayList.push_back(SoundPlayInfo{clip->Name(), clip, is3D, position, volume, m_PlayMode});
    if (m_PlayMode == PlayMode::Immediate) {
        PlayNow(m_SoundPlayList.back());
    }
    return true;
}

void SoundManager::PlayNow(const SoundPlayInfo& info) {
    if (!m_IsSoundOn || !info.clip || !m_SoundSource) {
        return;
    }
    if (info.is3D) {
        m_SoundSource->PlayClip3D(info.clip, info.position, info.volume);
    } else {
        m_SoundSource->PlayClip2D(info.clip, info.volume);
    }
}

bool SoundManager::IsSoundPlaying(std::string_view soundName) const {
    return m_SoundSource && m_SoundSource->IsSoundPlaying(soundName);
}

void SoundManager::StopSound(const AudioClipPtr& clip) {
    if (m_SoundSource) {
        m_SoundSource->StopClipAll(clip);
    }
}

void SoundManager::StopSound(std::string_view clipName) {
    if (m_SoundSource) {
        m_SoundSource->StopClipAll(clipName);
    }
}

void SoundManager::StopAllSound() {
    if (m_SoundSource) {
        m_SoundSource->StopAll();
    }
}

// ---- switches ----

void SoundManager::DisableSound() {
    if (!m_IsSoundOn) {
        return;
    }
    StopAllSound();
    m_IsSoundOn = false;
    // Raised after the flag has changed, so a listener that asks IsSoundOn sees the new state.
    onSoundEnableChanged.Raise(false);
}

void SoundManager::EnableSound() {
    if (m_IsSoundOn) {
        return;
    }
    m_IsSoundOn = true;
    onSoundEnableChanged.Raise(true);
}

void SoundManager::DisableBGM() {
    if (!m_IsBGMOn) {
        return;
    }
    // The clip stays on the source, which is what lets EnableBGM start it again.
    StopBGM(false);
    m_IsBGMOn = false;
    onBGMEnableChanged.Raise(false);
}

void SoundManager::EnableBGM() {
    if (m_IsBGMOn) {
        return;
    }
    m_IsBGMOn = true;
    if (engine::AudioSource* bgm = m_BGM.Get(); bgm != nullptr && bgm->clip()) {
        bgm->Play();
    }
    onBGMEnableChanged.Raise(true);
}

// ---- music ----

bool SoundManager::PlayBGM(std::string_view soundName, float volume) {
    return PlayBGM(GetAudioClip(soundName), volume);
}

bool SoundManager::PlayBGM(const AudioClipPtr& clip, float volume) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (!clip || bgm == nullptr) {
        return false;
    }
    if (bgm->isPlaying()) {
        bgm->Stop();
    }
    bgm->SetClip(clip);
    bgm->SetVolume(volume);
    bgm->SetLoop(true);
    bgm->SetSpatialBlend(0.0f);
    if (m_IsBGMOn) {
        bgm->Play();
    }
    return true;
}

void SoundManager::StopBGM(bool clearCurrentClip) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (bgm == nullptr) {
        return;
    }
    if (bgm->isPlaying()) {
        bgm->Stop();
    }
    if (clearCurrentClip) {
        bgm->SetClip(nullptr);
    }
}

void SoundManager::SetBGMVolume(float volume) {
    if (engine::AudioSource* bgm = m_BGM.Get()) {
        bgm->SetVolume(volume);
    }
}

bool SoundManager::IsBGMPlaying() const {
    const engine::AudioSource* bgm = m_BGM.Get();
    return bgm != nullptr && bgm->isPlaying();
}

// Not const, because resolving the name may load a clip and add it to the table.
bool SoundManager::IsBGMPlayingWith(std::string_view soundName) {
    return IsBGMPlayingWith(GetAudioClip(soundName));
}

bool SoundManager::IsBGMPlayingWith(const AudioClipPtr& clip) const {
    const engine::AudioSource* bgm = m_BGM.Get();
    // Compares clip objects, not names, so two clips with equal names count as different music.
    return clip && bgm != nullptr && bgm->isPlaying() && bgm->clip().get() == clip.get();
}

// A frame of zero length adds no progress, so a running fade holds its volume and does not finish.
float SoundManager::FrameTime() const {
    return static_cast<float>(gameObject()->scene().runtime().time().deltaTime());
}

// One fade at a time may drive the music volume, so both fade starters call this first. A fade
// stopped midway does not reach its onFinish.
void SoundManager::StopFade() {
    m_CurrentBGMFadeCoroutine.Stop();
    m_CurrentBGMFadeCoroutine = {};
}

bool SoundManager::PlayBGMFadeIn(std::string_view soundName, float fadeInTime, float volume,
                                 Action onFinish) {
    return PlayBGMFadeIn(GetAudioClip(soundName), fadeInTime, volume, std::move(onFinish));
}

bool SoundManager::PlayBGMFadeIn(const AudioClipPtr& clip, float fadeInTime, float volume, Action onFinish) {
    if (!clip || m_BGM.Get() == nullptr) {
        return false;
    }
    StopFade();
    m_CurrentBGMFadeCoroutine =
        engine::StartRoutine(*this, FadeIn(clip, fadeInTime, volume, std::move(onFinish)));
    return true;
}

// The clip and callback are taken by value: the routine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Routine SoundManager::FadeIn(AudioClipPtr clip, float fadeInTime, float volume, Action onFinish) {
    engine::AudioSource* bgm = m_BGM.Get();
    if (bgm == nullptr) {
        co_return;
    }
    if (bgm->isPlaying()) {
        bgm->Stop();
    }
    bgm->SetClip(clip);
    bgm->SetVolume(0.0f);
    bgm->SetLoop(true);
    bgm->SetSpatialBlend(0.0f);
    if (m_IsBGMOn) {
        bgm->Play();
    }
    float progress = 0.0f;
    // For 2 seconds the speed is 0.5, so a 0.1 s frame adds 0.05 progress; with a target volume of
    // 0.8 the first step sets 0.04.
    const float speed = 1.0f / std::max(kMinFadeTime, fadeInTime);
    while (progress < 1.0f) {
        progress += speed * FrameTime();
        // The source is fetched anew each frame since it may vanish between frames; the loop still
        // runs out, so onFinish is called either way.
        if (engine::AudioSource* source = m_BGM.Get()) {
            source->SetVolume(std::lerp(0.0f, volume, std::min(progress, 1.0f)));
        }
        co_await engine::NextFrame{};
    }
    m_CurrentBGMFadeCoroutine = {};
    if (onFinish) {
        onFinish();
    }
}

void SoundManager::StopBGMFadeOut(float fadeOutTime, Action onFinish) {
    if (m_BGM.Get() == nullptr) {
        return;
    }
    // With nothing to fade, onFinish runs before this call returns, which is how CrossFadeBGM
    // starts its new clip at once. Without a music source, the return above drops onFinish
    // uncalled.
    if (!IsBGMPlaying()) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    StopFade();
    m_CurrentBGMFadeCoroutine = engine::StartRoutine(*this, FadeOut(fadeOutTime, std::move(onFinish)));
}

engine::Routine SoundManager::FadeOut(float fadeOutTime, Action onFinish) {
    float progress = 0.0f;
    const float speed = 1.0f / std::max(kMinFadeTime, fadeOutTime);
    // Starts from the current volume, not the full one: a fade-in cut off at 0.3 falls from 0.3
    // and stands at 0.15 halfway, without a jump.
    const float startVolume = m_BGM.Get() != nullptr ? m_BGM.Get()->volume() : 0.0f;
    while (progress < 1.0f) {
        progress += speed * FrameTime();
        if (engine::AudioSource* source = m_BGM.Get()) {
            source->SetVolume(std::lerp(startVolume, 0.0f, std::min(progress, 1.0f)));
        }
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* source = m_BGM.Get()) {
        source->Stop();
    }
    // Cleared before onFinish because a cross-fade starts its fade-in from there: StopFade would
    // otherwise stop this very routine, and clearing afterwards would lose the new handle.
    m_CurrentBGMFadeCoroutine = {};
    if (onFinish) {
        onFinish();
    }
}

void SoundManager::CrossFadeBGM(std::string_view soundName, float fadeOutTime, float fadeInTime,
                                float volume) {
    if (IsBGMPlayingWith(soundName)) {
        return;
    }
    const engine::Handle<SoundManager> self(this);
    // The name is copied because the caller's text may be gone when the fade-out ends. It is
    // resolved again then, so an unknown name fades the old music out and leaves silence.
    StopBGMFadeOut(fadeOutTime, [self, name = std::string(soundName), fadeInTime, volume] {
        if (SoundManager* manager = self.Get()) {
            manager->PlayBGMFadeIn(name, fadeInTime, volume, nullptr);
        }
    });
}

void SoundManager::CrossFadeBGM(const AudioClipPtr& clip, float fadeOutTime, float fadeInTime, float volume) {
    if (IsBGMPlayingWith(clip)) {
        return;
    }
    const engine::Handle<SoundManager> self(this);
    // Capturing the clip shares its ownership, keeping it alive until the fade-in takes over.
    StopBGMFadeOut(fadeOutTime, [self, clip, fadeInTime, volume] {
        if (SoundManager* manager = self.Get()) {
            manager->PlayBGMFadeIn(clip, fadeInTime, volume, nullptr);
        }
    });
}

// ---- handles ----

std::shared_ptr<ISoundPlayer> SoundManager::CreateSoundPlayer() {
    return CreateSoundPlayer(std::string());
}

std::shared_ptr<ISoundPlayer> SoundManager::CreateSoundPlayer(std::string name) {
    // Null when there is no pool, so callers check the handle before using it.
    return m_SoundSource ? m_SoundSource->CreateSoundPlayer(std::move(name)) : nullptr;
}

void SoundManager::StopAndReleaseSoundPlayer(std::string_view name) {
    if (m_SoundSource) {
        m_SoundSource->StopAndReleaseSoundPlayer(name);
    }
}
