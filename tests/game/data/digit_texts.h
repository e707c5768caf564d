#pragma once
// Test helper: digit texts for the big-number tests.

#include <cstddef>
#include <random>
#include <string>

namespace data_test {

// `n` copies of `c`.
inline std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// `length` random digits, the first of them not 0 (length >= 1).
inline std::string RandomDigits(std::mt19937_64& random, std::size_t length) {
    std::string digits(length, '0');
    for (std::size_t i = 0; i < length; ++i) {
        digits[i] = static_cast<char>('0' + random() % 10);
    }
    if (digits[0] == '0') {
        digits[0] = static_cast<char>('1' + random() % 9);
    }
    return digits;
}

}  // namespace data_test
