/*
 * Checks FileHelper's reads and writes, where LoadType chooses between packaged assets and the
 * file system. A failed read gives an empty optional and a failed write gives false. Resource
 * misses and writes with empty text or an empty path leave no log line, while failures on a real
 * file path are logged.
 */
#include "framework/resource/file_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "resource_fixture.h"

namespace {

using resourcetest::ResourceTest;

// Named after the running test so that tests do not share a folder, and emptied first because an
// aborted run may have left files that would upset the count of entries. Call it only inside a
// test, since current_test_info() is null elsewhere.
std::filesystem::path TempFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() / ("fw_file_helper_" + std::string(info->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST_F(ResourceTest, ResourceReadsComeFromThePackagedAssetsOnly) {
    EXPECT_EQ(FileHelper::ReadText("Data/notes", LoadType::Resource), "hello notes");
    auto bytes = FileHelper::ReadBytes("Data/notes", LoadType::Resource);
    ASSERT_TRUE(bytes.has_value());
    // "hello notes" has 11 characters, so the bytes come without an added terminator.
    EXPECT_EQ(bytes->size(), 11u);
    // Drops earlier lines so that the check after the loop covers just the misses.
    log.Clear();
    for (const char* path : {"", "Data/nothing", "../Data/notes", "/etc/hostname"}) {
        EXPECT_FALSE(FileHelper::ReadText(path, LoadType::Resource).has_value()) << path;
        EXPECT_FALSE(FileHelper::ReadBytes(path, LoadType::Resource).has_value()) << path;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FileHelper, FileReadsAndWholeFileWrites) {
    testing_support::DebugerCapture log;
    const auto folder = TempFolder();
    const auto file = folder / "notes.txt";

    EXPECT_TRUE(FileHelper::WriteText("first", file));
    EXPECT_TRUE(FileHelper::WriteText("second, longer", file));
    // The second write replaces the first; appending would give "firstsecond, longer".
    EXPECT_EQ(FileHelper::ReadText(file.string(), LoadType::IO), "second, longer");
    auto bytes = FileHelper::ReadBytes(file.string(), LoadType::IO);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 14u);
    // Only the file itself is left: the temporary file was renamed over it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    // An empty text is refused and does not truncate the file, which keeps its old content below.
    EXPECT_FALSE(FileHelper::WriteText("", file));
    EXPECT_FALSE(FileHelper::WriteText("x", ""));
    EXPECT_EQ(FileHelper::ReadText(file.string(), LoadType::IO), "second, longer");
    EXPECT_TRUE(log.Lines().empty());

    const auto missing = (folder / "no_folder" / "x.txt").string();
    // WriteText does not create missing folders, so the write fails.
    EXPECT_FALSE(FileHelper::WriteText("x", missing));
    EXPECT_TRUE(log.Contains("FileLoader : WriteText() failed! filePath = " + missing));
    EXPECT_FALSE(FileHelper::ReadText(missing, LoadType::IO).has_value());
    EXPECT_TRUE(log.Contains("FileLoader : ReadText() failed! filePath = " + missing + ", loadType = IO"));
    EXPECT_FALSE(FileHelper::ReadBytes(missing, LoadType::IO).has_value());
    EXPECT_TRUE(log.Contains("FileLoader : ReadBytes() failed! filePath = " + missing + ", loadType = IO"));
    EXPECT_FALSE(FileHelper::ReadText("", LoadType::IO).has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
