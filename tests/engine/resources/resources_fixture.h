#pragma once
// A runtime whose resource system reads tests/engine/resources/fixtures through the manifest the
// build wrote for it, and a log capture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"

namespace enginetest {

inline engine::AssetLocation FixtureLocation() {
    return {FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST};
}

class ResourcesTest : public testing::Test {
protected:
    ResourcesTest() : sink([this](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }) {
        engine::SetAssetLocation(FixtureLocation());
    }
    ~ResourcesTest() override { engine::SetAssetLocation({}); }

    engine::Resources& res() { return runtime.Service<engine::Resources>(); }
    // How many captured lines contain `text`.
    int Logged(std::string_view text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
    engine::ScopedLogSink sink;
    engine::Runtime runtime;
};

}  // namespace enginetest
