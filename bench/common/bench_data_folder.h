#pragma once
// Benchmark helper: a fresh data folder under the temporary folder (a unique name, so runs never share
// one), made the engine's data folder while it lives; afterwards the engine has none and the folder
// is removed with its content. Aborts the benchmark when the folder cannot be made.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/data_folder.h"

namespace bench {

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("fw-bench: no temporary data folder");
            std::abort();
        }
        mPath = pattern;
        engine::SetDataFolder(mPath);
    }
    ~DataFolder() {
        engine::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

}  // namespace bench
