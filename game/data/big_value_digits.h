#pragma once
// Exact arithmetic on the magnitudes of BigValue texts (the inner digit work of big_value.cpp).
//
// Every magnitude argument is a non-empty text of decimal digits; leading zeros are allowed. Results
// are normalised digit texts (no leading zeros, "0" for zero) with a "-" in front when `negative` is
// set and the result is not zero. Internally the digits are worked in limbs of 10^9, so cost grows
// with the number of digits / 9: linear for add and subtract, quadratic for multiply and divide.
// Pure functions; safe from any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace BigValueDigits {

// True when `text` holds only the characters 0-9 (true for the empty text).
bool AllDigits(std::string_view text);

// The value of up to 19 decimal digits.
std::uint64_t ParseDigits(std::string_view digits);

// Writes the nine decimal digits of v < 10^9, with leading zeros, to p[0..8].
void WriteNineDigits(char* p, std::uint32_t v);

// -1, 0 or 1 as the numeric value of `a` is below, equal to or above that of `b`.
int Compare(std::string_view a, std::string_view b);

// |a| + |b|.
std::string Add(std::string_view a, std::string_view b, bool negative);

// |a| - |b|; requires Compare(a, b) >= 0.
std::string Subtract(std::string_view a, std::string_view b, bool negative);

// |a| * |b|.
std::string Multiply(std::string_view a, std::string_view b, bool negative);

// |a| / |b| truncated to three decimals, written as "<integer part>.<3 digits>" (for example
// "333.333", "0.016"); requires |b| != 0.
std::string DivideToMilli(std::string_view a, std::string_view b, bool negative);

}  // namespace BigValueDigits
