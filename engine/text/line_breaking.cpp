/*
 * Decides whether a line of text may be broken between two neighbouring code points.
 * CanBreakBetween gives the answer from the space, CJK and forbidden-position tests, whose order
 * matters because their sets overlap. The functions keep no state and look at single code points,
 * so a caller can test each neighbouring pair by itself.
 */
#include "engine/text/line_breaking.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Lists are sorted once, at compile time, for binary search.
template <std::size_t N>
constexpr std::array<char32_t, N> Sorted(std::array<char32_t, N> list) {
    // Binary search needs sorted input, so entries can be added to the lists below in any order.
    std::sort(list.begin(), list.end());
    return list;
}

// Closing brackets, sentence punctuation and small kana are among these; they must stay with the
// character before them.
constexpr auto kNoLineStart = Sorted(std::to_array<char32_t>(
    {U'!',      U'%',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',
     U'}',      U'\u00A2', U'\u00B0', U'\u00B7', U'\u2010', U'\u2013', U'\u2014', U'\u2019', U'\u201D',
     U'\u2022', U'\u2025', U'\u2026', U'\u203A', U'\u2030', U'\u2103', U'\u2236', U'\u3001', U'\u3002',
     U'\u3003', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017',
     U'\u3019', U'\u301B', U'\u301C', U'\u301E', U'\u301F', U'\u303B', U'\u3041', U'\u3043', U'\u3045',
     U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u3095', U'\u3096',
     U'\u309D', U'\u309E', U'\u30A0', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3',
     U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC', U'\u30FD',
     U'\u30FE', U'\uFF01', U'\uFF02', U'\uFF05', U'\uFF07', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A',
     U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF61', U'\uFF63', U'\uFF64'}));

// Opening brackets and quotes, and currency signs that belong to the number after them.
constexpr auto kNoLineEnd = Sorted(std::to_array<char32_t>(
    {U'$',      U'(',      U'[',      U'{',      U'\u00A3', U'\u00A5', U'\u2018', U'\u201C',
     U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018',
     U'\u301A', U'\u301D', U'\uFF04', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFFE5', U'\uFF62'}));

template <std::size_t N>
bool Contains(const std::array<char32_t, N>& list, char32_t c) {
    return std::binary_search(list.begin(), list.end(), c);
}

}  // namespace

bool IsBreakingSpace(char32_t c) {
    // U+2007, the figure space, is left out because it is non-breaking. U+200B has no width but
    // still offers a break.
    return c == U' ' || c == U'\u3000' || (c >= U'\u2000' && c <= U'\u200B' && c != U'\u2007') ||
           c == U'\u205F';
}

bool IsCjk(char32_t c) {
    // The ranges also hold punctuation and the ideographic space U+3000, so being CJK does not by
    // itself permit a break.
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals, Kangxi, description characters
           (c >= 0x3000 && c <= 0x9FFF) ||  // CJK symbols, kana, bopomofo, hangul compatibility, ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||  // Yi
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool MayNotStartLine(char32_t c) {
    return Contains(kNoLineStart, c);
}

bool MayNotEndLine(char32_t c) {
    return Contains(kNoLineEnd, c);
}

bool IsInvisible(char32_t c) {
    // U+200B is also a breaking space, so one code point can be both invisible and a place to
    // break.
    return (c >= U'\u200B' && c <= U'\u200D') || c == U'\u2060' || c == U'\uFEFF';
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) {
        return false;  // spaces stay with the line they end
    }
    // Tested before the CJK rule, which would otherwise allow a break between U+4E2D and the full
    // stop U+3002. It also outranks a space: no break comes between a space and a closing bracket.
    if (MayNotStartLine(after) || MayNotEndLine(before)) {
        return false;
    }
    // Two Latin letters stay together, so words remain whole, while a letter next to an ideograph
    // can be split from it. In a run of spaces the break falls after the last one.
    return IsBreakingSpace(before) || IsCjk(before) || IsCjk(after);
}

}  // namespace engine
