/*
 * Decodes byte strings one code point at a time and compares the result with the expected text,
 * mainly to fix how many replacement characters broken input produces.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u32string DecodeAll(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        out.push_back(engine::DecodeUtf8(text, pos));
    }
    return out;
}

struct Utf8Case {
    const char* name;
    // A std::string with an explicit length, as a plain literal would end at the zero byte of one
    // case.
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidAndReplacesEachMaximalInvalidPart) {
    // A valid beginning that is cut short gives one replacement, so F0 9F 8E before x yields one.
    // E0 does not allow 80 as its second byte, so E0 80 AF falls apart into three.
    const std::vector<Utf8Case> cases = {
        {"ascii", "Lv.10", U"Lv.10"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE9\x87\x91\xE5\xB8\x81", U"金币"},
        {"four bytes", "\xF0\x9F\x8E\x86", U"\U0001F386"},
        {"lowest and highest", std::string("\0\xF4\x8F\xBF\xBF", 5),
         std::u32string(1, U'\0') + U"\U0010FFFF"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"two stray continuations", "\x80\xBF", U"\uFFFD\uFFFD"},
        {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xF5\xFF", U"\uFFFD\uFFFD"},
        {"truncated three bytes at the end", "a\xE9\x87", U"a\uFFFD"},
        {"truncated four bytes before ascii",
         "\xF0\x9F\x8E"
         "x",
         U"\uFFFDx"},
        {"lead byte interrupted by a lead byte", "\xE9\xE9\x87\x91", U"\uFFFD金"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(DecodeAll(c.bytes), c.expected) << c.name;
    }
}

}  // namespace
