// The device and its voices over the silent backend, whose clock is the time given to Update.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/support/log_capture.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;

using testing_support::LogCapture;

// At 1000 Hz one frame is one millisecond, so 0.5 s is 500 frames. Rounding keeps a product that
// lands just under a whole number from losing a frame.
std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds, const char* name = "clip") {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 1000));
    return AudioClip::FromSamples(name, 1000, 1, std::vector<std::int16_t>(frames, 100));
}

// Each test gets a fresh device on the explicitly chosen silent backend. Sound time moves only
// when the test calls Update, so the timings below are repeatable and need no waiting. Voices are
// locals of the test body and so are destroyed before the device.
class SilentDevice : public ::testing::Test {
protected:
    static engine::AudioDeviceSettings Silent() {
        engine::AudioDeviceSettings settings;
        settings.backend = engine::AudioBackendKind::Silent;
        return settings;
    }
    AudioDevice device{Silent()};
    std::shared_ptr<const AudioClip> half = ClipOfSeconds(0.5, "half");
};

TEST_F(SilentDevice, OpensSilentAndUsable) {
    EXPECT_TRUE(device.IsOpen());
    EXPECT_TRUE(device.IsSilent());
    EXPECT_EQ(device.VoiceCount(), 0);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 1.0f);
    EXPECT_FALSE(device.IsMuted());
}

TEST_F(SilentDevice, ANewVoiceHasTheDefaultSettings) {
    auto voice = device.CreateVoice();
    ASSERT_TRUE(voice);
    EXPECT_EQ(device.VoiceCount(), 1);
    EXPECT_FALSE(voice->Clip());
    EXPECT_FLOAT_EQ(voice->Volume(), 1.0f);
    EXPECT_FALSE(voice->Loop());
    EXPECT_FLOAT_EQ(voice->SpatialBlend(), 0.0f);
    EXPECT_FALSE(voice->IsPlaying());
    // The count follows the lifetime of the returned voice: destroying the object is what gives
    // its place back.
    voice.reset();
    EXPECT_EQ(device.VoiceCount(), 0);
}

TEST_F(SilentDevice, AOneShotPlaysForExactlyItsLength) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.25);
    // 0.25 + 0.24 leaves 10 ms of the 0.5 s clip, which the next 0.01 uses up. Reaching the length
    // exactly already counts as the end.
    device.Update(0.24);
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.01);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FALSE(voice->IsPaused());
    EXPECT_EQ(voice->Clip(), half) << "an ended one-shot keeps its clip for the next Play";
}

TEST_F(SilentDevice, PlayRestartsFromTheBeginning) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    device.Update(0.4);
    // Without the restart the two 0.4 s steps would add up to 0.8 s and pass the end. With it only
    // 0.4 s count, and the last 0.1 s finishes the clip.
    voice->Play();
    device.Update(0.4);
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.1);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, ALoopKeepsPlayingUntilStopped) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->SetLoop(true);
    voice->Play();
    // 200 steps of 1/45 s are about 4.4 s, nearly nine passes through the clip, with steps that do
    // not line up with its end.
    for (int frame = 0; frame < 200; ++frame) {
        device.Update(1.0 / 45);
    }
    EXPECT_TRUE(voice->IsPlaying());
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    device.Update(1.0);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, LoopIsReadWhenPlayStarts) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->SetLoop(true);
    voice->Play();
    // Clearing the flag does not touch the sound already started: it survives 2.0 s, four clip
    // lengths. The next Play picks up the new value and ends after 0.5 s.
    voice->SetLoop(false);
    device.Update(2.0);
    EXPECT_TRUE(voice->IsPlaying());
    voice->Play();
    device.Update(0.5);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    device.Update(0.3);
    voice->Pause();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->IsPaused());
    // Time spent paused does not count. The place stays at 0.3 s, so 0.19 s more reaches 0.49 and
    // the following 0.02 passes the end.
    device.Update(10.0);
    voice->Resume();
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.19);
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.02);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, PauseAndResumeDoNothingWhenNotPlaying) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    // A voice that never started has no place to hold, so Pause must not leave it marked as
    // paused.
    voice->Pause();
    EXPECT_FALSE(voice->IsPaused());
    voice->Resume();
    EXPECT_FALSE(voice->IsPlaying());

    voice->Play();
    voice->Pause();
    // Stop also clears the paused state; otherwise Resume would bring back a sound that was
    // stopped.
    voice->Stop();
    EXPECT_FALSE(voice->IsPaused());
    voice->Resume();
    EXPECT_FALSE(voice->IsPlaying()) << "a stopped voice does not resume";
}

TEST_F(SilentDevice, PlayWithoutAClipDoesNothing) {
    auto voice = device.CreateVoice();
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, ADifferentClipStopsTheVoiceTheSameClipDoesNot) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    // Setting the clip that is already there must not interrupt the sound, so callers may assign
    // it repeatedly.
    voice->SetClip(half);
    EXPECT_TRUE(voice->IsPlaying());
    voice->SetClip(ClipOfSeconds(2.0));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    // Null counts as a different clip: it stops the voice and leaves it without one.
    voice->SetClip(nullptr);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FALSE(voice->Clip());
}

