/*
 * Checks how marked-up UTF-8 text becomes a list of styled characters. Runs parses a string with a
 * new parser and folds neighbouring characters that share style, colour and size into StyleRun
 * values, so a case can state its expectation as a few short strings. The table test covers
 * nesting, overlap and rejected tags, and the tests after it cover plain mode, line breaks and bad
 * bytes. The last test skips Runs, because it needs one parser and one output vector used twice.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Color32;
using engine::GlyphStyle;

constexpr Color32 kWhite{255, 255, 255, 255};

// Consecutive characters of one style, for readable expectations.
struct StyleRun {
    std::u32string text;
    GlyphStyle style = GlyphStyle::Regular;
    Color32 color = kWhite;
    // Zero stands for a character that no size tag encloses.
    std::uint16_t size = 0;

    bool operator==(const StyleRun&) const = default;
};

// GoogleTest finds this operator through the namespace of StyleRun and uses it to print
// mismatches. The colour channels are widened to int, since a byte-sized channel would print as a
// character.
std::ostream& operator<<(std::ostream& out, const StyleRun& run) {
    out << "[";
    for (char32_t c : run.text) {
        if (c < 0x80) {
            out << static_cast<char>(c);
        } else {
            // Hex mode stays set on a stream, so it is switched back before the style, colour and
            // size are written.
            out << "U+" << std::hex << static_cast<unsigned>(c) << std::dec;
        }
    }
    return out << " style " << static_cast<int>(run.style) << " rgba " << int{run.color.r} << ","
               << int{run.color.g} << "," << int{run.color.b} << "," << int{run.color.a} << " size "
               << run.size << "]";
}

// Tags leave no trace of their own in the result: "<b><b>x</b>y</b>z" gives the single bold run
// "xy" and then "z", because x and y compare equal in all three attributes.
std::vector<StyleRun> Runs(std::string_view text, bool rich = true, GlyphStyle base = GlyphStyle::Regular) {
    engine::RichTextParser parser;
    std::vector<engine::StyledChar> chars;
    parser.Parse(text, rich, base, kWhite, chars);
    std::vector<StyleRun> runs;
    for (const engine::StyledChar& c : chars) {
        // The empty check has to come first, as back() on an empty vector is undefined.
        if (runs.empty() || runs.back().style != c.style || runs.back().color != c.color ||
            runs.back().size != c.tagSize) {
            runs.push_back(StyleRun{{}, c.style, c.color, c.tagSize});
        }
        runs.back().text.push_back(c.codepoint);
    }
    return runs;
}

struct TagCase {
    const char* text;
    std::vector<StyleRun> expected;
};

TEST(RichText, TagsStyleTheTextTheyEnclose) {
    constexpr auto B = GlyphStyle::Bold;
    constexpr auto I = GlyphStyle::Italic;
    constexpr auto BI = GlyphStyle::BoldItalic;
    constexpr auto R = GlyphStyle::Regular;
    // Six colour digits mean an opaque colour and eight include alpha, so #00FF0080 ends with
    // alpha 128. A closing tag ends its own kind even when tags overlap: in "<b><i>x</b>y</i>" the
    // x is bold italic and the y stays italic. A refused tag keeps all its characters.
    const std::vector<TagCase> cases = {
        {"plain", {{U"plain"}}},
        {"a<b>b</b>c", {{U"a"}, {U"b", B}, {U"c"}}},
        {"<i>金币</i>x", {{U"金币", I}, {U"x"}}},
        {"<b>x<i>y</i></b>z", {{U"x", B}, {U"y", BI}, {U"z"}}},
        {"<b><b>x</b>y</b>z", {{U"xy", B}, {U"z"}}},
        {"<b><i>x</b>y</i>", {{U"x", BI}, {U"y", I}}},
        {"<color=#FF8000>o</color>k", {{U"o", R, {255, 128, 0, 255}}, {U"k"}}},
        {"<color=#ff0000><color=#00FF0080>g</color>r</color>",
         {{U"g", R, {0, 255, 0, 128}}, {U"r", R, {255, 0, 0, 255}}}},
        {"<size=48>big</size>n", {{U"big", R, kWhite, 48}, {U"n"}}},
        {"<size=20>a<size=30>b</size>c</size>",
         {{U"a", R, kWhite, 20}, {U"b", R, kWhite, 30}, {U"c", R, kWhite, 20}}},
        // Tags left open run to the end.
        {"<b>bold<color=#11223344>tail", {{U"bold", B}, {U"tail", B, {0x11, 0x22, 0x33, 0x44}}}},
        // Unknown, malformed and unmatched tags are text.
        {"<u>x</u>", {{U"<u>x</u>"}}},
        {"<B>x", {{U"<B>x"}}},
        {"</b>x", {{U"</b>x"}}},
        {"<b>x</i>", {{U"x</i>", B}}},
        {"<color=red>x</color>", {{U"<color=red>x</color>"}}},
        {"<color=#12345>x", {{U"<color=#12345>x"}}},
        {"<color=#GG0000>x", {{U"<color=#GG0000>x"}}},
        {"<size=0>x<size=abc>y<size=>z<size=10000>", {{U"<size=0>x<size=abc>y<size=>z<size=10000>"}}},
        {"a<b", {{U"a<b"}}},
        {"a<>b<", {{U"a<>b<"}}},
        {"1 < 2 <b>and</b> 3 > 2", {{U"1 < 2 "}, {U"and", B}, {U" 3 > 2"}}},
        {"<<b>x", {{U"<"}, {U"x", B}}},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(Runs(c.text), c.expected) << c.text;
    }
}

TEST(RichText, PlainModeAndBaseStyle) {
    EXPECT_EQ(Runs("<b>x</b>", false), (std::vector<StyleRun>{{U"<b>x</b>"}}));
    // The base style holds everywhere; a closing tag cannot remove it.
    EXPECT_EQ(Runs("a<i>b</i></b>", true, GlyphStyle::Bold),
              (std::vector<StyleRun>{
                  {U"a", GlyphStyle::Bold}, {U"b", GlyphStyle::BoldItalic}, {U"</b>", GlyphStyle::Bold}}));
}

TEST(RichText, LineBreaksAndControlCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, and d and f are
    // hex digits. CR LF counts as one break, a lone CR and U+2028 as one each, the tab turns into
    // a space, and the bytes 01 and 7F vanish.
    EXPECT_EQ(Runs("a\r\nb\rc\xE2\x80\xA8"
                   "d\te\x01\x7F"
                   "f\n"),
              (std::vector<StyleRun>{{U"a\nb\nc\nd ef\n"}}));
    // E9 announces three bytes, but the decoder must not swallow the "<" after it, or the closing
    // tag would be lost.
    EXPECT_EQ(Runs("x\xFF<b>y\xE9</b>"),
              (std::vector<StyleRun>{{U"x\uFFFD"}, {U"y\uFFFD", GlyphStyle::Bold}}));
}

TEST(RichText, ParsingAgainStartsFromTheBaseStyle) {
    engine::RichTextParser parser;
    std::vector<engine::StyledChar> chars;
    parser.Parse("<b><color=#000000><size=9>open", true, GlyphStyle::Regular, kWhite, chars);
    // The second call must drop both the three open tags and the four characters left in the
    // vector by the first.
    parser.Parse("x", true, GlyphStyle::Regular, kWhite, chars);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].style, GlyphStyle::Regular);
    EXPECT_EQ(chars[0].color, kWhite);
    EXPECT_EQ(chars[0].tagSize, 0);
}

}  // namespace
