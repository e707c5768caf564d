/*
 * Checks tick arithmetic: calendar dates to ticks, the local clock, and whole seconds between two
 * tick values. A tick is 100 nanoseconds, counted from midnight on 1 January of year 1. The local
 * clock test changes the process-wide TZ variable through a scoped guard and compares the result
 * with a UTC value computed independently from the system clock. The other two tests are pure
 * arithmetic and do not depend on zone or time.
 */
#include "engine/storage/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// The rows run from tick 0 to the last second of year 9999, which still fits in a signed 64-bit
// value. The 2024 row falls on a leap day.
TEST(WallClock, TicksOfCalendarDates) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 1, engine::kTicksPerSecond},
        {1970, 1, 1, 0, 0, 0, engine::kUnixEpochTicks},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 2, 29, 12, 30, 15, 638'448'066'150'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::TicksFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// Runs with TZ set to `zone`, restoring the previous zone afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv runs, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("TZ")) {
            mOld = old;
        }
        setenv("TZ", zone, 1);
        // tzset makes the C library read TZ again; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~ScopedTimeZone() {
        mOld ? setenv("TZ", mOld->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which differs from being set to an empty string.
    std::optional<std::string> mOld;
};

std::int64_t UtcNowTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is 10 ticks, so the count since 1970 is scaled by 10 and moved to the year 1
    // origin.
    return engine::kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

TEST(WallClock, LocalNowAddsTheZoneOffset) {
    const std::int64_t hour = 3600 * engine::kTicksPerSecond;
    struct Case {
        const char* zone;
        std::int64_t offset;
    };
    // POSIX zone strings count west as positive: "CST-8" is eight hours east of UTC.
    for (const Case c : {Case{"UTC0", 0}, Case{"CST-8", 8 * hour}, Case{"EST5", -5 * hour}}) {
        ScopedTimeZone zone(c.zone);
        const std::int64_t expected = UtcNowTicks() + c.offset;
        // The tolerance of five seconds covers the time between the two clock reads. Doubles
        // cannot hold present-day tick counts exactly, but the rounding is a matter of
        // microseconds.
        EXPECT_NEAR(static_cast<double>(engine::LocalNowTicks()), static_cast<double>(expected),
                    5.0 * engine::kTicksPerSecond)
            << c.zone;
    }
}

// Fractions are cut off toward zero in both directions: 6 s less one tick gives 5, and minus 5 s
// and one tick gives -5, not -6. For the extreme pair the true difference does not fit in 64 bits,
// so it is held at the limit before the division by ticks per second.
TEST(WallClock, WholeSecondsBetween) {
    constexpr std::int64_t s = engine::kTicksPerSecond;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t from, to, seconds;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 5 * s + s - 1, 5},
        {100 * s, 40 * s, -60},
        {5 * s + 1, 0, -5},  // toward zero
        {engine::TicksFromCivil(2024, 1, 1), engine::TicksFromCivil(2024, 1, 2), 86400},
        {min, max, max / s},  // a damaged value saturates instead of overflowing
        {max, min, min / s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::WholeSecondsBetween(c.from, c.to), c.seconds) << c.from << " -> " << c.to;
    }
}

}  // namespace
