#pragma once
// Lines meant for the device log of the native side rather than the console.
//
// The native bridge installs its log function while it is active; without one, GameLog::Log drops
// the line. Safe to call from any thread (the save thread uses it).

#include <functional>
#include <string>

#include "framework/log/debuger.h"

class GameLog : public Debuger {
public:
    using NativeLogFunction = std::function<void(const std::string&)>;

    // Hands the line to the native side's log, or drops it when no bridge is active.
    static void Log(const std::string& log);

    // Installs (or, with an empty function, removes) the native side's log. Returns the previous one.
    static NativeLogFunction SetNativeLog(NativeLogFunction function);
};
