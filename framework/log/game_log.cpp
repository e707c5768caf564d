/*
 * Passes log lines to one replaceable function, with a single mutex guarding both the calls and
 * the replacement.
 */
#include "framework/log/game_log.h"

#include <mutex>

namespace {

std::mutex& NativeLogMutex() {
    static std::mutex mutex;
    return mutex;
}

GameLog::NativeLogFunction& NativeLog() {
    static GameLog::NativeLogFunction function;
    return function;
}

}  // namespace

void GameLog::Log(const std::string& log) {
    std::lock_guard lock(NativeLogMutex());
    // The lock is held during the call and is not recursive, so the installed function must not
    // call GameLog::Log or SetNativeLog.
    if (NativeLog()) {
        NativeLog()(log);
    }
}

GameLog::NativeLogFunction GameLog::SetNativeLog(NativeLogFunction function) {
    std::lock_guard lock(NativeLogMutex());
    NativeLogFunction previous = std::move(NativeLog());
    NativeLog() = std::move(function);
    return previous;
}
