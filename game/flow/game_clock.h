#pragma once
// GameClock: the wall clock the game reads (leave time, offline time, online time, the gaps between
// waves): local time in 100-nanosecond ticks since 0001-01-01, as the save stores it.
//
//   const std::int64_t now = GameClock::NowTicks();
//   GameClock::SetSource([&] { return fakeNow; });   // tests; SetSource({}) restores the real clock
//
// Contracts: the default source is engine::LocalNowTicks(). A replaced source must stay callable until
// it is replaced again. Main thread only.

#include <cstdint>
#include <functional>

class GameClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t NowTicks();
    static void SetSource(Source source);

private:
    static Source& CurrentSource();
};
