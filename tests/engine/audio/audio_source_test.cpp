// The audio source component over the runtime's audio output, on the silent backend (its clock is
// the frames' unscaled time).
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace {

// One frame is one millisecond at this rate, so 0.1 s gives 100 frames.
std::shared_ptr<const engine::AudioClip> ClipOfSeconds(double seconds, const char* name) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 1000));
    return engine::AudioClip::FromSamples(name, 1000, 1, std::vector<std::int16_t>(frames, 100));
}

// Opens the runtime's audio output on the silent backend before a test makes any source. Members
// are built in order and destroyed in reverse: the sink writes into lines and so comes after it,
// and the runtime comes after the sink so that whatever it logs while starting or shutting down is
// still caught.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine::AudioDeviceSettings silent;
        silent.backend = engine::AudioBackendKind::Silent;
        engine::AudioOutput::Of(runtime).Open(silent);
    }
    engine::AudioSource* MakeSource(const char* name = "speaker") {
        auto* source = runtime.scene().CreateGameObject(name)->AddComponent<engine::AudioSource>();
        // Play on awake is on by default; turning it off leaves the start of each sound to the
        // test.
        source->SetPlayOnAwake(false);
        return source;
    }

    std::vector<std::string> lines;
    engine::ScopedLogSink sink{
        [this](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }};
    engine::Runtime runtime;
    std::shared_ptr<const engine::AudioClip> tenth = ClipOfSeconds(0.1, "tenth");
};

TEST_F(AudioSourceTest, AOneShotPlaysAtOnceAndEndsAfterItsLengthOfFrameTime) {
    engine::AudioSource* source = MakeSource();
    source->SetClip(tenth);
    source->Play();
    EXPECT_TRUE(source->isPlaying());  // at once, not from the next frame
    runtime.Step(0.06);
    EXPECT_TRUE(source->isPlaying());
    // The two steps add up to 0.12 s, past the 0.1 s clip; after the first, at 0.06 s, it is still
    // sounding.
    runtime.Step(0.06);
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(true);
    source->Play();
    // Five steps make 0.3 s, three times the clip, so only a loop can still be playing.
    for (int i = 0; i < 5; ++i) {
        runtime.Step(0.06);
    }
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, HiddenSourcesDoNotPlayAndHidingStopsTheSound) {
    engine::AudioSource* source = MakeSource("hidden");
    source->SetClip(tenth);
    source->gameObject()->SetActive(false);
    // Play on a source whose object is inactive is refused with one log line that names the
    // object, so the caller can find it.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("disabled audio source on 'hidden'"), std::string::npos);

    source->gameObject()->SetActive(true);
    source->SetLoop(true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->gameObject()->SetActive(true);
    source->SetClip(ClipOfSeconds(0.2, "other"));  // a different clip stops it too
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceComesAlive) {
    engine::GameObject* go = runtime.scene().CreateGameObject("speaker");
    // The object is made inactive before the component is added, so the clip can be set before the
    // source comes alive. Added to an active object, the source would come alive while it still
    // had no clip.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    EXPECT_TRUE(source->playOnAwake());
    source->SetClip(tenth);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsNotThePlayingState) {
    engine::AudioSource* source = MakeSource();
    source->SetClip(tenth);
    source->SetVolume(0.25f);
    source->SetLoop(true);
    // The value is clamped to 1 when it is set, and the copy below receives the clamped value.
    source->SetSpatialBlend(2.0f);  // clamped
    source->Play();

    engine::GameObject* copy = engine::Instantiate(*source->gameObject());
    auto* copied = copy->GetComponent<engine::AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), tenth);
    EXPECT_FLOAT_EQ(copied->volume(), 0.25f);
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->playOnAwake());
    EXPECT_FLOAT_EQ(copied->spatialBlend(), 1.0f);
    // The copy has play on awake off, as the source does, so it could only be playing if the
    // playing state had been copied along with the settings.
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
