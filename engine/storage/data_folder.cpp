/*
 * Works out which folder holds the program's persistent files and creates it on request. An
 * explicitly set folder lives in one mutex-guarded static and wins over the default. While it is
 * empty, each query derives the default afresh: XDG_DATA_HOME, then HOME, then the password
 * database, then the current directory.
 */
#include "engine/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kAppFolderName = "fireworks";

struct FolderState {
    std::mutex mutex;
    std::filesystem::path chosen;  // empty: use the default
};

// A function-local static is built on first use, so even a call made during static initialisation
// finds a constructed mutex.
FolderState& State() {
    static FolderState state;
    return state;
}

// HOME may be unset for services started without a login environment; the password database still
// knows the user's home folder.
std::string HomeFromPasswordDatabase() {
    struct passwd entry {};
    struct passwd* result = nullptr;
    std::string buffer(4096, '\0');
    // A user without an entry gives return code 0 with a null result, so both are tested. pw_dir
    // points into buffer; returning it as a string copies it before buffer is destroyed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
        result->pw_dir == nullptr) {
        return {};
    }
    return result->pw_dir;
}

std::filesystem::path ComputeDefault() {
    std::filesystem::path folder = DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.empty()) {
        return folder;
    }
    const std::string home = HomeFromPasswordDatabase();
    folder = DefaultDataFolder(nullptr, home.c_str());
    if (!folder.empty()) {
        return folder;
    }
    std::error_code error;
    folder = std::filesystem::current_path(error) / ".fireworks-data";
    LogLine(LogSeverity::Warning, "STORAGE: no home folder known; keeping data in " + folder.string());
    return folder;
}

}  // namespace

std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home) {
    // The test for a leading slash rejects the empty string too: its first character is the
    // terminator.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kAppFolderName;
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
    }
    return {};
}

void SetDataFolder(const std::filesystem::path& folder) {
    std::filesystem::path chosen;
    if (!folder.empty()) {
        std::error_code error;
        chosen = std::filesystem::absolute(folder, error).lexically_normal();
        if (error) {
            LogLine(LogSeverity::Error, "STORAGE: cannot use data folder " + folder.string() + ": " +
                                            error.message() + "; keeping the default");
            chosen.clear();
        }
    }
    std::lock_guard lock(State().mutex);
    State().chosen = std::move(chosen);
}

std::filesystem::path DataFolder() {
    {
        // The lock ends with this block, so the environment lookups and logging of ComputeDefault
        // run without it.
        std::lock_guard lock(State().mutex);
        if (!State().chosen.empty()) {
            return State().chosen;
        }
    }
    return ComputeDefault();
}

bool EnsureDataFolder() {
    const std::filesystem::path folder = DataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by the error code and the folder itself.
    if (error || !std::filesystem::is_directory(folder, error)) {
        LogLine(LogSeverity::Error, "STORAGE: cannot create data folder " + folder.string() + ": " +
                                        (error ? error.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

}  // namespace engine
