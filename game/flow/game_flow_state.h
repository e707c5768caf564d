#pragma once
// The game manager's state that the data side reads and writes too: the game state (the offline
// reward window is open or not) and the wall-clock time the app started. GameMgr offers both under its
// own names; keeping them here lets the data manager use them without depending on the game manager.
//
// Contracts: main thread only. Reset() puts both back to their start values (a new run, or a test).

#include <cstdint>

#include "game/flow/game_enums.h"

class GameFlowState {
public:
    // Normal during ordinary play, OffReturn while the offline reward window is open.
    static GameState CurState() { return sCurState; }
    static void SetCurState(GameState state) { sCurState = state; }

    // Local wall-clock ticks at which the app started (GameMgr's start step sets it once).
    static std::int64_t EnterGameTime() { return sEnterGameTime; }
    static void SetEnterGameTime(std::int64_t ticks) { sEnterGameTime = ticks; }

    static void Reset() {
        sCurState = GameState::Normal;
        sEnterGameTime = 0;
    }

private:
    static inline GameState sCurState = GameState::Normal;
    static inline std::int64_t sEnterGameTime = 0;
};
