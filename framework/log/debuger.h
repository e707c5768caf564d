#pragma once
// The game's console log: a level filter and optional time stamps over the engine's log sink.
//
//   Debuger::Log("loaded");                 // information, printed while debugLevel <= LOG
//   Debuger::LogWarning("missing ", name);  // warning, printed while debugLevel <= WARNING
//   Debuger::LogError("bad row ", index);   // error, printed while debugLevel <= ERROR
//
// Messages are formatted only when they pass the filter. Safe to call from any thread (the table
// parsers and the save thread log too).

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

enum class DebugLevel { LOG = 0, WARNING = 1, ASSERT = 2, EXCEPTION = 3, ERROR = 4, MAX = 5 };

class Debuger {
public:
    static DebugLevel debugLevel() { return sLevel.load(std::memory_order_relaxed); }
    static void SetDebugLevel(DebugLevel level) { sLevel.store(level, std::memory_order_relaxed); }
    static bool EnableDebugTime() { return sEnableTime.load(std::memory_order_relaxed); }
    static void SetEnableDebugTime(bool enable) { sEnableTime.store(enable, std::memory_order_relaxed); }

    template <class... Parts>
    static void Log(const Parts&... message) {
        Print(DebugLevel::LOG, engine::LogSeverity::Info, message...);
    }
    template <class... Parts>
    static void LogWarning(const Parts&... message) {
        Print(DebugLevel::WARNING, engine::LogSeverity::Warning, message...);
    }
    template <class... Parts>
    static void LogError(const Parts&... message) {
        Print(DebugLevel::ERROR, engine::LogSeverity::Error, message...);
    }

    // The time-stamp prefix: "  yyyy-MM-dd HH:mm:ss:fff  " in local time when time stamps are on,
    // otherwise empty.
    static std::string ProcssDataTime();
    // The prefix for a given moment (local time); exposed so the format can be checked exactly.
    static std::string FormatTimePrefix(std::chrono::system_clock::time_point when);

private:
    template <class... Parts>
    static void Print(DebugLevel level, engine::LogSeverity severity, const Parts&... message) {
        if (debugLevel() > level) {
            return;
        }
        std::ostringstream text;
        text << ProcssDataTime();
        (text << ... << message);
        engine::LogLine(severity, text.str());
    }

    static std::atomic<DebugLevel> sLevel;
    static std::atomic<bool> sEnableTime;
};

// The alternative set-up the game manager also applies at start: warnings and up, with time stamps.
class DebugerExtend {
public:
    static void Init();
};
