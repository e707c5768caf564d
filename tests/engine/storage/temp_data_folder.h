#pragma once
// Test helpers: a fresh data folder per test, removed afterwards, and a log capture.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace testing_support {

// Creates an empty data folder inside a private folder of its own under the temporary folder (so a
// test can check that nothing was written beside the data folder), makes it the data folder, and on
// destruction restores the default data folder and removes both with their content.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-data-XXXXXX").string();
        mRoot = ::mkdtemp(pattern.data());
        mPath = mRoot / "data";
        std::filesystem::create_directory(mPath);
        engine::SetDataFolder(mPath);
    }
    ~TempDataFolder() {
        engine::SetDataFolder({});
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    // The names of the folder's entries, sorted.
    std::vector<std::string> Entries(const std::filesystem::path& sub = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mPath / sub)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path mRoot;
    std::filesystem::path mPath;
};

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture() : mSink([this](engine::LogSeverity, std::string_view line) { mLines.emplace_back(line); }) {}

    const std::vector<std::string>& Lines() const { return mLines; }
    bool Contains(std::string_view part) const {
        for (const auto& line : mLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> mLines;
    engine::ScopedLogSink mSink;
};

}  // namespace testing_support
