/*
 * Builds WAV files byte by byte and checks what ParseWav makes of them: header fields, conversion
 * to 16-bit samples, chunk skipping, cut-off data and refusals. The helpers stack up: number
 * writers feed the fmt and data bodies, PutChunk wraps a body, Riff wraps the chunks, and Wav
 * joins the usual pair. Damaged files come from the same helpers with a false size, a different
 * order or a changed byte. A result holds either the parsed data or an error text.
 */
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers, whatever the byte order of the machine.
void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, static_cast<std::uint16_t>(v));
    PutU16(b, static_cast<std::uint16_t>(v >> 16));
}
// The declared size is separate from the body so that a test can state a false one. No pad byte is
// added; a body of odd size must bring its own.
void PutChunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t declaredSize) {
    b.insert(b.end(), id, id + 4);
    PutU32(b, declaredSize);
    b.insert(b.end(), body.begin(), body.end());
}

Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes f;
    // Bytes per frame: two channels of 16 bits give 4. The division drops any remainder, so 12-bit
    // mono gives 1.
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    PutU16(f, tag);
    PutU16(f, channels);
    PutU32(f, rate);
    PutU32(f, rate * align);
    PutU16(f, align);
    PutU16(f, bits);
    return f;
}

// Extends the 16-byte body to 40 bytes. The outer tag only says that an extension follows; the
// real encoding is subTag, which forms the first two bytes of the 16-byte sub-format. The
// extension size of 22 is 2 for the valid bits, 4 for the channel mask and 16 for the sub-format.
Bytes ExtensibleFmtBody(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate,
                        std::uint16_t bits) {
    Bytes f = FmtBody(0xFFFE, channels, rate, bits);
    PutU16(f, 22);    // cbSize
    PutU16(f, bits);  // valid bits
    PutU32(f, 0);     // channel mask
    PutU16(f, subTag);
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.insert(f.end(), guidTail, guidTail + 14);
    return f;
}

// A RIFF/WAVE file of the given chunks (already encoded).
Bytes Riff(const Bytes& chunks) {
    Bytes b{'R', 'I', 'F', 'F'};
    // The size counts the WAVE tag and the chunks but not the eight bytes before them, so a file
    // without chunks states 4.
    PutU32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

Bytes Wav(const Bytes& fmt, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    PutChunk(chunks, "data", data, static_cast<std::uint32_t>(data.size()));
    return Riff(chunks);
}

Bytes Pcm16(std::initializer_list<std::int16_t> samples) {
    Bytes d;
    for (std::int16_t s : samples) {
        // The cast keeps the bit pattern, so -1 is written as FF FF.
        PutU16(d, static_cast<std::uint16_t>(s));
    }
    return d;
}

TEST(Wav, ReadsTheHeaderFieldsAndSamplesOfMono16Bit) {
    const auto result =
        engine::ParseWav(Wav(FmtBody(1, 1, 22050, 16), Pcm16({0, 1000, -1000, 32767, -32768})));
    ASSERT_TRUE(result.wav) << result.error;
    const engine::WavData& wav = *result.wav;
    EXPECT_EQ(wav.format.formatTag, 1);
    EXPECT_EQ(wav.format.channels, 1);
    EXPECT_EQ(wav.format.sampleRate, 22050u);
    EXPECT_EQ(wav.format.byteRate, 44100u);
    EXPECT_EQ(wav.format.blockAlign, 2);
    EXPECT_EQ(wav.format.bitsPerSample, 16);
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));
    EXPECT_EQ(wav.FrameCount(), 5u);
    EXPECT_DOUBLE_EQ(wav.Duration(), 5.0 / 22050);
    EXPECT_FALSE(wav.truncated);
}

TEST(Wav, CountsStereoFramesAndKeepsChannelsInterleaved) {
    const auto result = engine::ParseWav(Wav(FmtBody(1, 2, 44100, 16), Pcm16({1, -1, 2, -2})));
    ASSERT_TRUE(result.wav) << result.error;
    EXPECT_EQ(result.wav->FrameCount(), 2u);
    EXPECT_EQ(result.wav->samples, (std::vector<std::int16_t>{1, -1, 2, -2}));
}

// One accepted encoding: its fmt body, its raw data and the 16-bit samples that must come out.
struct Conversion {
    const char* name;
    Bytes fmt;
    Bytes data;
    std::vector<std::int16_t> expected;
};

Bytes FloatData(std::initializer_list<float> values) {
    Bytes d;
    for (float v : values) {
        std::uint32_t raw;
        // Copies the float's bits instead of converting its value; PutU32 then writes them low
        // byte first.
        std::memcpy(&raw, &v, sizeof raw);
        PutU32(d, raw);
    }
    return d;
}

TEST(Wav, ConvertsEveryAcceptedEncodingTo16Bit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 8-bit samples are centred on 128, so 255 becomes 127 * 256 = 32512. Wider integers keep
    // their top 16 bits: the bytes 56 34 12 are 0x123456 and give 0x1234. Floats are scaled by
    // 32767 and rounded, so 0.5 is 16383.5 and becomes 16384, and -1 gives -32767, not -32768.
    const std::vector<Conversion> cases = {
        {"8-bit unsigned", FmtBody(1, 1, 8000, 8), {0, 128, 255}, {-32768, 0, 32512}},
        {"24-bit",
         FmtBody(1, 1, 48000, 24),
         {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x56, 0x34, 0x12},
         {-32768, 32767, 0x1234}},
        {"32-bit int", FmtBody(1, 1, 48000, 32), {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}, {-32768, 32767}},
        {"float, clamped, NaN silenced",
         FmtBody(3, 1, 48000, 32),
         FloatData({1.0f, -1.0f, 0.5f, 4.0f, nan}),
         {32767, -32767, 16384, 32767, 0}},
        {"extensible PCM", ExtensibleFmtBody(1, 1, 22050, 16), Pcm16({7, -7}), {7, -7}},
        {"extensible float", ExtensibleFmtBody(3, 1, 22050, 32), FloatData({-0.5f}), {-16384}},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = engine::ParseWav(Wav(c.fmt, c.data));
        ASSERT_TRUE(result.wav) << result.error;
        EXPECT_EQ(result.wav->samples, c.expected);
    }
}

