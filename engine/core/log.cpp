/*
 * Passes each line to the installed sink, or to stderr when none is set, with one mutex guarding
 * both output and sink replacement.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& CurrentSink() {
    static LogSink sink;
    return sink;
}

void WriteToStderr(LogSeverity severity, std::string_view line) {
    const char* tag = severity == LogSeverity::Error ? "E " : severity == LogSeverity::Warning ? "W " : "I ";
    std::string text;
    // Two tag characters plus the newline: "ok" as an error becomes "E ok\n", 5 bytes.
    text.reserve(line.size() + 3);
    text.append(tag).append(line).push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

void LogLine(LogSeverity severity, std::string_view line) {
    // Held while the sink runs, so a sink must not call LogLine or SetLogSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(severity, line);
    } else {
        WriteToStderr(severity, line);
    }
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
