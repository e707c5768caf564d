/*
 * Playback settings live in the component and outlast its voice, which exists only once Play has
 * needed one. The volume and clip setters store their value first and forward it when a voice
 * exists; Play hands over the whole set again before starting, which is how changes to loop and
 * blend get through.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// NaN is tested apart because std::clamp would pass it through; it becomes 0.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// mVoice is left null, so the copy takes a channel of its own at its first Play.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      mClip(other.mClip),
      mVolume(other.mVolume),
      mLoop(other.mLoop),
      mPlayOnAwake(other.mPlayOnAwake),
      mSpatialBlend(other.mSpatialBlend) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == mClip) {
        return;
    }
    mClip = std::move(clip);
    if (mVoice) {
        mVoice->SetClip(mClip);  // a different clip stops the voice
    }
}

void AudioSource::SetVolume(float volume) {
    mVolume = Unit(volume);
    if (mVoice) {
        mVoice->SetVolume(mVolume);
    }
}

void AudioSource::SetSpatialBlend(float blend) {
    mSpatialBlend = Unit(blend);
}

void AudioSource::Play() {
    if (!mClip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        LogLine(LogSeverity::Warning, "AUDIO: cannot play the disabled audio source on '" + name() + "'");
        return;
    }
    if (!mVoice) {
        // Voices are taken when first needed, so sources that never sound hold no mixer channel.
        mVoice = AudioOutput::Of(gameObject()->scene().runtime()).device().CreateVoice();
        if (!mVoice) {
            return;
        }
    }
    mVoice->SetClip(mClip);
    mVoice->SetVolume(mVolume);
    mVoice->SetLoop(mLoop);
    mVoice->SetSpatialBlend(mSpatialBlend);
    mVoice->Play();
}

void AudioSource::Stop() {
    if (mVoice) {
        mVoice->Stop();
    }
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake && mClip) {
        Play();
    }
}

// The voice survives this, so the channel stays reserved while disabled and a later Play reuses
// it.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    mVoice.reset();
}

}  // namespace engine
