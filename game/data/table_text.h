#pragma once
// Small text helpers shared by the table parsers: splitting cells and reading numbers in the invariant
// form ("." as decimal point, no group separators), independent of the process locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TableText {

// Splits at every `separator`, keeping empty pieces: "a||b" gives "a", "", "b"; "" gives one empty piece.
// The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The part of `text` before the first `separator`, or the whole text when it has none.
std::string_view UpTo(std::string_view text, char separator);

// A whole number in 32-bit range: optional surrounding spaces, an optional sign, then digits only.
// "7", " -3 ", "+12" are read; "1.5", "", "2147483648" and "1e3" are not.
std::optional<int> ParseInt(std::string_view text);

// A finite decimal number such as "1.5", "-0.25", "3", "2e3", with optional surrounding spaces.
// Infinity, NaN and anything with trailing characters are not read.
std::optional<float> ParseFloat(std::string_view text);

// A digit text as the big numbers accept it: an optional "-" followed by one or more digits.
bool IsDigitText(std::string_view text);

// Whether `text` holds an "E" or "e" (a number in exponent form).
bool HasExponentMark(std::string_view text);

// `text` with ASCII letters upper-cased.
std::string ToUpperAscii(std::string_view text);

}  // namespace TableText
