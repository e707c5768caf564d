/*
 * Pools scene audio sources so that an effect can play without a new object each time. A source is
 * taken through PopIdleSource, for a one-shot clip or for a SoundPlayer handle, and comes back
 * through MoveToIdle: OnUpdate sweeps up silent one-shots, while a handle's source waits for
 * Release. m_Sources owns the infos; the two lists and the handles hold raw pointers into it, so
 * those pointers must be cleared before an info is freed. Init has to run first, because without a
 * root no source can be made.
 */
#include "framework/sound/sound_source.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"

namespace {

void Erase(std::vector<AudioSourceInfo*>& list, const AudioSourceInfo* info) {
    std::erase(list, info);
}

}  // namespace

// Callers may hold shared handles longer than the pool lives. Detach clears their pointers to the
// pool and its infos, so a later Play, Stop or Release on them does nothing.
SoundSource::~SoundSource() {
    for (const auto& player : m_SoundPlayerList) {
        player->Detach();
    }
}

// With preInitSourceCount 5 and maxCount 3, the last two CreateSource calls return null and
// sound_0 to sound_2 are left idle. Each source must be listed before the next is made, because
// SourceCount adds up the two lists and gives both the bound and the next name.
void SoundSource::Init(engine::Transform* root, int preInitSourceCount, int maxCount) {
    m_Root = root;
    m_MaxCount = maxCount;
    for (int i = 0; i < preInitSourceCount; ++i) {
        if (AudioSourceInfo* info = CreateSource()) {
            m_AudioSourceIdleList.push_back(info);
        }
    }
}

std::shared_ptr<const engine::AudioClip> SoundSource::ResolveClip(std::string_view name) const {
    return m_ResolveClip ? m_ResolveClip(name) : nullptr;
}

// The new info is in neither list yet, so the caller has to add it to one. Null means the bound is
// met, the root is gone or no object could be made.
AudioSourceInfo* SoundSource::CreateSource() {
    if (m_MaxCount > 0 && SourceCount() >= m_MaxCount) {
        return nullptr;
    }
    engine::Transform* root = m_Root.Get();
    if (root == nullptr) {
        return nullptr;
    }
    // Named by the count before this one (sound_0, sound_1, ...), as the pool has always done.
    engine::GameObject* go =
        root->gameObject()->scene().CreateGameObject("sound_" + std::to_string(SourceCount()), root);
    if (go == nullptr) {
        return nullptr;
    }
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    auto info = std::make_unique<AudioSourceInfo>();
    info->source = source;
    info->go = go;
    ResetSource(*info);
    m_Sources.push_back(std::move(info));
    // The info sits behind a unique_ptr, so this address stays valid when m_Sources grows and
    // moves its elements.
    return m_Sources.back().get();
}

// Volume and spatial blend keep their old values, which is why PlayClip2D and PlayClip3D set both
// on each play. The component and its object are checked separately because either may be gone.
void SoundSource::ResetSource(AudioSourceInfo& info) {
    info.clip.reset();
    if (engine::AudioSource* source = info.source.Get()) {
        source->SetClip(nullptr);
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
    }
    if (engine::GameObject* go = info.go.Get()) {
        go->SetActive(false);
        go->transform()->SetLocalPosition(glm::vec3(0.0f));
    }
}

// The inUse flag decides whether the info joins the idle list. On a second call it is already
// false, so the source is reset again but not listed twice.
void SoundSource::MoveToIdle(AudioSourceInfo& info) {
    ResetSource(info);
    info.owner = nullptr;
    Erase(m_AudioSourceUsingList, &info);
    if (info.inUse) {
        info.inUse = false;
        m_AudioSourceIdleList.push_back(&info);
    }
}

