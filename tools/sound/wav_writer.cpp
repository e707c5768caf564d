/*
 * Builds a complete mono WAV image in memory, byte by byte so the host's endianness doesn't
 * matter, and separately puts finished bytes on disk by renaming a sibling file into place.
 */
#include "tools/sound/wav_writer.h"

#include <fstream>
#include <system_error>

namespace sound {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Low half first: 22050 (0x5622) becomes 22 56 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// The array size admits only four-character literals; their terminating zero is not written.
void PutId(std::vector<std::uint8_t>& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(id[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, std::uint32_t sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutId(out, "RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, sampleRate);
    PutU32(out, sampleRate * 2);  // bytes per second
    PutU16(out, 2);               // bytes per frame
    PutU16(out, 16);              // bits per sample
    PutId(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) {
        // Negative samples keep their two's complement bits: -2 becomes FE FF.
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The stream's scope ends before the rename, so buffered bytes are flushed and the file is
        // closed by then.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        // The message is built first because remove overwrites `code`.
        error = "cannot rename " + temporary.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace sound
