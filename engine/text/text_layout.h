#pragma once
// Lays out a string into positioned glyph quads inside a box.
//
// Units: layout units, y up; the box is given by its lower-left corner and size, and the quads come out
// in the same space. A glyph is rasterised at fontSize * pixelsPerUnit whole pixels (set
// pixelsPerUnit to the screen pixels per layout unit for crisp text under a scaled canvas); pen
// positions and baselines fall on whole atlas pixels.
//
// Input: UTF-8 (invalid bytes show as U+FFFD) with the rich-text tags of rich_text.h when richText is
// on, and line breaks. Lines wrap at spaces and between CJK characters (see line_breaking.h); a word
// longer than the box breaks between its letters. Spaces at the end of a wrapped line hang outside the
// box and do not count for alignment.
//
// Line height: the font's line height at the largest size on the line. Consecutive lines are
// lineHeight * lineSpacing apart; the text's height is that spacing summed over all lines but the
// last, plus the last line's own height.
//
// One layout per thread; the glyph atlas it fills has the same rule (glyph_atlas.h).

#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// Wrap: lines break at the box width. Overflow: lines break only at line breaks and may be wider.
enum class HorizontalOverflow { Wrap, Overflow };
// Overflow: every line is shown, past the box if need be. Truncate: only the lines that fit wholly
// inside the box height are shown (possibly none).
enum class VerticalOverflow { Overflow, Truncate };

struct TextBox {
    float x = 0;  // lower-left corner
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const TextBox&) const = default;
};

struct TextSettings {
    int fontSize = 32;  // layout units; at least 1
    GlyphStyle style = GlyphStyle::Regular;
    Color32 color = kWhiteText;  // where no <color> tag applies
    TextBox box;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float lineSpacing = 1.0f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool richText = true;
    // Best fit: use the largest size in [bestFitMinSize, bestFitMaxSize] at which the text fits the
    // box (every line within the width, no word broken inside, all lines within the height), or the
    // minimum when none does; fontSize is then only the reference for <size> tags, which keep their
    // ratio to it.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    float pixelsPerUnit = 1.0f;  // atlas pixels per layout unit; values <= 0 count as 1

    bool operator==(const TextSettings&) const = default;
};

// One glyph to draw: a textured rectangle.
struct GlyphQuad {
    float x0 = 0;  // position in layout units, y up: (x0, y0) lower left, (x1, y1) upper right
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    UvRect uv;     // in the atlas page, matching the corners above
    int page = 0;  // atlas page index
    Color32 color = kWhiteText;

    bool operator==(const GlyphQuad&) const = default;
};

struct TextMetrics {
    int fontSize = 0;        // the base size used (differs from TextSettings::fontSize under best fit)
    int lineCount = 0;       // lines shown; an empty string has none
    bool truncated = false;  // lines were left out at the bottom of the box
    float width = 0;         // the widest shown line
    float height = 0;        // the shown lines
    // The size the text asks for at the size used: the longest line when breaking only at line
    // breaks, and the height of all lines as wrapped at the box width (before any truncation).
    float preferredWidth = 0;
    float preferredHeight = 0;
};

class TextLayouter {
public:
    // The atlas must outlive the layouter.
    explicit TextLayouter(GlyphAtlas& atlas) : mAtlas(atlas) {}

    // Replaces quads with the laid-out glyphs (in reading order, spaces left out) and returns the
    // metrics. Rasterises glyphs seen for the first time into the atlas (check its dirty rectangles
    // before drawing). Keeps the capacity of quads and of its own buffers: once the glyphs are cached
    // and the buffers have grown, a layout allocates nothing.
    TextMetrics Layout(Font& font, std::string_view text, const TextSettings& settings,
                       std::vector<GlyphQuad>& quads);

    GlyphAtlas& Atlas() { return mAtlas; }
    const GlyphAtlas& Atlas() const { return mAtlas; }

private:
    static constexpr GlyphId kNoGlyph = ~GlyphId{0};

    struct LaidChar {
        GlyphId glyph = kNoGlyph;
        int advance = 0;  // atlas pixels
        int kerning = 0;  // added before this character when it follows the previous one on a line
        int pixelSize = 0;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // past the last character, line break and hanging spaces included
        int width = 0;        // atlas pixels, hanging spaces left out
        int pixelSize = 0;    // the largest size on the line
        LineMetrics metrics;
    };
    struct Measurement {
        int widest = 0;
        int preferredWidth = 0;
        float height = 0;
        bool brokeInsideWord = false;
    };

    // Where a line starting at begin ends: past its line break, at a break opportunity, or (when no
    // opportunity fits) before the first character that does not.
    struct BrokenLine {
        std::size_t end = 0;
        int width = 0;
        bool atLineBreak = false;
        bool insideWord = false;
    };

    // Resolves glyphs at the base size and breaks lines; fills mChars and mLines.
    Measurement Measure(Font& font, const TextSettings& settings, int baseSize, float ppu, float wrapWidth);
    void ResolveGlyphs(Font& font, const TextSettings& settings, int baseSize, float ppu);
    BrokenLine BreakLine(std::size_t begin, float wrapWidth) const;
    int PreferredWidth() const;
    int PixelSize(const StyledChar& styled, const TextSettings& settings, int baseSize, float ppu) const;
    float LinesHeight(std::size_t count, float lineSpacing) const;
    void Emit(Font& font, const TextSettings& settings, float ppu, std::size_t lineCount,
              std::vector<GlyphQuad>& quads);

    GlyphAtlas& mAtlas;
    RichTextParser mParser;
    std::vector<StyledChar> mStyled;
    std::vector<LaidChar> mChars;
    std::vector<Line> mLines;
};

}  // namespace engine
