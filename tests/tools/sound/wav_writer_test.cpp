/*
 * Checks the WAV encoder by reading its bytes back with the engine's own parser, and the file
 * writer by replacing a file and then aiming at a folder that does not exist. The two halves are
 * independent: the writer is given plain bytes, not WAV data.
 */
#include "tools/sound/wav_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/wav.h"
#include "tests/engine/support/temp_folder.h"

namespace {

TEST(WavWriter, WritesA16BitMonoFileTheEngineReadsBack) {
    // Includes both 16-bit extremes and values either side of zero, where sign or byte-order
    // mistakes would show.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const auto bytes = sound::EncodeWav(samples, 22050);
    // A 44-byte header plus two bytes for each sample, here 44 + 12 = 56.
    EXPECT_EQ(bytes.size(), 44 + samples.size() * 2);
    const auto parsed = engine::ParseWav(bytes);
    ASSERT_TRUE(parsed.wav) << parsed.error;
    EXPECT_EQ(parsed.wav->format.formatTag, 1);
    EXPECT_EQ(parsed.wav->format.channels, 1);
    EXPECT_EQ(parsed.wav->format.sampleRate, 22050u);
    EXPECT_EQ(parsed.wav->format.byteRate, 44100u);
    EXPECT_EQ(parsed.wav->format.blockAlign, 2);
    EXPECT_EQ(parsed.wav->format.bitsPerSample, 16);
    EXPECT_EQ(parsed.wav->samples, samples);
}

TEST(WavWriter, WritesWholeFilesOrNothing) {
    const testing_support::TempFolder folder("wav_writer_test");
    const std::filesystem::path& dir = folder.Path();
    const auto path = dir / "a.wav";
    const std::vector<std::uint8_t> first = {1, 2, 3};
    // Shorter than `first`, so overwriting in place without truncating would leave the 3 behind.
    const std::vector<std::uint8_t> second = {4, 5};
    std::string error;
    ASSERT_TRUE(sound::WriteFileAtomically(path, first, error)) << error;
    ASSERT_TRUE(sound::WriteFileAtomically(path, second, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, second);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav.part"));

    EXPECT_FALSE(sound::WriteFileAtomically(dir / "missing" / "b.wav", first, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