// The order matters: the raw pointers in both lists and in the handles are cleared first, and only
// then does m_Sources free the infos. The other way round, these IsAlive checks would read freed
// memory.
void SoundSource::DropDeadSources() {
    const auto dead = [](const AudioSourceInfo* info) { return !info->IsAlive(); };
    if (std::none_of(m_Sources.begin(), m_Sources.end(), [](const auto& s) { return !s->IsAlive(); })) {
        return;
    }
    std::erase_if(m_AudioSourceIdleList, dead);
    std::erase_if(m_AudioSourceUsingList, dead);
    for (const auto& player : m_SoundPlayerList) {
        if (player->audioSourceInfo != nullptr && !player->audioSourceInfo->IsAlive()) {
            player->audioSourceInfo = nullptr;
        }
    }
    std::erase_if(m_Sources, [](const auto& s) { return !s->IsAlive(); });
}

// Takes from the front while MoveToIdle adds at the back, so the source idle longest is reused
// first. With maxCount 2 and both sources in use, CreateSource refuses and the result is null.
AudioSourceInfo* SoundSource::PopIdleSource() {
    DropDeadSources();
    if (m_AudioSourceIdleList.empty()) {
        if (AudioSourceInfo* made = CreateSource()) {
            m_AudioSourceIdleList.push_back(made);
        }
    }
    if (m_AudioSourceIdleList.empty()) {
        return nullptr;
    }
    AudioSourceInfo* info = m_AudioSourceIdleList.front();
    m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
    info->inUse = true;
    m_AudioSourceUsingList.push_back(info);
    if (engine::GameObject* go = info->go.Get()) {
        go->SetActive(true);
    }
    return info;
}

void SoundSource::OnUpdate() {
    DropDeadSources();
    // Runs backwards because MoveToIdle erases the current entry, and the entries that then shift
    // down have already been visited.
    for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
        AudioSourceInfo* info = m_AudioSourceUsingList[i];
        // A handle's source stays with the handle even while silent; taking it here would let the
        // handle's Release hand it back a second time.
        const engine::AudioSource* source = info->source.Get();
        if (info->owner != nullptr || (source != nullptr && source->isPlaying())) {
            continue;
        }
        MoveToIdle(*info);
    }
}

void SoundSource::PushSource(AudioSourceInfo* info) {
    if (info == nullptr || !info->IsAlive()) {
        return;
    }
    if (engine::AudioSource* source = info->source.Get()) {
        source->Stop();
    }
    MoveToIdle(*info);
}

// The clip is checked before a source is popped, so a null clip takes nothing from the pool.
bool SoundSource::PlayClip2D(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (!clip) {
        return false;
    }
    AudioSourceInfo* info = PopIdleSource();
    engine::AudioSource* source = info != nullptr ? info->source.Get() : nullptr;
    if (source == nullptr) {
        return false;
    }
    info->clip = clip;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(false);
    source->SetSpatialBlend(0.0f);
    source->Play();
    return true;
}

bool SoundSource::PlayClip3D(const std::shared_ptr<const engine::AudioClip>& clip,
                             const glm::vec3& atPosition, float volume) {
    if (!clip) {
        return false;
    }
    AudioSourceInfo* info = PopIdleSource();
    engine::AudioSource* source = info != nullptr ? info->source.Get() : nullptr;
    if (source == nullptr) {
        return false;
    }
    source->transform()->SetPosition(atPosition);
    info->clip = clip;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(false);
    source->SetSpatialBlend(1.0f);
    source->Play();
    return true;
}

template <class Match>
void SoundSource::StopWhere(Match match) {
    DropDeadSources();
    // Loops over a copy, because MoveToIdle erases from the in-use list on the way.
    const std::vector<AudioSourceInfo*> inUse = m_AudioSourceUsingList;
    for (AudioSourceInfo* info : inUse) {
        if (!match(*info)) {
            continue;
        }
        if (engine::AudioSource* source = info->source.Get()) {
            source->Stop();
        }
        if (info->owner == nullptr) {
            MoveToIdle(*info);
        }
    }
}

void SoundSource::StopClipAll(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) {
        return;
    }
    StopWhere([&](const AudioSourceInfo& info) { return info.clip == clip; });
}

void SoundSource::StopClipAll(std::string_view clipName) {
    StopWhere([&](const AudioSourceInfo& info) { return info.clip && info.clip->Name() == clipName; });
}

void SoundSource::StopAll() {
    StopWhere([](const AudioSourceInfo&) { return true; });
}

