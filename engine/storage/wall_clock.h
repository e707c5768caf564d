#pragma once
// Wall-clock time as the save stores it: local time in 100-nanosecond ticks since 0001-01-01 00:00
// of the proleptic Gregorian calendar.
//
// Any thread.

#include <cstdint>

namespace engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The current local time (the time zone of the environment, TZ included).
std::int64_t LocalNowTicks();

// The ticks of a calendar date and time (no time zone applied). Month 1-12, day 1-31.
std::int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Whole seconds from `from` to `to`, rounded toward zero; negative when `to` is earlier. Saturates
// instead of overflowing for values far apart (a damaged save can hold any number).
std::int64_t WholeSecondsBetween(std::int64_t from, std::int64_t to);

}  // namespace engine
