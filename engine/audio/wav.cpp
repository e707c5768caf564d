/*
 * Walks the chunks of a sound file held in memory, checks the format and converts the samples to
 * 16 bits. The fmt chunk must come before data, since it decides how the data bytes are divided;
 * the walk ends at the first data chunk. Failures return an error text and no sound, while data
 * cut short is still converted as far as whole frames go.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters: bytes 34 12 give 0x1234.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool IdIs(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

WavParseResult Fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::int16_t ToInt16(const std::uint8_t* p, std::uint16_t bits, bool isFloat) {
    if (isFloat) {
        float value;
        std::uint32_t raw = ReadU32(p);
        std::memcpy(&value, &raw, sizeof value);
        // NaN would pass through the clamp and leave lround without a meaningful result;
        // infinities become silence too, rather than full scale.
        if (!std::isfinite(value)) {
            return 0;
        }
        value = std::clamp(value, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(value * 32767.0f));
    }
    switch (bits) {
        case 8:  // 8-bit WAV is unsigned with its zero at 128
            // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            return static_cast<std::int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<std::int16_t>(ReadU16(p));
        case 24:  // keep the upper 16 bits
            // The lowest byte comes first in the file, so skipping it leaves the upper two: 56 34
            // 12 gives 0x1234.
            return static_cast<std::int16_t>(ReadU16(p + 1));
        default:  // 32
            return static_cast<std::int16_t>(ReadU16(p + 2));
    }
}

}  // namespace

WavParseResult ParseWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE")) {
        return Fail("not a RIFF/WAVE file");
    }
    // The RIFF size field is often wrong in files written by streaming tools, so the chunks are
    // walked up to the real end of the bytes instead.
    std::optional<WavFormat> format;
    bool isFloat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    bool truncated = false;

    std::size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + offset;
        const std::size_t size = ReadU32(header + 4);
        const std::size_t bodyOffset = offset + 8;
        // Cannot wrap below zero, because the loop condition guarantees the eight header bytes.
        const std::size_t available = bytes.size() - bodyOffset;
        if (IdIs(header, "fmt ")) {
            if (size < 16 || size > available) {
                return Fail("malformed fmt chunk");
            }
            const std::uint8_t* f = bytes.data() + bodyOffset;
            WavFormat fmt{ReadU16(f),     ReadU16(f + 2),  ReadU32(f + 4),
                          ReadU32(f + 8), ReadU16(f + 12), ReadU16(f + 14)};
            // Resolved in a copy, so the format handed back still shows 0xFFFE for an extensible
            // file.
            std::uint16_t tag = fmt.formatTag;
            if (tag == kFormatExtensible) {
                // cbSize(2) validBits(2) channelMask(4) then the sub-format GUID, whose first two
                // bytes are the plain format tag.
                if (size < 40) {
                    return Fail("malformed extensible fmt chunk");
                }
                tag = ReadU16(f + 24);
            }
            if (tag != kFormatPcm && tag != kFormatFloat) {
                return Fail("unsupported encoding " + std::to_string(tag) + " (only PCM and float)");
            }
            isFloat = tag == kFormatFloat;
            const std::uint16_t bits = fmt.bitsPerSample;
            if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                return Fail("unsupported sample size of " + std::to_string(bits) + " bits");
            }
            if (fmt.channels != 1 && fmt.channels != 2) {
                return Fail("unsupported channel count " + std::to_string(fmt.channels));
            }
            if (fmt.sampleRate == 0 || fmt.sampleRate > 384000) {
                return Fail("unsupported sample rate " + std::to_string(fmt.sampleRate));
            }
            // Stereo 24-bit needs 2 * 3 = 6. Since channels and bits are already checked, passing
            // also means blockAlign is not zero when it divides dataSize below.
            if (fmt.blockAlign != fmt.channels * (bits / 8)) {
                return Fail("block align " + std::to_string(fmt.blockAlign) + " does not match the format");
            }
            format = fmt;
        } else if (IdIs(header, "data")) {
            if (!format) {
                return Fail("data chunk before the fmt chunk");
            }
            data = bytes.data() + bodyOffset;
            dataSize = std::min(size, available);
            truncated = size > available;
            break;
        }
        // Chunks are padded to an even size; stop cleanly when a size runs past the end.
        const std::size_t padded = size + (size & 1);
        // A 5-byte chunk occupies 6. Comparing with the bytes left keeps offset from passing the
        // end.
        if (padded > available) {
            break;
        }
        offset = bodyOffset + padded;
    }
    if (!format) {
        return Fail("no fmt chunk");
    }
    // A data chunk of size zero still sets the pointer, so it yields a sound with no samples
    // rather than this error.
    if (data == nullptr) {
        return Fail("no data chunk");
    }

    WavData wav;
    wav.format = *format;
    wav.truncated = truncated;
    const std::size_t bytesPerSample = format->bitsPerSample / 8;
    // Integer division drops a partial last frame: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = dataSize / format->blockAlign;
    wav.samples.resize(frames * format->channels);
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = ToInt16(data + i * bytesPerSample, format->bitsPerSample, isFloat);
    }
    return {std::move(wav), {}};
}

}  // namespace engine
