// A child process saves in a loop and is killed with SIGKILL at a random moment, 200 times. After
// every kill the save file and its key-value copy are complete records, and the next child loads a
// record that was saved (the last one or an earlier one), never a broken one.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/data_files.h"
#include "engine/storage/data_folder.h"
#include "framework/settings/settings_store.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/app_const.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr int kKills = 200;

void Send(int fd, const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
}

// The child: loads the record like a game start, reports what it loaded, then raises the money by one
// and saves, over and over, reporting each save once DataMgr::Save has returned.
[[noreturn]] void RunChild(int fd) {
    std::atomic<bool> broken{false};
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) {
        for (const char* sign :
             {"Local data is destroyed", "set ^", "parse local data error", "Can't Save"}) {
            if (line.find(sign) != std::string_view::npos) {
                broken = true;
            }
        }
    });
    DataMgr::Hooks().getAppVersion = [] { return std::string("1.6.0"); };
    {
        engine::Runtime runtime;
        DataMgr* data = DataMgr::Instance();
        data->SetTableLoader(std::make_shared<data_test::MemoryTableLoader>(data_test::FixtureResources()));
        data->InitGameData(SystemLanguage::English);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!data->IsGameDataReady() && std::chrono::steady_clock::now() < end) {
            runtime.Step(1.0 / 45.0);
        }
        Archive* archive = data->GetArchive();
        std::int64_t money = data->IsGameDataReady() ? std::stoll(archive->AllGold) : -1;
        Send(fd, "ready " + std::to_string(money) + " " + (broken ? "broken" : "clean"));
        while (money >= 0 && std::chrono::steady_clock::now() < end) {
            archive->SetFireAllGold(std::to_string(++money));
            data->Save();
            Send(fd, "saved " + std::to_string(money));
            runtime.Step(1.0 / 45.0);
            std::this_thread::sleep_for(500us);
        }
    }
    ::_exit(0);
}

// Reads what the child reported until `deadline`; returns false when the pipe closed.
bool Drain(int fd, std::string& pending, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            pending.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            return false;
        } else {
            std::this_thread::sleep_for(200us);
        }
    }
    return true;
}

class Killed : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-kill-XXXXXX").string();
        mFolder = ::mkdtemp(pattern.data());
        engine::SetDataFolder(mFolder);
        SettingsStore::Replace(nullptr);  // no connection may be open across a fork
    }
    void TearDown() override {
        SettingsStore::Replace(nullptr);
        engine::SetDataFolder({});
        std::filesystem::remove_all(mFolder);
    }

    // The file's record and the key-value copy's record, each checked complete; the money of each
    // (-1 when that place holds nothing yet).
    void ExpectCompleteRecords(int round, std::int64_t& fileMoney, std::int64_t& copyMoney) {
        fileMoney = copyMoney = -1;
        const auto bytes = engine::ReadFileBytes(DataMgr::ArchivePath());
        if (bytes && !bytes->empty()) {
            std::vector<std::uint8_t> text = *bytes;
            ScrambleBytes(text);
            const auto record = ArchiveJson::Read(std::string(text.begin(), text.end()));
            ASSERT_TRUE(record) << "broken file after kill " << round;
            fileMoney = std::stoll(record->AllGold);
        }
        const std::string copy = SettingsStore::Get().GetString(AppConst::ArchiveKey);
        SettingsStore::Replace(nullptr);
        if (!copy.empty()) {
            const auto record = ArchiveJson::Read(copy);
            ASSERT_TRUE(record) << "broken key-value copy after kill " << round;
            copyMoney = std::stoll(record->AllGold);
        }
    }

    std::filesystem::path mFolder;
};

TEST_F(Killed, EveryRestartLoadsACompleteRecord) {
    std::mt19937 random(20241223);
    std::uniform_int_distribution<int> delayMs(0, 80);
    std::int64_t lastSaved = -1;  // the highest money a child reported saved
    int killedMidRun = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunChild(fds[1]);
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);

        // Wait for the child's load, then let it save for a random while.
        std::string reported;
        const auto loadDeadline = std::chrono::steady_clock::now() + 20s;
        while (reported.find('\n') == std::string::npos && std::chrono::steady_clock::now() < loadDeadline) {
            if (!Drain(fds[0], reported, std::chrono::steady_clock::now() + 1ms)) {
                break;
            }
        }
        const std::string ready = reported.substr(0, reported.find('\n'));
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << "round " << round << ": " << reported;
        const std::int64_t loaded = std::stoll(ready.substr(6));
        EXPECT_EQ(ready.substr(ready.rfind(' ') + 1), "clean") << "round " << round << ": " << ready;
        if (round == 0) {
            EXPECT_EQ(loaded, 10);  // a new player
        } else {
            // A record that was saved: the last one (or one saved but not yet reported), or an earlier one.
            EXPECT_GE(loaded, 10) << "round " << round;
            EXPECT_LE(loaded, lastSaved + 1) << "round " << round;
        }
        lastSaved = std::max(lastSaved, loaded);

        killedMidRun += Drain(fds[0], reported,
                              std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        Drain(fds[0], reported, std::chrono::steady_clock::now() + 1ms);
        ::close(fds[0]);
        for (size_t at = reported.find("saved "); at != std::string::npos;
             at = reported.find("saved ", at + 1)) {
            const size_t end = reported.find('\n', at);
            if (end != std::string::npos) {
                lastSaved =
                    std::max<std::int64_t>(lastSaved, std::stoll(reported.substr(at + 6, end - at - 6)));
            }
        }

        std::int64_t fileMoney = 0;
        std::int64_t copyMoney = 0;
        ExpectCompleteRecords(round, fileMoney, copyMoney);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_LE(fileMoney, lastSaved + 1);
        EXPECT_LE(copyMoney, lastSaved + 1);
        EXPECT_GE(copyMoney, 10) << "the key-value copy holds a record from the first save on";
    }
    EXPECT_GT(lastSaved, 10 + kKills);
    EXPECT_GT(killedMidRun, kKills / 2);  // most kills hit a child that was still saving
}

}  // namespace
