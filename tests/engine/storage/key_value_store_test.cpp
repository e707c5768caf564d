/*
 * Tests a store of integers and strings kept in an SQL database file in the data folder. Stores
 * are opened, used and closed again by leaving a scope, and the file is then reopened, copied or
 * damaged to see what survived. The fixture gives each test its own temporary folder. Two kinds of
 * trouble are kept apart: a damaged file is moved aside and replaced by a new store on disk, while
 * an unusable location leaves a store that lives in memory only.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "tests/engine/storage/temp_data_folder.h"

namespace {

using engine::KeyValueStore;
using testing_support::LogCapture;
using testing_support::TempDataFolder;

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return mTemp.Path() / KeyValueStore::kFileName; }
    // Damaged files are recognised by the ".corrupt-" that the store puts into the name when it
    // moves them away.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> aside;
        for (const auto& name : mTemp.Entries()) {
            if (name.find(".corrupt-") != std::string::npos) {
                aside.push_back(name);
            }
        }
        return aside;
    }

    TempDataFolder mTemp;
};

TEST_F(KeyValueStoreTest, TypesAndDefaults) {
    auto store = KeyValueStore::OpenInDataFolder();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("game_setting_bgm", 1), 1);
    EXPECT_EQ(store->GetString("djicq", "none"), "none");
    EXPECT_FALSE(store->HasKey("game_setting_bgm"));

    store->SetInt("game_setting_bgm", 0);
    // The lowest 64-bit value would be changed by a path that narrows to 32 bits or goes through a
    // double-free conversion of its sign.
    store->SetInt("big", std::numeric_limits<std::int64_t>::min());
    store->SetString("djicq", "{\"AllGold\":\"10\"}");
    store->SetString("digits", "123");
    // The length is given because a plain C string would end at the NUL: a, NUL, b and three bytes
    // of one UTF-8 character make 6.
    const std::string withNul("a\0b\xe7\x83\x9f", 6);
    store->SetString(withNul, withNul);

    EXPECT_EQ(store->GetInt("game_setting_bgm", 1), 0);
    EXPECT_EQ(store->GetInt("big"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store->GetString("djicq"), "{\"AllGold\":\"10\"}");
    EXPECT_EQ(store->GetString(withNul), withNul);
    // A value of the other type reads as the default, without conversion.
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    EXPECT_EQ(store->GetString("game_setting_bgm", "d"), "d");
    EXPECT_TRUE(store->HasKey("digits"));

    // Writing replaces the type along with the value, so the integer read below falls back to its
    // default of 7.
    store->SetString("game_setting_bgm", "now text");
    EXPECT_EQ(store->GetInt("game_setting_bgm", 7), 7);
    store->DeleteKey("game_setting_bgm");
    EXPECT_FALSE(store->HasKey("game_setting_bgm"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("djicq"));
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreDataNotSql) {
    auto store = KeyValueStore::OpenInDataFolder();
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    // Reading "other" afterwards shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetString(hostile, hostile);
    store->SetInt("other", 5);
    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_EQ(store->GetInt("other"), 5);
}

TEST_F(KeyValueStoreTest, ValuesPersistAcrossReopen) {
    {
        auto store = KeyValueStore::OpenInDataFolder();
        store->SetInt("setting_sound", 0);
        store->SetString("djicq", "saved");
    }
    EXPECT_EQ(mTemp.Entries(), std::vector<std::string>{"prefs.db"}) << "closing folds the log back in";
    auto store = KeyValueStore::OpenInDataFolder();
    EXPECT_EQ(store->GetInt("setting_sound", 1), 0);
    EXPECT_EQ(store->GetString("djicq"), "saved");
}

TEST_F(KeyValueStoreTest, SaveWritesTheDatabaseFileItself) {
    // Stays open through the copy, so it is Save and not closing that puts the value into the main
    // file.
    auto store = KeyValueStore::OpenInDataFolder();
    store->SetString("djicq", "flushed");
    ASSERT_TRUE(store->Save());

    // A copy of the main file alone, without the write-ahead log, already holds the value.
    const auto copy = mTemp.Path() / "copy" / "prefs.db";
    // A folder of its own, so that no log file lies beside the copy and supplies the value.
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(File(), copy);
    auto reader = KeyValueStore::Open(copy);
    EXPECT_EQ(reader->GetString("djicq"), "flushed");
}

TEST_F(KeyValueStoreTest, ChangesAreVisibleToASecondConnectionAtOnce) {
    auto writer = KeyValueStore::OpenInDataFolder();
    auto reader = KeyValueStore::OpenInDataFolder();
    // No Save in between: the second store sees the write as soon as the call returns.
    writer->SetInt("n", 42);
    EXPECT_EQ(reader->GetInt("n"), 42);
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
        bool staleLog;  // the case leaves a write-ahead log beside the damaged file
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path& file) {
             // A fixed seed gives the same garbage on every run.
             std::mt19937 random(7);
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 10000; ++i) {
                 out.put(static_cast<char>(random()));
             }
             std::ofstream(file.string() + "-wal", std::ios::binary) << "stale log";
         },
         true},
        {"damaged page",
         [](const std::filesystem::path& file) {
             {
                 auto store = KeyValueStore::Open(file);
                 // 500 values of 200 bytes are about 100,000 bytes, far more than one page holds.
                 // Leaving the block closes the store before its file is overwritten.
                 for (int i = 0; i < 500; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
             // Pages are numbered from 1, so at 4096 bytes each, page 2 covers offsets 4096 to
             // 8191.
             io.seekp(4096);  // the whole of page 2, the root of the table
             io << std::string(4096, '\xff');
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so files set aside by the previous one are not counted again.
        std::filesystem::remove_all(mTemp.Path());
        std::filesystem::create_directories(mTemp.Path());
        c.damage(File());

        LogCapture log;
        {
            auto store = KeyValueStore::OpenInDataFolder();
            EXPECT_TRUE(store->IsPersistent());
            // The second case had stored key1, so its absence shows that the replacement starts
            // empty.
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("fresh", 1);
        }
        EXPECT_TRUE(log.Contains("is damaged")) << (log.Lines().empty() ? "(no log)" : log.Lines()[0]);
        const auto aside = AsideFiles();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside[0].rfind("prefs.db.corrupt-", 0), 0u) << aside[0];
        if (c.staleLog) {
            std::ifstream walFile(File().string() + "-wal", std::ios::binary);
            std::ostringstream content;
            content << walFile.rdbuf();
            EXPECT_EQ(content.str().find("stale log"), std::string::npos) << "the new store has its own log";
        }
        // Opened again after the block closed it, which shows that the replacement is itself a
        // working file on disk.
        EXPECT_EQ(KeyValueStore::OpenInDataFolder()->GetInt("fresh"), 1);
    }
}

// A file of zero bytes has no content to lose, so it is used in place, without a log line and
// without being set aside.
TEST_F(KeyValueStoreTest, EmptyFileIsAnEmptyStoreNotDamage) {
    std::ofstream(File()).close();
    LogCapture log;
    auto store = KeyValueStore::OpenInDataFolder();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(KeyValueStoreTest, UnusableLocationFallsBackToMemory) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    LogCapture log;
    auto store = KeyValueStore::OpenInDataFolder();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains("kept in memory only"));
    EXPECT_TRUE(AsideFiles().empty()) << "a location problem is not damage";
    store->SetInt("n", 3);
    EXPECT_EQ(store->GetInt("n"), 3);
    // Save reports success in memory too, so a caller does not see an error from it for as long as
    // the fallback is in use.
    EXPECT_TRUE(store->Save());
}

TEST_F(KeyValueStoreTest, ConcurrentUseFromSeveralThreads) {
    auto store = KeyValueStore::OpenInDataFolder();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads share one store without a lock of their own. Their keys do not overlap, so
        // each read must return what the same thread has just written.
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                store->SetInt(key, i);
                EXPECT_EQ(store->GetInt(key, -1), i);
            }
            // Runs while other threads may still be writing, so saving is mixed with their
            // changes.
            store->Save();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The last key of the last thread: t = 3 and i = 49.
    EXPECT_EQ(store->GetInt("t3_49", -1), 49);
}

}  // namespace
