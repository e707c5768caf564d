/*
 * Checks which log lines get through, in what form and at which severity, by catching the engine's
 * log output in a vector. The level and the time stamp switch are static settings shared by the
 * whole program, so the fixture saves them before each test and puts them back afterwards. The
 * native log is tested apart from this, through a handler that is installed and then replaced.
 */
#include "framework/log/debuger.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "framework/log/game_log.h"

namespace {

struct CapturedLine {
    engine::LogSeverity severity;
    std::string text;
};

// Captures the engine log and restores the logger's settings afterwards.
class DebugerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedLevel = Debuger::debugLevel();
        mSavedTime = Debuger::EnableDebugTime();
    }
    void TearDown() override {
        Debuger::SetDebugLevel(mSavedLevel);
        Debuger::SetEnableDebugTime(mSavedTime);
    }

    std::vector<CapturedLine> lines;
    // Declared after `lines`, so it is destroyed first and cannot write to a vector that is gone.
    // The text arrives as a view and is copied to outlast the call.
    engine::ScopedLogSink capture{[this](engine::LogSeverity severity, std::string_view text) {
        lines.push_back({severity, std::string(text)});
    }};

private:
    DebugLevel mSavedLevel{};
    bool mSavedTime{};
};

TEST_F(DebugerTest, LevelFilterPerKind) {
    struct Case {
        DebugLevel level;
        bool log, warning, error;
    };
    // ASSERT and ERROR let the same lines through, and MAX silences errors too.
    const Case cases[] = {
        {DebugLevel::LOG, true, true, true},      {DebugLevel::WARNING, false, true, true},
        {DebugLevel::ASSERT, false, false, true}, {DebugLevel::ERROR, false, false, true},
        {DebugLevel::MAX, false, false, false},
    };
    Debuger::SetEnableDebugTime(false);
    for (const Case& c : cases) {
        // The sink stays installed for the whole test, so lines of the previous level must be
        // cleared.
        lines.clear();
        Debuger::SetDebugLevel(c.level);
        Debuger::Log("info");
        Debuger::LogWarning("warning");
        Debuger::LogError("error");
        std::vector<std::string> expected;
        if (c.log)
            expected.push_back("info");
        if (c.warning)
            expected.push_back("warning");
        if (c.error)
            expected.push_back("error");
        std::vector<std::string> got;
        for (const auto& line : lines)
            got.push_back(line.text);
        EXPECT_EQ(got, expected) << "level " << static_cast<int>(c.level);
    }
}

TEST_F(DebugerTest, WithoutTimeStampTheLineIsExactlyTheMessageAtItsSeverity) {
    Debuger::SetDebugLevel(DebugLevel::LOG);
    Debuger::SetEnableDebugTime(false);
    Debuger::LogWarning("missing ", 3, " rows");
    Debuger::LogError("bad");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "missing 3 rows");
    EXPECT_EQ(lines[0].severity, engine::LogSeverity::Warning);
    EXPECT_EQ(lines[1].severity, engine::LogSeverity::Error);
}

TEST_F(DebugerTest, TimePrefixFormat) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so this is January 2024.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 3;
    local.tm_min = 4;
    local.tm_sec = 5;
    // A negative value lets mktime work out daylight saving itself. As mktime reads local time,
    // the expected text holds in any time zone.
    local.tm_isdst = -1;
    const auto when =
        std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(678);
    EXPECT_EQ(Debuger::FormatTimePrefix(when), "  2024-01-02 03:04:05:678  ");
}

TEST_F(DebugerTest, ExtendInitDropsInformationAndStampsWarnings) {
    // Changes the shared level and time stamp settings, which TearDown restores.
    DebugerExtend::Init();
    Debuger::Log("dropped");
    Debuger::LogWarning("kept");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0].text;
    // The real time is unknown here, so length and fixed positions are compared: 2 + 23 + 2
    // characters of prefix and 4 of message make 31.
    ASSERT_EQ(text.size(), std::string("  2024-01-02 03:04:05:678  kept").size());
    EXPECT_EQ(text.substr(0, 2), "  ");
    EXPECT_EQ(text[6], '-');
    // After two spaces, the 19 characters of date and time fill positions 2 to 20.
    EXPECT_EQ(text[21], ':');  // milliseconds follow a colon
    EXPECT_EQ(text.substr(text.size() - 6), "  kept");
}

TEST(GameLog, GoesToTheNativeLogOnlyWhileOneIsInstalled) {
    std::vector<std::string> native;
    GameLog::Log("dropped");
    auto previous = GameLog::SetNativeLog([&](const std::string& line) { native.push_back(line); });
    GameLog::Log("saved");
    // Puts back the handler that was there before, so the line after it must not reach `native`.
    GameLog::SetNativeLog(std::move(previous));
    GameLog::Log("dropped again");
    EXPECT_EQ(native, std::vector<std::string>{"saved"});
}

}  // namespace
