/*
 * Checks that a resource path such as Config/global becomes the matching .json file under the
 * default assets folder and that the request delivers that file's exact bytes. Loading is
 * asynchronous, so the tests pass each request through one polling helper, which waits for it and
 * takes its result. A missing file and a refused path both finish with no bytes rather than
 * staying pending.
 */
#include "game/data/manager/table_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/game/data/log_capture.h"

namespace {

// Polls once a millisecond for at most five seconds, so a request that hangs fails the test
// instead of blocking it.
std::optional<std::string> Finish(TableRequest& request) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request.IsDone());
    return request.TakeBytes();
}

TEST(AssetFolderTableLoader, ReadsTheTableFileOfAResourcePath) {
    const AssetFolderTableLoader loader;
    const auto request = loader.Resolve("Config/global");
    ASSERT_TRUE(request);
    EXPECT_EQ(*request, AssetFolderTableLoader::DefaultAssetsFolder() / "Config/global.json");

    AssetFolderTableLoader reading;
    const auto bytes = Finish(*reading.LoadAsync("Config/global"));
    std::ifstream file(*request, std::ios::binary);
    std::ostringstream expected;
    expected << file.rdbuf();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected.str());
}

TEST(AssetFolderTableLoader, AMissingResourceFinishesWithNothing) {
    AssetFolderTableLoader loader;
    EXPECT_EQ(Finish(*loader.LoadAsync("Config/nothing_here")), std::nullopt);
}

TEST(AssetFolderTableLoader, PathsThatCouldLeaveTheFolderAreRefused) {
    AssetFolderTableLoader loader;
    for (const char* path :
         {"", "/etc/passwd", "../secret", "Config/../../x", "Config//global", "Config/./global",
          "Config/glo bal", "Config\\global", "Config/global\n", "Config/"}) {
        LogCapture log;
        EXPECT_EQ(loader.Resolve(path), std::nullopt) << path;
        EXPECT_EQ(Finish(*loader.LoadAsync(path)), std::nullopt) << path;
        // Two errors are expected for one path: the direct Resolve call and the LoadAsync call
        // both run under this capture, which starts afresh for each path.
        EXPECT_EQ(log.Errors().size(), 2u) << path;
    }
}

}  // namespace
