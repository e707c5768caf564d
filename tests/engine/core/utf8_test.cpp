/*
 * Encodes code points at the edges of each UTF-8 length and compares the bytes appended. The table
 * pairs each code point with its expected bytes, such as 0x7FF with two bytes and 0x800 with
 * three.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, AppendsEachCodePointInTheShortestForm) {
    struct Case {
        char32_t codePoint;
        const char* bytes;
    };
    // The first and last code point of every length.
    const Case cases[] = {
        {0x00, "\x00"},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x70DF, "\xE7\x83\x9F"},  // 烟
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F386, "\xF0\x9F\x8E\x86"},  // the fireworks emoji
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        // Starting from "x" shows that the function appends and does not overwrite.
        std::string out = "x";
        engine::AppendUtf8(out, c.codePoint);
        // A C string ends at its first NUL, so the expected byte for code point 0 has to be built
        // by count.
        const std::string expected = std::string("x") + (c.codePoint == 0 ? std::string(1, '\0') : c.bytes);
        EXPECT_EQ(out, expected) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

}  // namespace
