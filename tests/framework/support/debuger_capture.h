#pragma once
// Test helper: captures every engine log line while it lives, with Debuger printing every level
// without time stamps; the logger's settings are restored afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/log/debuger.h"

namespace testing_support {

class DebugerCapture {
public:
    DebugerCapture()
        : mLevel(Debuger::debugLevel()),
          mTime(Debuger::EnableDebugTime()),
          mSink([this](engine::LogSeverity severity, std::string_view line) {
              mLines.push_back({severity, std::string(line)});
          }) {
        Debuger::SetDebugLevel(DebugLevel::LOG);
        Debuger::SetEnableDebugTime(false);
    }
    ~DebugerCapture() {
        Debuger::SetDebugLevel(mLevel);
        Debuger::SetEnableDebugTime(mTime);
    }
    DebugerCapture(const DebugerCapture&) = delete;
    DebugerCapture& operator=(const DebugerCapture&) = delete;

    struct Line {
        engine::LogSeverity severity;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return mLines; }
    void Clear() { mLines.clear(); }
    // How many lines contain `part` (at any severity).
    int Count(std::string_view part) const {
        int n = 0;
        for (const Line& line : mLines) {
            n += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    bool Contains(engine::LogSeverity severity, std::string_view part) const {
        for (const Line& line : mLines) {
            if (line.severity == severity && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    DebugLevel mLevel;
    bool mTime;
    std::vector<Line> mLines;
    engine::ScopedLogSink mSink;
};

}  // namespace testing_support
