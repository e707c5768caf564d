/*
 * Lays out text with a real font and checks the resulting quads and metrics. The fixture holds one
 * atlas, one layouter and a set of default settings; a test changes the settings or a copy of
 * them, calls Lay and examines the Laid result. Expected numbers come from the font's own line
 * metrics, from atlas glyphs or from a second layout, so few pixel values are written down. Quads
 * carry no characters, which is why SplitLines has to rebuild the lines from their positions.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/text/line_breaking.h"
#include "engine/text/utf8.h"
#include "tests/engine/text/text_test_support.h"

namespace {

using engine::GlyphQuad;
using engine::HorizontalAlignment;
using engine::HorizontalOverflow;
using engine::TextMetrics;
using engine::TextSettings;
using engine::VerticalAlignment;
using engine::VerticalOverflow;

struct Laid {
    std::vector<GlyphQuad> quads;
    TextMetrics metrics;
};

class TextLayoutTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, which matters because Lay
    // dereferences the font without a check. The box is large so that short texts wrap only when a
    // test narrows it.
    void SetUp() override {
        font = text_testing::GameFont();
        ASSERT_NE(font, nullptr);
        settings.fontSize = 20;
        settings.box = {0, 0, 1000, 1000};
    }

    Laid Lay(std::string_view text, const TextSettings& with) {
        Laid laid;
        laid.metrics = layouter.Layout(*font, text, with, laid.quads);
        return laid;
    }
    Laid Lay(std::string_view text) { return Lay(text, settings); }

    // The width of a text on one line at the test's size.
    float Width(std::string_view text) {
        // Works on a copy, so measuring does not disturb the settings of the running test. With
        // overflow on, the box cannot wrap the text.
        TextSettings single = settings;
        single.horizontalOverflow = HorizontalOverflow::Overflow;
        return Lay(text, single).metrics.preferredWidth;
    }

    // Not owned: the font lives in a static inside GameFont and is shared by the tests of the
    // program.
    engine::Font* font = nullptr;
    // Must stay declared before the layouter, which is constructed from it; members are
    // initialised in the order of declaration.
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter{atlas};
    TextSettings settings;
};

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // The loop has no increment because DecodeUtf8 moves pos past the bytes it has read.
    for (std::size_t pos = 0; pos < text.size();) {
        out.push_back(engine::DecodeUtf8(text, pos));
    }
    return out;
}

// The lines of a left-aligned layout, recovered from the quads: a line starts where the pen jumps
// back to the left. visible holds the drawn characters in order (spaces and line breaks have no quad).
std::vector<std::u32string> SplitLines(const std::vector<GlyphQuad>& quads, std::string_view text) {
    std::u32string visible;
    for (char32_t c : Decode(text)) {
        if (c != '\n' && !engine::IsBreakingSpace(c)) {
            visible.push_back(c);
        }
    }
    // An ASSERT cannot be used in a function that returns a value, so the loop below is bounded by
    // both sizes and stays in range after a mismatch.
    EXPECT_EQ(quads.size(), visible.size()) << text;
    std::vector<std::u32string> lines;
    for (std::size_t i = 0; i < quads.size() && i < visible.size(); ++i) {
        // A line with a single glyph might not show a jump to the next one, so the cases keep at
        // least two visible characters on each line that is followed by another.
        if (i == 0 || quads[i].x0 < quads[i - 1].x0) {
            lines.emplace_back();
        }
        lines.back().push_back(visible[i]);
    }
    return lines;
}

// Expected lines are written with their spaces for the reader, but spaces have no quad, so they
// are removed before the comparison with SplitLines.
std::vector<std::u32string> WithoutSpaces(const std::vector<std::string>& lines) {
    std::vector<std::u32string> out;
    for (const std::string& line : lines) {
        std::u32string decoded;
        for (char32_t c : Decode(line)) {
            if (!engine::IsBreakingSpace(c)) {
                decoded.push_back(c);
            }
        }
        out.push_back(decoded);
    }
    return out;
}

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndCjkBetweenCharacters) {
    struct Case {
        const char* text;
        // Measured with the font at run time, so the table does not depend on the pixel widths of
        // its glyphs.
        const char* fitsOnALine;  // the box is exactly as wide as this
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
        {"abc abc abc", "abc", {"abc", "abc", "abc"}},
        {"abc    abc", "abc", {"abc", "abc"}},
        {"aaaaaaaa", "aaa", {"aaa", "aaa", "aa"}},  // a word wider than the box breaks inside
        {"一二三四五六七八", "一二三四", {"一二三四", "五六七八"}},
        // Closing punctuation may not start a line: the character before it moves down with it.
        {"一二三四。五六", "一二三四", {"一二三", "四。五六"}},
        {"你好，世界！再见", "你好，", {"你好，", "世界！", "再见"}},
        {"一二三四五六」七", "一二三四五六", {"一二三四五", "六」七"}},
        // Opening brackets may not end a line.
        {"一二三「四五", "一二三四", {"一二三", "「四五"}},
        {"abc中文", "abc中", {"abc中", "文"}},
        {"Lv.10 金币不足", "Lv.10 金币", {"Lv.10 金币", "不足"}},
        {"aaa\nbbb ccc", "aaa bbb ccc", {"aaa", "bbb ccc"}},
    };
    for (const Case& c : cases) {
        TextSettings narrow = settings;
        // The box gets the exact measured width, so a line that fills it completely must still
        // count as fitting.
        narrow.box.width = Width(c.fitsOnALine);
        const Laid laid = Lay(c.text, narrow);
        EXPECT_EQ(SplitLines(laid.quads, c.text), WithoutSpaces(c.lines)) << c.text;
        EXPECT_EQ(laid.metrics.lineCount, static_cast<int>(c.lines.size())) << c.text;
        // Holds for "abc    abc" too, where the four spaces after the first word would not fit in
        // a box as wide as "abc".
        EXPECT_LE(laid.metrics.width, narrow.box.width) << c.text;
    }

    TextSettings overflow = settings;
    // The box is only one word wide, yet all three words must stay on one line, and the reported
    // width may exceed the box.
    overflow.box.width = Width("aaa");
    overflow.horizontalOverflow = HorizontalOverflow::Overflow;
    const Laid laid = Lay("aaa bbb ccc", overflow);
    EXPECT_EQ(SplitLines(laid.quads, "aaa bbb ccc"), WithoutSpaces({"aaa bbb ccc"}));
    EXPECT_FLOAT_EQ(laid.metrics.width, Width("aaa bbb ccc"));
}

TEST_F(TextLayoutTest, AlignsEachLineInsideTheBox) {
    // The box has its corner at 10, 20 and y grows upwards, so its top edge is at 20 + 100 = 120.
    // An origin other than zero shows whether the layout adds it.
    settings.box = {10, 20, 300, 100};
    const Laid topLeft = Lay("Abc");
    ASSERT_EQ(topLeft.quads.size(), 3u);
    // Top left: the first line's top at the top of the box, the pen at its left edge.
    const engine::LineMetrics line = font->Line(20);
    const engine::AtlasGlyph& a = atlas.Glyph(atlas.Find(*font, U'A', 20, engine::GlyphStyle::Regular));
    EXPECT_FLOAT_EQ(topLeft.quads[0].x0, 10.0f + static_cast<float>(a.bearingX));
    // The baseline lies one ascender below the top of the box, and the glyph's upper edge lies
    // bearingY above the baseline.
    EXPECT_FLOAT_EQ(topLeft.quads[0].y1,
                    120.0f - static_cast<float>(line.ascender) + static_cast<float>(a.bearingY));

    const float w = topLeft.metrics.width;
    const float h = topLeft.metrics.height;
    EXPECT_FLOAT_EQ(h, static_cast<float>(line.lineHeight));
    // Height of the baseline above the bottom of the box when aligned to the top. The vertical
    // shifts in the cases are measured from it.
    const float top = 100.0f - static_cast<float>(line.ascender);
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        // Shift of each quad relative to the top left layout, so the cases need no glyph bearings.
        // With a text 31 wide, centring gives (300 - 31) / 2 = 134.5, rounded to 135. With a text
        // 24 high, bottom alignment gives 24 - 100 = -76, which is downwards.
        float dx;
        float dy;
    };
    const std::vector<Case> cases = {
        {HorizontalAlignment::Center, VerticalAlignment::Top, std::round((300 - w) / 2), 0},
        {HorizontalAlignment::Right, VerticalAlignment::Top, 300 - w, 0},
        {HorizontalAlignment::Left, VerticalAlignment::Middle, 0,
         std::round((100 + h) / 2 - static_cast<float>(line.ascender)) - top},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 300 - w, h - 100},
    };
    for (const Case& c : cases) {
        TextSettings aligned = settings;
        aligned.horizontalAlignment = c.horizontal;
        aligned.verticalAlignment = c.vertical;
        const Laid laid = Lay("Abc", aligned);
        ASSERT_EQ(laid.quads.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(laid.quads[i].x0 - topLeft.quads[i].x0, c.dx) << static_cast<int>(c.horizontal);
            EXPECT_FLOAT_EQ(laid.quads[i].y0 - topLeft.quads[i].y0, c.dy) << static_cast<int>(c.vertical);
        }
    }

    // Spaces at the end of a line do not push it away from the right edge.
    settings.horizontalAlignment = HorizontalAlignment::Right;
    EXPECT_EQ(Lay("Abc   ").quads, Lay("Abc").quads);
    // Every line is centred on its own.
    settings.horizontalAlignment = HorizontalAlignment::Center;
    const Laid two = Lay("WWWW\ni");
    ASSERT_EQ(two.quads.size(), 5u);
    // The centre of the box is 10 + 300 / 2 = 160. The tolerance is needed because quads bound the
    // drawn glyphs, not their advances, and the pen start is rounded. Quads 0 to 3 are the W's and
    // quad 4 is the i, as the line break has none.
    EXPECT_NEAR((two.quads[0].x0 + two.quads[3].x1) / 2, 160.0f, 2.0f);
    EXPECT_NEAR((two.quads[4].x0 + two.quads[4].x1) / 2, 160.0f, 2.0f);
}

TEST_F(TextLayoutTest, PreferredSizeIsTheLongestLineAndTheWrappedHeight) {
    const char* text = "short\nthe longest line of all\nmid";
    const float longest = Width("the longest line of all");
    const float lineHeight = static_cast<float>(font->Line(20).lineHeight);

    // Narrow enough to wrap the middle line, while the preferred width must still be that of the
    // unwrapped line.
    settings.box.width = 100;
    const Laid wrapped = Lay(text);
    EXPECT_FLOAT_EQ(wrapped.metrics.preferredWidth, longest);
    EXPECT_LE(wrapped.metrics.width, 100.0f);
    // The text has three lines of its own, so more than three proves that wrapping took place.
    EXPECT_GT(wrapped.metrics.lineCount, 3);
    EXPECT_FLOAT_EQ(wrapped.metrics.preferredHeight, wrapped.metrics.height);
    EXPECT_FLOAT_EQ(wrapped.metrics.preferredHeight,
                    lineHeight * static_cast<float>(wrapped.metrics.lineCount));

    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    const Laid overflow = Lay(text);
    EXPECT_FLOAT_EQ(overflow.metrics.preferredWidth, longest);
    EXPECT_FLOAT_EQ(overflow.metrics.width, longest);
    EXPECT_FLOAT_EQ(overflow.metrics.preferredHeight, 3 * lineHeight);
}

TEST_F(TextLayoutTest, LineCountAndHeightFollowLineBreaksAndSpacing) {
    const float lh = static_cast<float>(font->Line(20).lineHeight);
    const float big = static_cast<float>(font->Line(40).lineHeight);
    struct Case {
        const char* text;
        float spacing;
        int lines;
        float height;
    };
    // Spacing scales the step from one line to the next, but the last line adds its plain height.
    // With a line height of 24, "a\n\nb" at 1.5 gives 36 + 36 + 24 = 96. A trailing break opens
    // another line, while empty text has no lines at all.
    const std::vector<Case> cases = {
        {"", 1, 0, 0},
        {"a", 1, 1, lh},
        {"a\n", 1, 2, 2 * lh},
        {"\n\n", 1, 3, 3 * lh},
        {"a\n\nb", 1.5f, 3, 2 * 1.5f * lh + lh},
        {"a\nb", 0.5f, 2, 0.5f * lh + lh},
        // A line is as high as its largest glyph.
        {"<size=40>A</size>\nb", 1, 2, big + lh},
    };
    for (const Case& c : cases) {
        settings.lineSpacing = c.spacing;
        const Laid laid = Lay(c.text);
        EXPECT_EQ(laid.metrics.lineCount, c.lines) << c.text;
        EXPECT_FLOAT_EQ(laid.metrics.height, c.height) << c.text;
    }
    settings.lineSpacing = 1;
    EXPECT_TRUE(Lay("").quads.empty());
}

TEST_F(TextLayoutTest, TruncateShowsOnlyTheLinesThatFit) {
    const float lh = static_cast<float>(font->Line(20).lineHeight);
    const char* text = "1\n2\n3\n4\n5";
    // Room for two whole lines and half of the third.
    settings.box.height = 2.5f * lh;
    const Laid overflow = Lay(text);
    EXPECT_EQ(overflow.quads.size(), 5u);
    EXPECT_FALSE(overflow.metrics.truncated);

    settings.verticalOverflow = VerticalOverflow::Truncate;
    const Laid truncated = Lay(text);
    EXPECT_EQ(truncated.quads.size(), 2u);
    EXPECT_EQ(truncated.metrics.lineCount, 2);
    EXPECT_TRUE(truncated.metrics.truncated);
    // The preferred height still covers all five lines, so a caller can learn how much room the
    // whole text needs.
    EXPECT_FLOAT_EQ(truncated.metrics.preferredHeight, 5 * lh);
    // The lines that are kept are aligned as if they were all there is.
    settings.verticalAlignment = VerticalAlignment::Bottom;
    const Laid bottom = Lay(text);
    ASSERT_EQ(bottom.quads.size(), 2u);
    // Two lines in a box of 2.5 leave half a line free, so the quads move down by that half.
    // Aligning all five lines would give another shift.
    EXPECT_FLOAT_EQ(bottom.quads[1].y0 - truncated.quads[1].y0, 2 * lh - settings.box.height);

    // Even the first line is dropped when it does not fit completely.
    settings.box.height = lh - 1;
    EXPECT_TRUE(Lay(text).quads.empty());
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
    settings.bestFit = true;
    settings.bestFitMinSize = 8;
    settings.bestFitMaxSize = 60;
    settings.box = {0, 0, 300, 120};
    const char* text = "烟花在夜空中绽放，金币不断增加。The fireworks light up the night sky over the sea.";
    const Laid fitted = Lay(text);
    const int size = fitted.metrics.fontSize;
    // A result strictly between the limits shows that the size was found by fitting, not taken
    // from either end of the range.
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 60);
    EXPECT_LE(fitted.metrics.height, 120.0f);
    EXPECT_LE(fitted.metrics.width, 300.0f);
    // One size up no longer fits.
    TextSettings larger = settings;
    // With best fit off, the next size is laid out as given, which lets its height exceed the box.
    larger.bestFit = false;
    larger.fontSize = size + 1;
    EXPECT_GT(Lay(text, larger).metrics.height, 120.0f);
    // Its glyphs come from the chosen size.
    const engine::AtlasGlyph& first =
        atlas.Rasterise(*font, atlas.Find(*font, U'烟', size, engine::GlyphStyle::Regular));
    EXPECT_EQ(fitted.quads[0].uv, first.uv);

    EXPECT_EQ(Lay("OK").metrics.fontSize, 60);
    // A word that cannot fit even at the minimum gets the minimum.
    settings.box.width = 10;
    EXPECT_EQ(Lay("unbreakable").metrics.fontSize, 8);
    // <size> keeps its ratio to the font size.
    settings.box = {0, 0, 1000, 100};
    settings.fontSize = 20;
    // Best fit is still on. If it settles on 30, the tagged glyph is drawn at 60, since 40 is
    // twice the font size of 20. The heights are compared loosely because glyphs are rasterised to
    // whole pixels.
    const Laid tagged = Lay("<size=40>A</size>A");
    ASSERT_EQ(tagged.quads.size(), 2u);
    const float bigHeight = tagged.quads[0].y1 - tagged.quads[0].y0;
    const float smallHeight = tagged.quads[1].y1 - tagged.quads[1].y0;
    EXPECT_NEAR(bigHeight / smallHeight, 2.0f, 0.15f);
}

TEST_F(TextLayoutTest, KerningMovesPairsTogether) {
    engine::Font* latin = text_testing::LatinFont();
    ASSERT_NE(latin, nullptr);
    std::vector<GlyphQuad> quads;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    // Calls the layouter directly, as Lay is tied to the fixture's font. The quads are only a
    // required output here.
    const float av = layouter.Layout(*latin, "AV", settings, quads).preferredWidth;
    const float a = layouter.Layout(*latin, "A", settings, quads).preferredWidth;
    const float v = layouter.Layout(*latin, "V", settings, quads).preferredWidth;
    const int kerning = latin->Kerning(latin->Resolve(U'A'), latin->Resolve(U'V'), 20);
    // Without this check, a kerning of zero would let the sum below hold even if the layouter
    // ignored kerning.
    ASSERT_LT(kerning, 0);
    EXPECT_FLOAT_EQ(av, a + v + static_cast<float>(kerning));
}

TEST_F(TextLayoutTest, QuadsCarryTagsColourStyleAndScale) {
    // Differs from white and from the tag's red, so the second quad shows that untagged text takes
    // its colour from the settings.
    settings.color = {10, 20, 30, 255};
    const Laid laid = Lay("<color=#FF0000>R</color>G<b>G</b>");
    ASSERT_EQ(laid.quads.size(), 3u);
    EXPECT_EQ(laid.quads[0].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(laid.quads[1].color, settings.color);
    EXPECT_GT(laid.quads[2].x1 - laid.quads[2].x0, laid.quads[1].x1 - laid.quads[1].x0);
    for (const GlyphQuad& quad : laid.quads) {
        EXPECT_GT(quad.x1, quad.x0);
        EXPECT_GT(quad.y1, quad.y0);
        EXPECT_GT(quad.uv.u1, quad.uv.u0);
        EXPECT_GT(quad.uv.v1, quad.uv.v0);
        EXPECT_EQ(quad.page, 0);
    }

    // Rasterised at the screen's pixels, laid out in layout units.
    TextSettings scaled = settings;
    scaled.fontSize = 20;
    // 20 units at 2 pixels per unit need a 40 pixel glyph, the same one that font size 40 uses.
    // Both layouts therefore share atlas coordinates, while the scaled quads are half as large.
    scaled.pixelsPerUnit = 2;
    TextSettings doubled = settings;
    doubled.fontSize = 40;
    const Laid half = Lay("字A", scaled);
    const Laid full = Lay("字A", doubled);
    ASSERT_EQ(half.quads.size(), 2u);
    ASSERT_EQ(full.quads.size(), 2u);
    EXPECT_FLOAT_EQ(half.metrics.width * 2, full.metrics.width);
    EXPECT_FLOAT_EQ((half.quads[0].x1 - half.quads[0].x0) * 2, full.quads[0].x1 - full.quads[0].x0);
    EXPECT_EQ(half.quads[0].uv, full.quads[0].uv);
}

TEST_F(TextLayoutTest, InvalidBytesShowTheReplacementGlyph) {
    // The literal is split because b is a hex digit and would otherwise become part of the escape.
    const Laid laid =
        Lay("a\xFF"
            "b");
    ASSERT_EQ(laid.quads.size(), 3u);
    const engine::AtlasGlyph& replacement = atlas.Rasterise(
        *font, atlas.Find(*font, engine::kReplacementCharacter, 20, engine::GlyphStyle::Regular));
    EXPECT_EQ(laid.quads[1].uv, replacement.uv);
}

TEST_F(TextLayoutTest, TheSameTextTwiceGivesTheSameQuadsFromTheCache) {
    const char* text = "<b>Combo</b> 12 <color=#FFD700>x2.50</color>\n连击奖励 1.5K/s";
    std::vector<GlyphQuad> first;
    std::vector<GlyphQuad> second;
    layouter.Layout(*font, text, settings, first);
    const std::size_t glyphs = atlas.GlyphCount();
    // Clears the marks left by the first layout, so that a dirty area found later can only come
    // from the second.
    atlas.ClearDirty(0);
    layouter.Layout(*font, text, settings, second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_FALSE(atlas.DirtyRect(0));
    // The caller's vector is reused, not replaced.
    const GlyphQuad* data = second.data();
    layouter.Layout(*font, text, settings, second);
    // An unchanged address means that the vector kept its buffer and did not allocate again.
    EXPECT_EQ(second.data(), data);
}

}  // namespace
