/*
 * Error lines land in both lists, the full log and the error list, in arrival order. The readers
 * return copies made under the mutex the callback also takes, so a test can inspect a snapshot
 * while logging goes on, and Clear empties both lists together.
 */
#pragma once
// Captures the lines the game logs while a test runs, with the log level opened to everything and
// time stamps off; restores both afterwards.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/log/debuger.h"

class LogCapture {
public:
    LogCapture() : mLevel(Debuger::debugLevel()), mTime(Debuger::EnableDebugTime()) {
        Debuger::SetDebugLevel(DebugLevel::LOG);
        Debuger::SetEnableDebugTime(false);
    }
    ~LogCapture() {
        Debuger::SetDebugLevel(mLevel);
        Debuger::SetEnableDebugTime(mTime);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines;
    }
    std::vector<std::string> Errors() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mErrors;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.clear();
        mErrors.clear();
    }

private:
    DebugLevel mLevel;
    bool mTime;
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
    std::vector<std::string> mErrors;
    // Must stay the last member: members are built in order and destroyed in reverse, so the mutex
    // and both lists exist before the callback can run and outlive it.
    engine::ScopedLogSink mSink{[this](engine::LogSeverity severity, std::string_view line) {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.emplace_back(line);
        if (severity == engine::LogSeverity::Error) {
            mErrors.emplace_back(line);
        }
    }};
};
