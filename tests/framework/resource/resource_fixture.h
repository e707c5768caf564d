#pragma once
// A runtime whose resources are tests/framework/resource/fixtures (through the manifest the build
// wrote for them), with the framework's log captured, and a loader that counts its file reads.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "tests/framework/support/debuger_capture.h"

namespace resourcetest {

// An asset type whose loader counts how often it reads a file.
struct Counted {
    std::size_t size = 0;
};
inline std::atomic<int> gReads{0};

class ResourceTest : public testing::Test {
protected:
    ResourceTest() {
        engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST});
        gReads = 0;
        res().RegisterLoader(
            engine::AssetLoader<Counted>::Decoding("Counted", {}, [](const engine::AssetFile& file) {
                ++gReads;
                return std::make_shared<Counted>(Counted{file.bytes.size()});
            }));
    }
    ~ResourceTest() override { engine::SetAssetLocation({}); }

    engine::Resources& res() { return runtime.Service<engine::Resources>(); }

    // Steps frames until `done`, for at most about five seconds, so a broken load fails, not hangs.
    template <class Done>
    bool StepUntil(Done done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    testing_support::DebugerCapture log;
    engine::Runtime runtime;
};

}  // namespace resourcetest
