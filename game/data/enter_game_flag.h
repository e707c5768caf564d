#pragma once
// Whether the game has been entered (the game manager's IsEnterGame). Once it is set the configuration
// structures are fixed: FireworksInfo::AddFireProperty and FireworkEffect::Add refuse additions.
//
// The game manager sets it on the main thread immediately before the game-data-ready event; the table
// parsers read it on their background threads, hence the atomic.

#include <atomic>

class EnterGameFlag {
public:
    static bool IsSet() { return sEntered.load(std::memory_order_acquire); }
    static void Set(bool entered) { sEntered.store(entered, std::memory_order_release); }

private:
    static inline std::atomic<bool> sEntered{false};
};
