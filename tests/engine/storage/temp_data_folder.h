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

// Creates an empty folder under the temporary folder, makes it the data folder, and on
// destruction restores the default data folder and removes the folder with its content.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-data-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
        engine::SetDataFolder(mPath);
    }
    ~TempDataFolder() {
        engine::SetDataFolder({});
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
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
