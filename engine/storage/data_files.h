#pragma once
// Small file helpers for files inside the persistent data folder (see data_folder.h).
//
// Every path is relative to the data folder, written with "/" ("lund/pomt.txt"). A path that is not
// a safe relative path (engine/core/relative_path.h: empty, absolute, a "." or ".." segment, ...) is
// refused with one log line, so no caller can reach outside the folder. The helpers are thread-safe (the save
// thread writes while the main thread reads), but two threads writing the same file at once race for which
// content wins.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The absolute path of `relative` inside the data folder, or nothing (logged) when it is refused.
std::optional<std::filesystem::path> ResolveDataPath(std::string_view relative);

// Replaces the file's content with `bytes` so that the file holds either the old or the new
// content, never a mix: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the old one. Missing parent folders are created. Returns
// false (logged) on any failure; the old file is then left as it was.
bool WriteFileAtomic(std::string_view relative, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(std::string_view relative, std::string_view text);

// The whole file, or nothing when it is missing, refused or unreadable (logged unless missing).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view relative);

// Whether a regular file exists at the path (false for refused paths).
bool DataFileExists(std::string_view relative);

// Creates the folder and its parents. True when it exists afterwards.
bool CreateDataFolder(std::string_view relative);

}  // namespace engine
