#pragma once
// Text at the border to the platform's native side.
//
// The native side (Java on Android) speaks UTF-16; the game speaks UTF-8. Both conversions are lossless
// for valid text, including characters outside the Basic Multilingual Plane (emoji), which modified
// UTF-8 would mangle. Invalid input never fails: each malformed UTF-8 sequence and each unpaired
// surrogate becomes U+FFFD, so a bad string from either side arrives as readable text.
//
// Pure functions: any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The longest prefix of `text` that is at most `maxBytes` long and does not end inside a UTF-8
// sequence.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes);

// `text` made safe to put into one log line: control characters (including newlines, tabs and the C1
// range) are removed, and text longer than `maxBytes` is cut and marked with "...". Native answers are
// outside input; anything from them that reaches the log goes through this first.
std::string PrintableForLog(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
