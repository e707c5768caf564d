#pragma once
// The engine's log: one sink for every line the program prints, safe to call from any thread.
//
// Lines go to stderr unless a sink is installed (tests install one to capture what was printed).
// A line is handed to the sink whole, under one lock, so lines from different threads never interleave.

#include <functional>
#include <string_view>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

using LogSink = std::function<void(LogSeverity, std::string_view line)>;

// Prints one line at the given severity. Thread-safe.
void LogLine(LogSeverity severity, std::string_view line);

// Replaces the sink; an empty function restores the default (stderr). Returns the previous sink.
// Thread-safe, but a sink must not call SetLogSink or LogLine itself.
LogSink SetLogSink(LogSink sink);

// Installs a sink for the lifetime of a scope and restores the previous one afterwards.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink) : mPrevious(SetLogSink(std::move(sink))) {}
    ~ScopedLogSink() { SetLogSink(std::move(mPrevious)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink mPrevious;
};

}  // namespace engine
