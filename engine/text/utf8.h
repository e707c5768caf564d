#pragma once
// UTF-8 decoding for text layout.
//
// Invalid input never stops decoding: each maximal ill-formed subsequence (a stray continuation byte,
// a truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD, and
// decoding resumes at the first byte that could start a new sequence. This is the replacement practice
// Unicode recommends, so a damaged string shows the same boxes in every program.
//
// Pure functions: any thread.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at text[pos] and advances pos past it (always by at least one
// byte). pos must be less than text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine
