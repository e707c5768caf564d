#pragma once
// Writes 16-bit PCM mono WAV files, the format of every generated sound.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace sound {

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, std::uint32_t sampleRate);

// Writes the file whole through a temporary file and a rename, so an interrupted run never leaves a
// half-written sound behind. False (with `error` set) when it cannot.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

}  // namespace sound
