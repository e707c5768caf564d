#include "engine/native/native_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PrintableForLog;
using engine::TruncateUtf8;
using engine::Utf16ToUtf8;
using engine::Utf8ToUtf16;

TEST(NativeText, ValidTextRoundTripsThroughUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain ASCII", u"plain ASCII"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},        // 2-byte sequences
        {"\xE7\x83\x9F\xE8\x8A\xB1", u"\u70DF\u82B1"},  // CJK, 3-byte sequences
        {"\xF0\x9F\x8E\x86", u"\xD83C\xDF86"},          // emoji: a surrogate pair
        {"a\xF0\x9F\x98\x80"
         "b\xF4\x8F\xBF\xBF",
         u"a\xD83D\xDE00"
         u"b\xDBFF\xDFFF"},  // up to U+10FFFF
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(NativeText, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},  // a byte that never starts a sequence
        {"a\x80"
         "b",
         u"a\uFFFDb"},              // a lone continuation byte
        {"a\xE7\x83", u"a\uFFFD"},  // cut short at the end
        {"\xE7\x83"
         "b",
         u"\uFFFDb"},  // cut short before ASCII, which survives
        {"\xC0\xAF"
         "b",
         u"\uFFFDb"},  // overlong '/'
        {"\xED\xA0\x80"
         "b",
         u"\uFFFDb"},  // an encoded surrogate
        {"\xF4\x90\x80\x80"
         "b",
         u"\uFFFDb"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(NativeText, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                          u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");  // a high surrogate at the very end
}

TEST(NativeText, TruncateNeverCutsACharacter) {
    const std::string text = "ab\xE7\x83\x9F\xF0\x9F\x8E\x86";  // 2 + 3 + 4 bytes
    EXPECT_EQ(TruncateUtf8(text, 100), text);
    EXPECT_EQ(TruncateUtf8(text, 2), "ab");
    EXPECT_EQ(TruncateUtf8(text, 4), "ab");
    EXPECT_EQ(TruncateUtf8(text, 5), "ab\xE7\x83\x9F");
    EXPECT_EQ(TruncateUtf8(text, 8), "ab\xE7\x83\x9F");
    EXPECT_EQ(TruncateUtf8(text, 0), "");
}

TEST(NativeText, PrintableForLogStripsControlsAndBoundsLength) {
    EXPECT_EQ(PrintableForLog("line\nbreak\r\tand\x1B[31mescape\x7F"), "linebreakand[31mescape");
    EXPECT_EQ(PrintableForLog("c1\xC2\x85"
                              "end\xE2\x80\xA8"),
              "c1end");  // NEL, LINE SEPARATOR
    EXPECT_EQ(PrintableForLog("\xE7\x83\x9F\xE8\x8A\xB1"), "\xE7\x83\x9F\xE8\x8A\xB1");  // text stays
    EXPECT_EQ(PrintableForLog("bad\xFF"), "bad\xEF\xBF\xBD");
    EXPECT_EQ(PrintableForLog("abcdefgh", 5), "abcde...");
    EXPECT_EQ(PrintableForLog("ab\xE7\x83\x9F", 4), "ab...");  // never half a character
}

}  // namespace
