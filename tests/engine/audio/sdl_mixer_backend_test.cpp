// The SDL_mixer backend on SDL's "dummy" driver, which consumes sound in real time without hardware,
// so these run on any machine. Waits are short and bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The sign flips every 25 samples, so a full cycle is 50 samples: a square wave of 441 Hz at this
// rate.
std::shared_ptr<const engine::AudioClip> Tone(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * 22050);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>((i / 25) % 2 ? 3000 : -3000);
    }
    return engine::AudioClip::FromSamples("tone", 22050, 1, std::move(samples));
}

// Opens a real mixer with a small buffer and only two voices, so that the growth test soon needs
// more. The log sink is declared before the device and therefore drops its lines from opening to
// closing.
class DummyOutput : public ::testing::Test {
protected:
    static engine::AudioDeviceSettings Dummy() {
        engine::AudioDeviceSettings settings;
        settings.driver = "dummy";
        settings.bufferFrames = 512;
        settings.initialVoices = 2;
        return settings;
    }
    // If the driver fails, the device falls back to the silent backend, whose clock moves only
    // with Update. The waits below would then run to their limits, so each test stops here with a
    // clear reason instead.
    void SetUp() override { ASSERT_FALSE(device.IsSilent()) << "SDL's dummy audio driver did not open"; }

    // Waits until the voice stops playing; the time it took, or nothing after `limit`.
    static std::optional<Clock::duration> WaitUntilSilent(const engine::AudioVoice& voice,
                                                          Clock::duration limit) {
        const auto start = Clock::now();
        while (voice.IsPlaying()) {
            // The limit is checked on every pass, so a voice that never ends fails the test
            // instead of hanging it.
            if (Clock::now() - start > limit) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(2ms);
        }
        return Clock::now() - start;
    }

    engine::ScopedLogSink quiet{[](engine::LogSeverity, std::string_view) {}};
    engine::AudioDevice device{Dummy()};
};

TEST_F(DummyOutput, AOneShotEndsAfterRoughlyItsLength) {
    auto voice = device.CreateVoice();
    voice->SetClip(Tone(0.1));
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    const auto took = WaitUntilSilent(*voice, 3s);
    ASSERT_TRUE(took) << "the one-shot never ended";
    // The clip lasts 100 ms. The lower bound is loose because buffering and thread timing shift
    // the measured end, yet it still catches a sound that was dropped at once.
    EXPECT_GE(*took, 50ms) << "ended long before its length: it did not really play";
}

TEST_F(DummyOutput, ALoopPlaysOnAndStopsAtOnce) {
    auto voice = device.CreateVoice();
    voice->SetClip(Tone(0.05));
    voice->SetLoop(true);
    voice->Play();
    // 200 ms is four times the clip's length, so a one-shot would have ended by now.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(DummyOutput, PausedSoundDoesNotEndUntilResumed) {
    auto voice = device.CreateVoice();
    voice->SetClip(Tone(0.1));
    voice->Play();
    voice->Pause();
    // The wait is longer than the whole 100 ms clip, so a pause that did not hold the sound would
    // show as an ended voice.
    std::this_thread::sleep_for(250ms);
    EXPECT_TRUE(voice->IsPaused());
    EXPECT_FALSE(voice->IsPlaying());
    voice->Resume();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(WaitUntilSilent(*voice, 3s));
}

TEST_F(DummyOutput, RestartingAVoiceKeepsItPlaying) {
    auto voice = device.CreateVoice();
    voice->SetClip(Tone(0.2));
    // The restarts come about 1 ms apart on a 200 ms clip, so each Play interrupts the one before.
    // The end of the interrupted sound must not be taken for the end of the new one.
    for (int i = 0; i < 20; ++i) {
        voice->Play();
        ASSERT_TRUE(voice->IsPlaying()) << i;
        std::this_thread::sleep_for(1ms);
    }
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(DummyOutput, ChannelsGrowForMoreVoicesThanOpenedWith) {
    const auto clip = Tone(0.05);
    std::vector<std::unique_ptr<engine::AudioVoice>> voices;
    // Seven voices exceed the two the device was opened with. Those already looping must keep
    // playing while channels are added, and all seven share one clip.
    for (int i = 0; i < 7; ++i) {
        voices.push_back(device.CreateVoice());
        ASSERT_TRUE(voices.back());
        voices.back()->SetClip(clip);
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    std::this_thread::sleep_for(100ms);
    for (const auto& voice : voices) {
        EXPECT_TRUE(voice->IsPlaying());
    }
}

TEST_F(DummyOutput, ClipsAndVoicesSurviveTheDeviceAndReleaseCleanly) {
    auto clip = Tone(0.05);
    auto voice = device.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(true);
    voice->Play();
    device.Update(0.02);
    // The device closes while the voice is looping and before the voice and clip are released, so
    // both must cope with the mixer being gone.
    device.Close();
    EXPECT_FALSE(voice->IsPlaying());
    voice.reset();
    clip.reset();
}

TEST_F(DummyOutput, OnlyOneMixerAtATime) {
    // The fixture's device already holds the mixer, so the second one falls back to silence
    // instead of disturbing it.
    engine::AudioDevice second{Dummy()};
    EXPECT_TRUE(second.IsSilent());
}

TEST_F(DummyOutput, ADroppedClipIsReleasedAndANewOneStillPlays) {
    auto voice = device.CreateVoice();
    // The test keeps no pointer of its own to this clip, so clearing it on the voice below lets it
    // go.
    voice->SetClip(Tone(0.05));
    voice->Play();
    voice->SetClip(nullptr);
    device.Update(0.02);  // the first clip no longer exists: its mixer copy goes
    voice->SetClip(Tone(0.05));
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(WaitUntilSilent(*voice, 3s));
}

}  // namespace
