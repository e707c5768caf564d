/*
 * Tests how the data folder is chosen, set and created. The choice is a function of two strings,
 * so its cases need no change to the environment; the folder set by a caller is global state that
 * later calls read.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/engine/storage/temp_data_folder.h"

namespace {

TEST(DataFolder, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG value wins. Unset, empty or relative, it is passed over for HOME, and if
    // HOME is unset or relative too, the result is an empty path.
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg/fireworks"},
        {nullptr, "/home/u", "/home/u/.local/share/fireworks"},
        {"", "/home/u", "/home/u/.local/share/fireworks"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/fireworks"},
        {nullptr, nullptr, ""},
        {nullptr, "relative-home", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::DefaultDataFolder(c.xdg, c.home), std::filesystem::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, SetFolderIsAbsoluteAndEmptyRestoresTheDefault) {
    engine::SetDataFolder("some/relative/../dir");
    EXPECT_EQ(engine::DataFolder(), std::filesystem::current_path() / "some/dir");

    engine::SetDataFolder({});
    const auto expected = engine::DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // Without a usable environment there is no default to compare with, but the folder in use must
    // still be absolute.
    if (!expected.empty()) {
        EXPECT_EQ(engine::DataFolder(), expected);
    }
    EXPECT_TRUE(engine::DataFolder().is_absolute());
}

TEST(DataFolder, EnsureCreatesNestedFoldersAndReportsAFileInTheWay) {
    testing_support::TempDataFolder temp;
    engine::SetDataFolder(temp.Path() / "a" / "b");
    EXPECT_TRUE(engine::EnsureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // folder call meets it.
    std::ofstream(temp.Path() / "file") << "x";
    engine::SetDataFolder(temp.Path() / "file");
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::EnsureDataFolder());
    EXPECT_TRUE(log.Contains("cannot create data folder"));
}

}  // namespace
