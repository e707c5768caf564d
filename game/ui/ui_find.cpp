/*
 * Writes a float with exactly two decimals, 1.5 becoming "1.50", whatever the current locale.
 */
#include "game/ui/ui_find.h"

#include <charconv>
#include <string>

std::string FormatTimes(float times) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), times, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.00");
}
