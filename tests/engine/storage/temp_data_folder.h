#pragma once
// Test helpers: a fresh data folder per test, removed afterwards, and (through log_capture.h) a log
// capture.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/data_folder.h"
#include "tests/engine/support/log_capture.h"
#include "tests/engine/support/temp_folder.h"

namespace testing_support {

// Makes a fresh temporary folder the data folder, and on destruction restores the default data folder
// and removes the folder with its content.
class TempDataFolder {
public:
    TempDataFolder() : mFolder("fw-data") { engine::SetDataFolder(mFolder.Path()); }
    ~TempDataFolder() { engine::SetDataFolder({}); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mFolder.Path(); }

    // The names of the folder's entries, sorted.
    std::vector<std::string> Entries(const std::filesystem::path& sub = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path() / sub)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempFolder mFolder;
};

}  // namespace testing_support
