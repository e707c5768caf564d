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

// Makes an empty "data" folder inside a fresh temporary folder of its own (so a test can check that
// nothing was written beside the data folder) the data folder, and on destruction restores the
// default data folder and removes both with their content.
class TempDataFolder {
public:
    TempDataFolder() : mRoot("fw-data"), mPath(mRoot.Path() / "data") {
        std::filesystem::create_directory(mPath);
        engine::SetDataFolder(mPath);
    }
    ~TempDataFolder() { engine::SetDataFolder({}); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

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
    TempFolder mRoot;
    std::filesystem::path mPath;
};

}  // namespace testing_support
