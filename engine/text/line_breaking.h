#pragma once
// Character classes for wrapping lines.
//
// A line may break after a run of spaces, and between two characters when either is CJK (Chinese,
// Japanese and Korean text has no spaces between words). Some punctuation may not start a line (。，！？」
// and the like, closing brackets, small kana) and some may not end one (opening brackets and quotes);
// a break next to them moves to the nearest allowed place.
//
// Pure functions: any thread.

namespace engine {

// Spaces where a line may break; they hang at the end of the line and take no width there.
bool IsBreakingSpace(char32_t c);
// Ideographs, kana, hangul, CJK symbols and full-width forms.
bool IsCjk(char32_t c);
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);
// Characters with no glyph and no width (zero-width space and joiners, the byte order mark).
bool IsInvisible(char32_t c);

// Whether a line may break between before and after (which follow each other on one line).
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine
