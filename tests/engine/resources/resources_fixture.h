#pragma once
// A runtime whose resource system reads tests/engine/resources/fixtures through the manifest the
// build wrote for it, and a log capture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "tests/engine/support/log_capture.h"

namespace enginetest {

inline engine::AssetLocation FixtureLocation() {
    return {FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST};
}

class ResourcesTest : public testing::Test {
protected:
    ResourcesTest() { engine::SetAssetLocation(FixtureLocation()); }
    ~ResourcesTest() override { engine::SetAssetLocation({}); }

    engine::Resources& res() { return runtime.Service<engine::Resources>(); }
    // How many captured lines contain `text`.
    int Logged(std::string_view text) const { return log.Count(text); }

    testing_support::LogCapture log;
    engine::Runtime runtime;
};

}  // namespace enginetest
