#pragma once
// Test helper: records every engine log line while it lives (engine/core/log.h), from any thread;
// the previous sink comes back afterwards.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture()
        : mSink([this](engine::LogSeverity, std::string_view line) {
              std::lock_guard lock(mMutex);
              mLines.emplace_back(line);
          }) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy, so that lines logged by other threads meanwhile do not disturb the caller.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mMutex);
        return mLines;
    }
    // How many lines contain `part`.
    int Count(std::string_view part) const {
        std::lock_guard lock(mMutex);
        int count = 0;
        for (const std::string& line : mLines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear() {
        std::lock_guard lock(mMutex);
        mLines.clear();
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
    engine::ScopedLogSink mSink;  // last: installed after the lines exist, removed before they go
};

}  // namespace testing_support
