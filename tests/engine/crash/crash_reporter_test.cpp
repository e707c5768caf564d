/*
 * Crashes child processes in several ways and inspects the report files they leave in a temporary
 * data folder. Each child switches the reporter on and then dies, while the parent checks the
 * killing signal, the child's stderr and afterwards the files. Reports are removed between crashes
 * so that each count belongs to a single child.
 */
#include "engine/crash/crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/engine/storage/temp_data_folder.h"

namespace {

using testing_support::TempDataFolder;

// Each crash runs in a child process (a death test); the parent reads what it left behind.
class CrashReporterTest : public ::testing::Test {
protected:
    // The fast style forks and runs the statement at once, so the child shares this fixture's
    // temporary folder. The threadsafe style would start the test again in a new process, with a
    // fixture of its own.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }

    // Returns the full text of each file named crash-*.txt; other entries in the folder are
    // ignored.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const auto& name : mTemp.Entries()) {
            if (name.rfind("crash-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt") {
                std::ifstream in(mTemp.Path() / name);
                std::ostringstream text;
                text << in.rdbuf();
                reports.push_back(text.str());
            }
        }
        return reports;
    }
    void RemoveReports() const {
        // Clears every entry, not just the reports, so the folder starts empty for the next child.
        for (const auto& name : mTemp.Entries()) {
            std::filesystem::remove(mTemp.Path() / name);
        }
    }

    TempDataFolder mTemp;
};

// The children crash on purpose; they leave no core files behind.
void NoCoreDump() {
    // A limit of zero applies to the calling process, so it is set inside the child and leaves the
    // test runner alone.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

void WriteThroughNull() {
    // Reading the address from a volatile keeps the compiler from seeing a constant null and
    // dropping or replacing the write.
    volatile std::uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// Volatile, so the compiler cannot work out where the recursion ends. At 512 bytes or more a call,
// 2^30 calls would need at least 512 GiB, and the stack runs out long before.
volatile int gDepthLimit = 1 << 30;

int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth >= gDepthLimit) {
        return frame[0];
    }
    // Adding frame[0] after the call keeps the frame in use, so the recursion cannot be turned
    // into a loop that needs no stack.
    return Recurse(depth + 1) + frame[0];
}

// An exception leaving a noexcept function calls std::terminate directly. Without this wrapper the
// test framework could catch it first and no crash would happen.
void RunNoexcept(const std::function<void()>& body) noexcept {
    body();
}

TEST_F(CrashReporterTest, FatalSignalsWriteAReportAndStillKill) {
    if (!engine::CrashReporterHandlesSignals()) {
        GTEST_SKIP() << "the sanitizer reports fatal signals in this build";
    }
    struct Case {
        const char* name;
        int signal;
        void (*crash)();
    };
    const Case cases[] = {
        {"null write", SIGSEGV, WriteThroughNull},        {"stack overflow", SIGSEGV, [] { Recurse(0); }},
        {"abort", SIGABRT, [] { std::abort(); }},         {"raised SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
        {"raised SIGILL", SIGILL, [] { raise(SIGILL); }}, {"raised SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveReports();
        // The child must die from the original signal, so a reporter that wrote its file and then
        // exited normally would fail here. The pattern is matched against the child's stderr.
        EXPECT_EXIT(
            {
                NoCoreDump();
                engine::EnableCrashReporter();
                c.crash();
            },
            ::testing::KilledBySignal(c.signal), "CRASH: report written to .*crash-[0-9]{8}-[0-9]{6}\\.txt");
        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        const std::string& report = reports[0];
        EXPECT_NE(report.find("Fireworks crash report\ntime: "), std::string::npos) << report;
        EXPECT_NE(report.find("signal: " + std::to_string(c.signal) + " ("), std::string::npos) << report;
        EXPECT_NE(report.find("\nbacktrace:\n"), std::string::npos) << report;
        EXPECT_NE(report.find("[0x"), std::string::npos) << "at least one frame\n" << report;
    }
}

TEST_F(CrashReporterTest, UncaughtExceptionIsReportedOnce) {
    EXPECT_EXIT(
        {
            engine::EnableCrashReporter();
            RunNoexcept([] { throw std::runtime_error("kaboom in the save thread"); });
        },
        ::testing::KilledBySignal(SIGABRT), "CRASH: report written");
    auto reports = Reports();
    // Terminating ends in abort, which raises SIGABRT, a signal that also produces reports on its
    // own.
    ASSERT_EQ(reports.size(), 1u) << "the abort that follows adds no second report";
    EXPECT_NE(reports[0].find("reason: uncaught exception: kaboom in the save thread"), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[0].find("backtrace:"), std::string::npos);

    RemoveReports();
    EXPECT_EXIT(
        {
            engine::EnableCrashReporter();
            std::terminate();
        },
        ::testing::KilledBySignal(SIGABRT), "CRASH: report written");
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("reason: std::terminate called without an active exception"), std::string::npos)
        << reports[0];
}

TEST_F(CrashReporterTest, DisabledReporterWritesNothing) {
    EXPECT_EXIT(
        {
            engine::EnableCrashReporter();
            engine::DisableCrashReporter();
            if (engine::IsCrashReporterEnabled()) {
                // Exit code 3 is not a death by SIGABRT, so a reporter that is still enabled fails
                // the expectation.
                std::_Exit(3);
            }
            std::terminate();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The empty pattern above accepts any stderr output, so the absence of a report is checked in
    // the folder.
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(engine::IsCrashReporterEnabled()) << "the parent never switched it on";
}

}  // namespace
