/*
 * Builds clips from WAV bytes in memory, from a file on disk and from raw samples, then checks
 * name, rate, channels, frame count and length in seconds. SilentWav encodes a minimal file that
 * serves both the byte and the file tests. Refused input gives a null clip and one log line, so
 * the tests that count lines open their LogCapture just before the calls that should fail.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/support/log_capture.h"
#include "tests/engine/support/temp_folder.h"

namespace {

using testing_support::LogCapture;

// A 16-bit mono WAV file of `frames` silent frames.
std::vector<std::uint8_t> SilentWav(std::uint32_t rate, std::uint32_t frames) {
    std::vector<std::uint8_t> b;
    auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto id = [&](const char* s) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<std::uint8_t>(s[i]));
        }
    };
    id("RIFF");
    // The RIFF size leaves out the first eight bytes: 36 header bytes remain, plus two per frame,
    // so 11025 frames give 22086.
    u32(36 + frames * 2);
    id("WAVE");
    id("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    id("data");
    u32(frames * 2);
    b.resize(b.size() + std::size_t{frames} * 2, 0);
    return b;
}

TEST(AudioClip, FromWavKeepsTheNameAndMeasuresTheLength) {
    const auto clip = engine::AudioClip::FromWav("boom1", SilentWav(22050, 11025));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "boom1");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->FrameCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
}

TEST(AudioClip, BadBytesGiveNullAndOneLineNamingTheClip) {
    LogCapture log;
    EXPECT_FALSE(engine::AudioClip::FromWav("fire3", std::vector<std::uint8_t>(100, 0)));
    // The header here is well formed and only the data chunk is empty, so the refusal must come
    // from the missing samples and not from parsing.
    EXPECT_FALSE(engine::AudioClip::FromWav("empty", SilentWav(22050, 0)));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("\"fire3\""), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find("no samples"), std::string::npos) << log.Lines()[1];
}

TEST(AudioClip, FromFileNamesTheClipAfterTheFileWithoutExtension) {
    const testing_support::TempFolder folder("audio_clip_test");
    const std::filesystem::path& dir = folder.Path();
    const auto path = dir / "fire7.wav";
    {
        // The inner scope closes the stream, which flushes the bytes before FromFile reads them.
        const auto bytes = SilentWav(44100, 441);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto clip = engine::AudioClip::FromFile(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "fire7");
    EXPECT_DOUBLE_EQ(clip->Length(), 0.01);

    LogCapture log;
    EXPECT_FALSE(engine::AudioClip::FromFile(dir / "missing.wav"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("missing.wav"), std::string::npos) << log.Lines()[0];
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, FromSamplesRefusesImpossibleShapes) {
    // Nine samples divide evenly by three channels, so that case can only fail on the channel
    // count; five samples over two channels leave half a frame.
    const struct {
        const char* name;
        int rate;
        int channels;
        std::size_t samples;
    } cases[] = {
        {"no samples", 22050, 1, 0},     {"rate 0", 0, 1, 10},
        {"negative rate", -1, 1, 10},    {"no channels", 22050, 0, 10},
        {"three channels", 22050, 3, 9}, {"partial stereo frame", 22050, 2, 5},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            engine::AudioClip::FromSamples(c.name, c.rate, c.channels, std::vector<std::int16_t>(c.samples)));
    }
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    // 50 samples over 2 channels are 25 frames, and 25 / 100 Hz is 0.25 s.
    const auto stereo = engine::AudioClip::FromSamples("ok", 100, 2, std::vector<std::int16_t>(50));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->FrameCount(), 25u);
    EXPECT_DOUBLE_EQ(stereo->Length(), 0.25);
}

// Name, format and samples are all equal here, so an id derived from any of them would collide.
TEST(AudioClip, EveryClipHasItsOwnId) {
    const auto a = engine::AudioClip::FromSamples("same", 100, 1, std::vector<std::int16_t>(10));
    const auto b = engine::AudioClip::FromSamples("same", 100, 1, std::vector<std::int16_t>(10));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Id(), b->Id());
}

}  // namespace