// Goes by the list, not by what is heard: a one-shot that has ended counts until it is taken back,
// and a handle's source counts until Release.
bool SoundSource::IsPlaying() const {
    return !m_AudioSourceUsingList.empty();
}

bool SoundSource::IsSoundPlaying(std::string_view soundName) const {
    return std::any_of(
        m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(),
        [&](const AudioSourceInfo* info) { return info->clip && info->clip->Name() == soundName; });
}

// The pool keeps its own reference, so a handle dropped by its caller lives on and holds its
// source until released. Names are not checked for duplicates; StopAndReleaseSoundPlayer releases
// the first match.
std::shared_ptr<ISoundPlayer> SoundSource::CreateSoundPlayer(std::string name) {
    AudioSourceInfo* info = PopIdleSource();
    if (info == nullptr) {
        return nullptr;
    }
    auto player = std::make_shared<SoundPlayer>(info, this, std::move(name));
    info->owner = player.get();
    m_SoundPlayerList.push_back(player);
    return player;
}

void SoundSource::StopAndReleaseSoundPlayer(std::string_view name) {
    if (name.empty()) {
        return;
    }
    const auto it = std::find_if(m_SoundPlayerList.begin(), m_SoundPlayerList.end(),
                                 [&](const auto& player) { return player->name == name; });
    if (it != m_SoundPlayerList.end()) {
        const std::shared_ptr<SoundPlayer> player = *it;  // Release removes it from the list
        player->Release();
    }
}

void SoundSource::RemoveSoundPlayer(ISoundPlayer* player) {
    std::erase_if(m_SoundPlayerList, [player](const auto& held) { return held.get() == player; });
}

// ---- SoundPlayer ----

engine::AudioSource* SoundPlayer::Source() const {
    return audioSourceInfo != nullptr ? audioSourceInfo->source.Get() : nullptr;
}

bool SoundPlayer::IsPlaying() const {
    const engine::AudioSource* source = Source();
    return source != nullptr && source->isPlaying();
}

bool SoundPlayer::Is2D() const {
    const engine::AudioSource* source = Source();
    return source != nullptr && source->spatialBlend() == 0.0f;
}

void SoundPlayer::SetIs2D(bool is2D) {
    if (engine::AudioSource* source = Source()) {
        source->SetSpatialBlend(is2D ? 0.0f : 1.0f);
    }
}

float SoundPlayer::Volume() const {
    const engine::AudioSource* source = Source();
    return source != nullptr ? source->volume() : 0.0f;
}

void SoundPlayer::SetVolume(float volume) {
    if (engine::AudioSource* source = Source()) {
        source->SetVolume(volume);
    }
}

bool SoundPlayer::Loop() const {
    const engine::AudioSource* source = Source();
    return source != nullptr && source->loop();
}

void SoundPlayer::SetLoop(bool loop) {
    if (engine::AudioSource* source = Source()) {
        source->SetLoop(loop);
    }
}

void SoundPlayer::Play(std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* source = Source();
    if (source == nullptr || !clip) {
        return;
    }
    source->Stop();
    // Stored before the next line, since std::move leaves the parameter empty.
    audioSourceInfo->clip = clip;
    source->SetClip(std::move(clip));
    source->Play();
}

void SoundPlayer::Play(std::string_view soundName) {
    if (soundSource == nullptr) {
        return;
    }
    if (auto clip = soundSource->ResolveClip(soundName)) {
        Play(std::move(clip));
    }
}

void SoundPlayer::Stop() {
    if (engine::AudioSource* source = Source()) {
        source->Stop();
    }
}

// Both pointers are copied before Detach clears them. A second Release then finds no pool and
// returns.
void SoundPlayer::Release() {
    SoundSource* pool = soundSource;
    AudioSourceInfo* info = audioSourceInfo;
    Detach();
    if (pool == nullptr) {
        return;
    }
    if (info != nullptr) {
        // PushSource returns early for a dead info without reaching MoveToIdle, so the owner is
        // cleared here and cannot outlast the handle.
        info->owner = nullptr;
        pool->PushSource(info);
    }
    pool->RemoveSoundPlayer(this);  // may free this handle; nothing of it is used afterwards
}
