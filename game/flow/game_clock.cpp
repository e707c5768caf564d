/*
 * Reads time through one replaceable function slot; while the slot is empty, each read goes to the
 * engine's local clock.
 */
#include "game/flow/game_clock.h"

#include <utility>

#include "engine/storage/wall_clock.h"

GameClock::Source& GameClock::CurrentSource() {
    static Source source;
    return source;
}

std::int64_t GameClock::NowTicks() {
    const Source& source = CurrentSource();
    return source ? source() : engine::LocalNowTicks();
}

void GameClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}
