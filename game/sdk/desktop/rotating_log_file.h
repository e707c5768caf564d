#pragma once
// A log file in the data folder that lines are appended to, moved aside when it grows too large.
//
//   RotatingLogFile analytics("native/analytics.jsonl", 1 << 20);
//   analytics.AppendLine(R"({"event":"level_up"})");
//
// Contracts:
// - The path is relative to the data folder and checked like every data file path (data_files.h).
// - A line that would take the file past `maxBytes` first moves the file to "<path>.1", replacing the
//   older one, so the two files hold at most about twice `maxBytes`.
// - AppendLine adds the line and a newline, and flushes; a failure is logged once per file and the
//   line is dropped. Thread-safe.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class RotatingLogFile {
public:
    RotatingLogFile(std::string relativePath, std::uintmax_t maxBytes);

    bool AppendLine(std::string_view line);
    const std::string& RelativePath() const { return mPath; }

private:
    std::mutex mMutex;
    std::string mPath;
    std::uintmax_t mMaxBytes;
    bool mFailureLogged = false;
};
