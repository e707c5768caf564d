#pragma once
// The single-precision side of BigValue division and of the decimal factor of GameEx: reading a
// digit text as a float, rounding to two decimals and writing a number in the general format.
// Pure functions; safe from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace BigValueFloat {

// `text` (an optional "-" and decimal digits) read as the nearest single-precision float, or nothing
// when it is not such a text or its magnitude is beyond the float range (it would round to infinity,
// from about 3.4028236e38 on).
std::optional<float> ReadSingle(std::string_view text);

// `value` widened to double precision and rounded to 2 decimals, halves to the even neighbour. The
// widened value times 100 is exact in double precision, so this is the exact decimal rounding.
double RoundTo2(float value);

// `value` in the general format with at most 15 significant digits: no trailing zeros, "." as the
// decimal point, exponent form ("1.5E+20", "1E-05") when the decimal exponent is 15 or more or
// below -4. Zero of either sign is "0"; "NaN", "Infinity" and "-Infinity" for the rest.
std::string FormatGeneral(double value);

// The exact digit text of a float's integer part (truncated toward zero); "0" for NaN and the
// infinities, which callers rule out first.
std::string WholeText(float value);

// a / b computed in single precision, then RoundTo2 and FormatGeneral; `b` must not be zero.
std::string QuotientText(float a, float b);

}  // namespace BigValueFloat