TEST_F(SilentDevice, VolumesAndBlendAreClampedToTheUnitRange) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
    // would let it through. It is kept as 0, which is silence for a volume.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float given;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {nan, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    auto voice = device.CreateVoice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        voice->SetVolume(c.given);
        EXPECT_FLOAT_EQ(voice->Volume(), c.kept);
        voice->SetSpatialBlend(c.given);
        EXPECT_FLOAT_EQ(voice->SpatialBlend(), c.kept);
        device.SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(device.MasterVolume(), c.kept);
    }
}

// Mute affects what is heard, not the passing of time, so code that waits for a sound to end
// behaves the same with the sound off. The master volume is kept apart from the mute flag and is
// still there when mute goes off.
TEST_F(SilentDevice, MutedVoicesStillPlayAndEndOnTime) {
    device.SetMasterVolume(0.7f);
    device.SetMuted(true);
    EXPECT_TRUE(device.IsMuted());
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.7f) << "mute keeps the master volume";
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    device.Update(0.5);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(SilentDevice, BadFrameTimesAreIgnored) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->Play();
    // Each of these would harm a running clock if it were added: a negative step rewinds it, NaN
    // spoils every later comparison and infinity ends all sounds at once.
    for (double dt :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0}) {
        device.Update(dt);
    }
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(SilentDevice, VoicesPlayIndependently) {
    auto a = device.CreateVoice();
    auto b = device.CreateVoice();
    a->SetClip(half);
    b->SetClip(ClipOfSeconds(1.0));
    a->Play();
    b->Play();
    // 0.6 s is past the end of the half-second clip but not of the one-second clip, so each voice
    // must keep its own place.
    device.Update(0.6);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(SilentDevice, AReusedChannelStartsQuiet) {
    auto looping = device.CreateVoice();
    looping->SetClip(half);
    looping->SetLoop(true);
    looping->Play();
    // The voice is destroyed while its loop is still running. The voice created next must not
    // inherit that sound, whichever channel it is given.
    looping.reset();
    auto next = device.CreateVoice();
    EXPECT_EQ(device.VoiceCount(), 1);
    EXPECT_FALSE(next->IsPlaying());
    EXPECT_FALSE(next->IsPaused());
}

TEST_F(SilentDevice, GrowsPastTheInitialVoicesUpToTheLimit) {
    std::vector<std::unique_ptr<engine::AudioVoice>> voices;
    for (int i = 0; i < AudioDevice::kMaxVoices; ++i) {
        // Every voice loops, so none can end by itself and free anything while the limit is being
        // reached.
        voices.push_back(device.CreateVoice());
        ASSERT_TRUE(voices.back()) << i;
        voices.back()->SetClip(half);
        voices.back()->SetLoop(true);
        voices.back()->Play();
    }
    EXPECT_EQ(device.VoiceCount(), AudioDevice::kMaxVoices);
    for (const auto& voice : voices) {
        ASSERT_TRUE(voice->IsPlaying());
    }
    {
        LogCapture log;
        // The first of the 100 refusals is logged and the other 99 are only counted.
        for (int frame = 0; frame < 100; ++frame) {
            EXPECT_FALSE(device.CreateVoice());
        }
        EXPECT_EQ(log.Lines().size(), 1u) << "one line for a run of refusals, not one per request";
    }
    voices.pop_back();
    LogCapture log;
    // The first success after a run of refusals ends the run and logs the number held back: 100
    // refused less the one already reported is 99. The capture is opened before this call so that
    // it sees the line.
    voices.push_back(device.CreateVoice());
    EXPECT_TRUE(voices.back()) << "a destroyed voice frees its place";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("99 more requests were refused"), std::string::npos) << log.Lines()[0];
    EXPECT_FALSE(device.CreateVoice());
    EXPECT_EQ(log.Lines().size(), 2u) << "a new run of refusals is reported again";
}

TEST_F(SilentDevice, VoicesOutliveTheClosedDeviceSilently) {
    auto voice = device.CreateVoice();
    voice->SetClip(half);
    voice->SetLoop(true);
    voice->Play();
    device.Close();
    // Closing twice must be harmless.
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(voice->IsPlaying());
    // A voice may outlive its device's output. Play then has no effect, while settings such as the
    // volume are still stored and can be read back.
    voice->Play();
    voice->SetVolume(0.5f);
    device.SetMasterVolume(0.5f);
    device.Update(1.0);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Volume(), 0.5f);
    LogCapture log;
    // A closed device gives no voice and says so once.
    EXPECT_FALSE(device.CreateVoice());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioDeviceFallback, AnOutputThatCannotOpenFallsBackToSilenceWithOneLine) {
    LogCapture log;
    engine::AudioDeviceSettings settings;
    // The backend is left at its default here, so the device tries a real output first and fails
    // on the driver name.
    settings.driver = "no-such-driver";
    AudioDevice device(settings);
    EXPECT_TRUE(device.IsOpen());
    EXPECT_TRUE(device.IsSilent());
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 can match only at the start of the line, so this checks the prefix.
    EXPECT_EQ(log.Lines()[0].rfind("AUDIO: no sound device (", 0), 0u) << log.Lines()[0];

    auto voice = device.CreateVoice();
    voice->SetClip(ClipOfSeconds(0.1));
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    // After the fallback the device counts as open and its clock is again the time given to
    // Update, so game code needs no special case for a machine without sound.
    device.Update(0.1);
    EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
