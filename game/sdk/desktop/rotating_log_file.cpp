/*
 * Appends lines to a size-limited file, opening it anew for each line and holding the mutex from
 * the size check to the flush, so threads sharing the object cannot mix their lines.
 */
#include "game/sdk/desktop/rotating_log_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/storage/data_files.h"
#include "framework/log/debuger.h"

RotatingLogFile::RotatingLogFile(std::string relativePath, std::uintmax_t maxBytes)
    : mPath(std::move(relativePath)), mMaxBytes(maxBytes) {}

bool RotatingLogFile::AppendLine(std::string_view line) {
    std::lock_guard lock(mMutex);
    const auto path = engine::ResolveDataPath(mPath);
    if (!path) {
        return false;  // refused and logged by ResolveDataPath
    }
    std::error_code error;
    std::filesystem::create_directories(path->parent_path(), error);
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    // The 1 counts the newline: with a limit of 100, an 80-byte file still takes 19 bytes but is
    // moved aside for 20. A missing file sets the error and skips the move, as does an empty one.
    if (!error && size > 0 && size + line.size() + 1 > mMaxBytes) {
        std::filesystem::path older = *path;
        older += ".1";
        std::filesystem::rename(*path, older, error);
    }
    std::ofstream file(*path, std::ios::binary | std::ios::app);
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
    file.put('\n');
    file.flush();
    if (!file) {
        if (!mFailureLogged) {
            Debuger::LogWarning("SIM: could not write ", mPath);
            mFailureLogged = true;
        }
        return false;
    }
    return true;
}
