#pragma once
// FileHelper: whole-file reads from the packaged resources or the file system, and whole-file writes.
//
//   auto text = FileHelper::ReadText("Config/build_info_temp", LoadType::Resource);
//   auto bytes = FileHelper::ReadBytes("/tmp/report.bin", LoadType::IO);
//   FileHelper::WriteText(json, folder / "notes.txt");
//
// Contracts:
// - Resource: `filePath` is a resource path without extension, read through the current runtime's
//   resource system (so only packaged assets can be named); nothing, without a message, when the
//   path is empty, not packaged or there is no runtime.
// - IO: `filePath` is a file-system path; nothing for an empty path; a read that fails logs the
//   warning "FileLoader : ReadText() failed! filePath = <path>, loadType = IO" (ReadBytes alike).
// - WriteText: false for an empty text or path; the text replaces the file's content as a whole:
//   it goes to a temporary file beside the target that is renamed over it, so a crash leaves the old
//   or the new content, never a mix. The folder must exist. A failure logs
//   "FileLoader : WriteText() failed! filePath = <path>" and returns false.
// - Main thread for Resource (the resource system is main-thread only); IO from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class LoadType { Resource = 0, IO = 1 };

// "Resource" / "IO".
std::string_view LoadTypeName(LoadType type);

class FileHelper {
public:
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view filePath, LoadType loadType);
    static std::optional<std::string> ReadText(std::string_view filePath, LoadType loadType);
    static bool WriteText(std::string_view text, const std::filesystem::path& path);
};
