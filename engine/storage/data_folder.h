#pragma once
// The app's persistent data folder: where the save, the key-value store and crash reports live.
//
// The folder is chosen once at start-up (SetDataFolder, from --data-dir) or defaults to
// $XDG_DATA_HOME/fireworks, else ~/.local/share/fireworks. It is created on demand by whoever writes
// into it (EnsureDataFolder). All functions are thread-safe.

#include <filesystem>

namespace engine {

// Uses `folder` from now on (a relative folder is taken relative to the current directory, now).
// An empty path restores the default.
void SetDataFolder(const std::filesystem::path& folder);

// The folder in use: the one set, or the default. Absolute; may not exist yet.
std::filesystem::path DataFolder();

// The default folder for the given environment values (null or empty = unset). A relative
// XDG_DATA_HOME is ignored, as the XDG rules require. Returns an empty path when neither is usable.
std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

// Creates the folder in use when it is missing. Returns false (and logs one line) when it cannot.
bool EnsureDataFolder();

}  // namespace engine
