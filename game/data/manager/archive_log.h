#pragma once
// The save archive's log lines: each goes to the console log (Debuger, subject to its level filter)
// and to the native side's device log (GameLog), where support can read a player's save history.
// Safe from any thread.

#include <sstream>
#include <string>

#include "framework/log/debuger.h"
#include "framework/log/game_log.h"

namespace ArchiveLog {

template <class... Parts>
std::string Text(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}

template <class... Parts>
void Log(const Parts&... parts) {
    const std::string line = Text(parts...);
    Debuger::Log(line);
    GameLog::Log(line);
}

template <class... Parts>
void Error(const Parts&... parts) {
    const std::string line = Text(parts...);
    Debuger::LogError(line);
    GameLog::Log(line);
}

}  // namespace ArchiveLog
