/*
 * Builds the optional time prefix for log lines and holds the process-wide filter settings, which
 * are atomics because several threads read them.
 */
#include "framework/log/debuger.h"

#include <ctime>
#include <iomanip>

std::atomic<DebugLevel> Debuger::sLevel{DebugLevel::LOG};
std::atomic<bool> Debuger::sEnableTime{false};

std::string Debuger::ProcssDataTime() {
    if (!EnableDebugTime()) {
        return {};
    }
    return FormatTimePrefix(std::chrono::system_clock::now());
}

std::string Debuger::FormatTimePrefix(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // The remainder keeps its sign, so a moment before the epoch can give -250, which the output
    // below turns into 750.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    // Fills a local struct; plain localtime shares one buffer between threads.
    localtime_r(&seconds, &local);
    std::ostringstream text;
    text << "  " << std::put_time(&local, "%Y-%m-%d %H:%M:%S") << ':' << std::setw(3) << std::setfill('0')
         << (millis < 0 ? millis + 1000 : millis) << "  ";
    return text.str();
}

void DebugerExtend::Init() {
    Debuger::SetDebugLevel(DebugLevel::WARNING);
    Debuger::SetEnableDebugTime(true);
}