TEST(Wav, SkipsOtherChunksIncludingOddSizedOnesWithTheirPadByte) {
    Bytes chunks;
    // Chunks start at even offsets. A parser that moved on by the declared 3 bytes alone would
    // read the next chunk id one byte too early.
    PutChunk(chunks, "LIST", {'a', 'b', 'c', 0}, 3);  // 3 bytes + 1 pad byte
    const Bytes fmt = FmtBody(1, 1, 22050, 16);
    PutChunk(chunks, "fmt ", fmt, 16);
    // This one stands between fmt and data, so the two need not be neighbours.
    PutChunk(chunks, "fact", {1, 0, 0, 0}, 4);
    PutChunk(chunks, "data", Pcm16({42}), 2);
    const auto result = engine::ParseWav(Riff(chunks));
    ASSERT_TRUE(result.wav) << result.error;
    EXPECT_EQ(result.wav->samples, std::vector<std::int16_t>{42});
}

TEST(Wav, ADataChunkCutShortKeepsItsWholeFrames) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(1, 2, 22050, 16), 16);
    // Claims 400 bytes, holds one whole stereo frame and half of the next.
    PutChunk(chunks, "data", Pcm16({5, 6, 7}), 400);
    const auto result = engine::ParseWav(Riff(chunks));
    ASSERT_TRUE(result.wav) << result.error;
    EXPECT_TRUE(result.wav->truncated);
    EXPECT_EQ(result.wav->samples, (std::vector<std::int16_t>{5, 6}));
}

TEST(Wav, RefusesWhatItCannotPlay) {
    Bytes fmtBeyondEnd;
    // The body is a valid 16 bytes, but the declared 1000 runs past the end of the file. Only a
    // data chunk may be cut short.
    PutChunk(fmtBeyondEnd, "fmt ", FmtBody(1, 1, 22050, 16), 1000);
    Bytes dataFirst;
    // The format must be known before samples can be read, so the order of these chunks matters.
    PutChunk(dataFirst, "data", Pcm16({1}), 2);
    PutChunk(dataFirst, "fmt ", FmtBody(1, 1, 22050, 16), 16);
    Bytes onlyFmt;
    PutChunk(onlyFmt, "fmt ", FmtBody(1, 1, 22050, 16), 16);
    Bytes hugeUnknownChunk;
    PutChunk(hugeUnknownChunk, "fmt ", FmtBody(1, 1, 22050, 16), 16);
    // The largest 32-bit size: added to a position in 32-bit arithmetic it would wrap round and
    // seem to fit.
    PutChunk(hugeUnknownChunk, "junk", {1, 2, 3, 4}, 0xFFFFFFFF);
    Bytes shortFmt = FmtBody(1, 1, 22050, 16);
    // 14 bytes end just before the bits-per-sample field.
    shortFmt.resize(14);
    Bytes badAlign = FmtBody(1, 1, 22050, 16);
    // Byte 12 is the low byte of the block align. 16-bit mono needs 2, so 4 contradicts the other
    // fields.
    badAlign[12] = 4;

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"too short", {'R', 'I', 'F', 'F'}},
        {"not RIFF", Bytes(64, 'x')},
        {"RIFF but not WAVE",
         [] {
             Bytes b = Riff({});
             // Byte 8 is the first letter of the WAVE tag, after the RIFF id and the size.
             b[8] = 'A';
             return b;
         }()},
        {"no chunks", Riff({})},
        {"fmt chunk larger than the file", Riff(fmtBeyondEnd)},
        {"data before fmt", Riff(dataFirst)},
        {"no data chunk", Riff(onlyFmt)},
        {"unknown chunk running past the end", Riff(hugeUnknownChunk)},
        {"fmt chunk too small", Wav(shortFmt, Pcm16({1}))},
        {"ADPCM", Wav(FmtBody(2, 1, 22050, 4), Pcm16({1}))},
        {"12-bit", Wav(FmtBody(1, 1, 22050, 12), Pcm16({1}))},
        {"64-bit float", Wav(FmtBody(3, 1, 22050, 64), Bytes(8, 0))},
        {"three channels", Wav(FmtBody(1, 3, 22050, 16), Pcm16({1, 2, 3}))},
        {"no channels", Wav(FmtBody(1, 0, 22050, 16), Pcm16({1}))},
        {"rate 0", Wav(FmtBody(1, 1, 0, 16), Pcm16({1}))},
        {"block align not matching", Wav(badAlign, Pcm16({1}))},
        {"extensible without its extension", Wav(FmtBody(0xFFFE, 1, 22050, 16), Pcm16({1}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = engine::ParseWav(c.bytes);
        EXPECT_FALSE(result.wav);
        // A refusal must also say why, since the caller has nothing else to report.
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
