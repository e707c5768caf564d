/*
 * Converts calendar dates and the system clock into local-time ticks and measures the distance
 * between two tick values. Both conversions count from the Unix epoch first and then add
 * kUnixEpochTicks.
 */
#include "engine/storage/wall_clock.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace engine {

std::int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Days before 1970 come out negative, and 1970-01-02 gives 1, which adds 86400 seconds to the
    // epoch.
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    const std::int64_t seconds =
        days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

std::int64_t LocalNowTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(since)
            .count();
    // The offset that applies at this moment, daylight saving time included.
    const std::time_t now = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: two hours ahead is 7200, or 72,000,000,000 ticks.
    return kUnixEpochTicks + unixTicks + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t WholeSecondsBetween(std::int64_t from, std::int64_t to) {
    std::int64_t difference = 0;
    // Only operands of opposite sign can overflow here, so comparing them tells which limit to
    // return.
    if (__builtin_sub_overflow(to, from, &difference)) {
        return to > from ? std::numeric_limits<std::int64_t>::max() / kTicksPerSecond
                         : std::numeric_limits<std::int64_t>::min() / kTicksPerSecond;
    }
    return difference / kTicksPerSecond;
}

}  // namespace engine
