#pragma once
// Reading RIFF/WAVE sound files into 16-bit PCM.
//
// Accepted: integer PCM of 8, 16, 24 or 32 bits and 32-bit IEEE float, plain or in the "extensible"
// wrapper, with one or two channels. Every sample is converted to signed 16-bit, interleaved. Chunks
// other than "fmt " and "data" are skipped. The parser never reads outside the given bytes.
//
// Pure functions: any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The fields of the "fmt " chunk as stored in the file.
struct WavFormat {
    std::uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;  // frames per second
    std::uint32_t byteRate = 0;    // bytes per second, as written (not checked)
    std::uint16_t blockAlign = 0;  // bytes per frame
    std::uint16_t bitsPerSample = 0;
};

struct WavData {
    WavFormat format;
    std::vector<std::int16_t> samples;  // interleaved, format.channels per frame
    bool truncated = false;             // the data chunk claimed more bytes than the file holds

    std::size_t FrameCount() const { return format.channels == 0 ? 0 : samples.size() / format.channels; }
    // Length in seconds.
    double Duration() const {
        return format.sampleRate == 0 ? 0.0 : static_cast<double>(FrameCount()) / format.sampleRate;
    }
};

struct WavParseResult {
    std::optional<WavData> wav;  // empty when the bytes are not a usable sound
    std::string error;           // why not, in a few words; empty on success
};

// Parses a whole file held in memory. A data chunk cut short by the end of the file keeps its whole
// frames and sets `truncated`.
WavParseResult ParseWav(std::span<const std::uint8_t> bytes);

}  // namespace engine
