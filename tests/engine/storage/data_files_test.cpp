/*
 * Tests file access by paths relative to the data folder: which paths are accepted, that a write
 * replaces a file as a whole, and that a failed write leaves the old state. Each test puts a
 * temporary data folder in place first, and the engine calls resolve against it. Results are also
 * checked through the standard library, so an error shared by the engine's own reader and writer
 * would not go unnoticed.
 */
#include "engine/storage/data_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/storage/temp_data_folder.h"

namespace {

using testing_support::LogCapture;
using testing_support::TempDataFolder;

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DataFiles, PathsThatLeaveTheFolderAreRefused) {
    TempDataFolder temp;
    // The dots in "a..b" are part of a name, not a step to the parent folder.
    for (const char* accepted : {"pomt.txt", "lund/pomt.txt", "a..b/c"}) {
        LogCapture log;
        const auto path = engine::ResolveDataPath(accepted);
        ASSERT_TRUE(path.has_value()) << accepted;
        // rfind with position 0 can match only at the start, so this asks whether the path begins
        // with the temporary folder.
        EXPECT_EQ(path->string().rfind(temp.Path().string(), 0), 0u) << accepted;
        EXPECT_TRUE(log.Lines().empty()) << accepted;
    }
    // A ".." component is refused even where the result would stay inside, as in
    // "lund/../pomt.txt"; so is a leading "./".
    for (const char* refused :
         {"", "/etc/passwd", "..", "../x", "lund/../../x", "a/..", "lund/../pomt.txt", "./lund/x"}) {
        LogCapture log;
        EXPECT_FALSE(engine::ResolveDataPath(refused).has_value()) << refused;
        EXPECT_TRUE(log.Contains("refused path")) << refused;
        EXPECT_FALSE(engine::WriteFileAtomic(refused, std::string_view("x"))) << refused;
        EXPECT_FALSE(engine::ReadFileBytes(refused).has_value()) << refused;
        EXPECT_FALSE(engine::DataFileExists(refused)) << refused;
    }
    // The place "../x" would have reached: the refused write must not have created it.
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "x"));
}

TEST(DataFiles, WriteReplacesTheContentAndLeavesNoTemporaryFiles) {
    TempDataFolder temp;
    const std::vector<std::uint8_t> binary = {0x00, 0xff, 0x7b, 0x0a, 0x00, 0x80};
    ASSERT_TRUE(engine::WriteFileAtomic("lund/pomt.txt", binary));
    EXPECT_EQ(engine::ReadFileBytes("lund/pomt.txt"), binary);

    // Two bytes replace six, so leftovers of the longer content would show.
    ASSERT_TRUE(engine::WriteFileAtomic("lund/pomt.txt", std::string_view("ab")));
    EXPECT_EQ(Slurp(temp.Path() / "lund/pomt.txt"), "ab");
    EXPECT_EQ(temp.Entries("lund"), std::vector<std::string>{"pomt.txt"});

    // An empty file exists and reads as an empty vector, which is distinct from the missing value
    // that an absent file gives.
    ASSERT_TRUE(engine::WriteFileAtomic("empty", std::string_view()));
    EXPECT_TRUE(engine::DataFileExists("empty"));
    EXPECT_EQ(engine::ReadFileBytes("empty"), std::vector<std::uint8_t>{});
}

TEST(DataFiles, MissingFilesAndFolders) {
    TempDataFolder temp;
    LogCapture log;
    EXPECT_FALSE(engine::ReadFileBytes("nothing").has_value());
    EXPECT_FALSE(engine::DataFileExists("nothing"));
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is not an error";

    EXPECT_TRUE(engine::CreateDataFolder("lund/deep"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "lund/deep"));
    EXPECT_FALSE(engine::DataFileExists("lund")) << "a folder is not a file";
}

// The file-size limit makes write() fail part-way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        // The default action of SIGXFSZ ends the process. Ignored, it lets write() return an error
        // that the code under test can handle.
        mOldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mSaved{};
    sighandler_t mOldHandler;
};

TEST(DataFiles, FailedWriteKeepsTheOldFile) {
    TempDataFolder temp;
    ASSERT_TRUE(engine::WriteFileAtomic("lund/pomt.txt", std::string_view("old content")));

    const std::string big(std::size_t{64} * 1024, 'n');
    {
        // The limit covers the whole process, so it is confined to this block. 64 KiB against 1024
        // bytes fails after a part has been written.
        FileSizeLimit limit(1024);
        LogCapture log;
        EXPECT_FALSE(engine::WriteFileAtomic("lund/pomt.txt", big));
        EXPECT_TRUE(log.Contains("cannot write")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    EXPECT_EQ(Slurp(temp.Path() / "lund/pomt.txt"), "old content");
    EXPECT_EQ(temp.Entries("lund"), std::vector<std::string>{"pomt.txt"}) << "temporary file removed";

    // A folder where the file should be: the rename fails and the folder stays.
    ASSERT_TRUE(engine::CreateDataFolder("taken/inner"));
    LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic("taken", std::string_view("x")));
    EXPECT_TRUE(log.Contains("cannot replace"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "taken/inner"));
    EXPECT_EQ(temp.Entries(), (std::vector<std::string>{"lund", "taken"}));
}

}  // namespace
