/*
 * Turns styled characters into glyph quads in two stages, measuring and emitting. Layout parses
 * the text once and calls Measure, which resolves the glyphs, cuts the text into lines and stores
 * the results in mChars and mLines; under best fit it may do so for several sizes. Emit then reads
 * those members, so the last Measure before it must have been for the chosen size. Both stages
 * count in atlas pixels, and the quads and metrics are divided by ppu at the end. mChars runs
 * parallel to mStyled, so one index serves both.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/line_breaking.h"

namespace engine {
namespace {

// Measurements are whole pixels; this keeps a box of exactly the text's size from refusing it over
// float rounding of the box itself.
constexpr float kFitTolerance = 0.5f;

// NaN fails the comparison too, so the result is finite and above zero and can be divided by.
float SafePixelsPerUnit(float value) {
    return value > 0 && std::isfinite(value) ? value : 1.0f;
}

}  // namespace

// A tag size scales with the base size: with fontSize 32, baseSize 20 and ppu 2, a tagSize of 48
// gives 48 * 20 / 32 = 30 units, or 60 pixels.
int TextLayouter::PixelSize(const StyledChar& styled, const TextSettings& settings, int baseSize,
                            float ppu) const {
    double size = baseSize;
    if (styled.tagSize != 0) {
        size = static_cast<double>(styled.tagSize) * baseSize / std::max(settings.fontSize, 1);
    }
    const long pixels = std::lround(size * ppu);
    return static_cast<int>(std::clamp<long>(pixels, 1, GlyphAtlas::kMaxPixelSize));
}

void TextLayouter::ResolveGlyphs(Font& font, const TextSettings& settings, int baseSize, float ppu) {
    const std::size_t count = mStyled.size();
    mChars.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const StyledChar& styled = mStyled[i];
        LaidChar& laid = mChars[i];
        // Set for line breaks as well, since a line without glyphs takes its height from its last
        // character's size.
        laid.pixelSize = PixelSize(styled, settings, baseSize, ppu);
        laid.kerning = 0;
        if (styled.codepoint == '\n' || IsInvisible(styled.codepoint)) {
            laid.glyph = kNoGlyph;
            laid.advance = 0;
            continue;
        }
        laid.glyph = mAtlas.Find(font, styled.codepoint, laid.pixelSize, styled.style);
        const AtlasGlyph& glyph = mAtlas.Glyph(laid.glyph);
        laid.advance = glyph.advance;
        // Characters of unequal size get no kerning, nor does one that follows a line break or an
        // invisible character.
        if (i > 0 && mChars[i - 1].glyph != kNoGlyph && mChars[i - 1].pixelSize == laid.pixelSize) {
            laid.kerning = font.Kerning(mAtlas.Glyph(mChars[i - 1].glyph).ref, glyph.ref, laid.pixelSize);
        }
    }
}

// Greedy: walks on until a character crosses wrapWidth, then goes back to the last break seen.
// With advances of 10, no kerning and a wrapWidth of 45, "ab cde" notes a break before 'c' with
// width 20; 'd' brings the pen to 50, so the line ends before 'c' and is 20 wide. The end is past
// begin in every case, which Measure's loop relies on.
TextLayouter::BrokenLine TextLayouter::BreakLine(std::size_t begin, float wrapWidth) const {
    const std::size_t count = mStyled.size();
    int pen = 0;
    int visible = 0;  // the pen after the last character that is not a space
    bool hasVisible = false;
    std::size_t lastBreak = count;
    int widthAtBreak = 0;
    std::size_t i = begin;
    for (; i < count; ++i) {
        const char32_t codepoint = mStyled[i].codepoint;
        if (codepoint == '\n') {
            return BrokenLine{i + 1, visible, true, false};  // the line break belongs to its line
        }
        // Noted before the width test, so a break directly before the overflowing character can
        // still be used.
        if (i > begin && CanBreakBetween(mStyled[i - 1].codepoint, codepoint)) {
            lastBreak = i;
            widthAtBreak = visible;
        }
        pen += (i > begin ? mChars[i].kerning : 0) + mChars[i].advance;
        if (IsBreakingSpace(codepoint)) {
            continue;  // spaces may hang past the edge
        }
        // The first character always stays, however wide, so every line makes progress.
        if (hasVisible && static_cast<float>(pen) > wrapWidth) {
            if (lastBreak != count) {
                return BrokenLine{lastBreak, widthAtBreak, false, false};
            }
            return BrokenLine{i, visible, false, true};
        }
        visible = pen;
        hasVisible = true;
    }
    return BrokenLine{count, visible, false, false};
}

// Follows the same pen rules as BreakLine but ends lines only at '\n', so the result does not
// depend on the wrap width.
int TextLayouter::PreferredWidth() const {
    int widest = 0;
    int pen = 0;
    int visible = 0;
    bool paragraphStart = true;
    for (std::size_t i = 0; i < mStyled.size(); ++i) {
        if (mStyled[i].codepoint == '\n') {
            pen = visible = 0;
            paragraphStart = true;
            continue;
        }
        pen += (paragraphStart ? 0 : mChars[i].kerning) + mChars[i].advance;
        paragraphStart = false;
        if (!IsBreakingSpace(mStyled[i].codepoint)) {
            visible = pen;
        }
        widest = std::max(widest, visible);
    }
    return widest;
}

TextLayouter::Measurement TextLayouter::Measure(Font& font, const TextSettings& settings, int baseSize,
                                                float ppu, float wrapWidth) {
    ResolveGlyphs(font, settings, baseSize, ppu);
    const std::size_t count = mStyled.size();
    Measurement result;
    mLines.clear();
    for (std::size_t begin = 0; begin < count;) {
        const BrokenLine broken = BreakLine(begin, wrapWidth);
        result.brokeInsideWord = result.brokeInsideWord || broken.insideWord;
        Line line{begin, broken.end, broken.width, 0, {}};
        // Only characters with a glyph count, so a large size around nothing but the line break
        // does not make the line taller.
        for (std::size_t j = line.begin; j < line.end; ++j) {
            if (mChars[j].glyph != kNoGlyph) {
                line.pixelSize = std::max(line.pixelSize, mChars[j].pixelSize);
            }
        }
        if (line.pixelSize == 0) {
            line.pixelSize = mChars[line.end - 1].pixelSize;  // an empty line is as high as its line break
        }
        line.metrics = font.Line(line.pixelSize);
        result.widest = std::max(result.widest, line.width);
        mLines.push_back(line);
        // "a\n" gives the lines [0, 2) and [2, 2), while "a" gives just [0, 1).
        if (broken.atLineBreak && line.end == count) {
            // A line break at the very end starts one more, empty line.
            const int pixelSize = mChars[count - 1].pixelSize;
            mLines.push_back(Line{count, count, 0, pixelSize, font.Line(pixelSize)});
        }
        begin = line.end;
    }
    result.preferredWidth = PreferredWidth();
    result.height = LinesHeight(mLines.size(), settings.lineSpacing);
    return result;
}

float TextLayouter::LinesHeight(std::size_t count, float lineSpacing) const {
    if (count == 0) {
        return 0;
    }
    float height = 0;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        height += static_cast<float>(mLines[k].metrics.lineHeight) * lineSpacing;
    }
    return height + static_cast<float>(mLines[count - 1].metrics.lineHeight);
}

void TextLayouter::Emit(Font& font, const TextSettings& settings, float ppu, std::size_t lineCount,
                        std::vector<GlyphQuad>& quads) {
    const float boxWidth = settings.box.width * ppu;
    const float boxHeight = settings.box.height * ppu;
    const float textHeight = LinesHeight(lineCount, settings.lineSpacing);
    float lineTop = boxHeight;
    if (settings.verticalAlignment == VerticalAlignment::Middle) {
        // A box 100 high with text 40 high puts the top at 70, leaving 30 above and 30 below.
        lineTop = (boxHeight + textHeight) / 2;
    } else if (settings.verticalAlignment == VerticalAlignment::Bottom) {
        lineTop = textHeight;
    }
    for (std::size_t k = 0; k < lineCount; ++k) {
        const Line& line = mLines[k];
        // Only the baseline is rounded; lineTop keeps its fraction, so rounding errors do not add
        // up from line to line.
        const float baseline = std::round(lineTop - static_cast<float>(line.metrics.ascender));
        float pen = 0;
        if (settings.horizontalAlignment == HorizontalAlignment::Center) {
            pen = std::round((boxWidth - static_cast<float>(line.width)) / 2);
        } else if (settings.horizontalAlignment == HorizontalAlignment::Right) {
            pen = std::round(boxWidth - static_cast<float>(line.width));
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const LaidChar& laid = mChars[i];
            // The first character's kerning refers to the end of the previous line, and BreakLine
            // left it out of the width too.
            if (i > line.begin) {
                pen += static_cast<float>(laid.kerning);
            }
            if (laid.glyph != kNoGlyph) {
                const AtlasGlyph& glyph = mAtlas.Rasterise(font, laid.glyph);
                // A glyph without a page yields no quad but still advances the pen below.
                if (glyph.page >= 0) {
                    GlyphQuad& quad = quads.emplace_back();
                    quad.x0 = settings.box.x + (pen + static_cast<float>(glyph.bearingX)) / ppu;
                    quad.y1 = settings.box.y + (baseline + static_cast<float>(glyph.bearingY)) / ppu;
                    quad.x1 = quad.x0 + static_cast<float>(glyph.rect.width) / ppu;
                    quad.y0 = quad.y1 - static_cast<float>(glyph.rect.height) / ppu;
                    quad.uv = glyph.uv;
                    quad.page = glyph.page;
                    quad.color = mStyled[i].color;
                }
            }
            pen += static_cast<float>(laid.advance);
        }
        lineTop -= static_cast<float>(line.metrics.lineHeight) * settings.lineSpacing;
    }
}

TextMetrics TextLayouter::Layout(Font& font, std::string_view text, const TextSettings& settings,
                                 std::vector<GlyphQuad>& quads) {
    quads.clear();
    const float ppu = SafePixelsPerUnit(settings.pixelsPerUnit);
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
    const float boxWidth = settings.box.width * ppu + kFitTolerance;
    const float boxHeight = settings.box.height * ppu + kFitTolerance;
    // No pen position exceeds infinity, so without wrapping BreakLine ends lines only at '\n' or
    // the end of the text.
    const float wrapWidth = wrap ? boxWidth : std::numeric_limits<float>::infinity();
    mParser.Parse(text, settings.richText, settings.style, settings.color, mStyled);

    int size = std::max(settings.fontSize, 1);
    Measurement measured;
    if (settings.bestFit) {
        const int minSize = std::max(settings.bestFitMinSize, 1);
        const int maxSize = std::max(settings.bestFitMaxSize, minSize);
        // The width test is needed besides brokeInsideWord: with wrapping off no word is ever
        // broken, and a line's first character stays even when it is wider than the box.
        auto fits = [&](const Measurement& m) {
            return !m.brokeInsideWord && static_cast<float>(m.widest) <= boxWidth && m.height <= boxHeight;
        };
        // Binary search for the largest size that fits; the maximum is tried first, as it usually fits.
        size = maxSize;
        measured = Measure(font, settings, size, ppu, wrapWidth);
        if (!fits(measured)) {
            int low = minSize;
            int high = maxSize - 1;
            // Stays at the minimum when no size fits. For 10 to 40 with 22 the largest that fits,
            // the search tries 24, 16, 20, 22 and 23, and ends with best 22 but last 23.
            int best = minSize;
            int last = maxSize;  // the size mChars and mLines hold now
            while (low <= high) {
                const int mid = low + (high - low) / 2;
                measured = Measure(font, settings, mid, ppu, wrapWidth);
                last = mid;
                if (fits(measured)) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            size = best;
            // The search may end on a size that failed, so the lines are rebuilt for the chosen
            // one before Emit reads them.
            if (last != best) {
                measured = Measure(font, settings, size, ppu, wrapWidth);
            }
        }
    } else {
        measured = Measure(font, settings, size, ppu, wrapWidth);
    }

    std::size_t shown = mLines.size();
    if (settings.verticalOverflow == VerticalOverflow::Truncate) {
        while (shown > 0 && LinesHeight(shown, settings.lineSpacing) > boxHeight) {
            --shown;
        }
    }
    Emit(font, settings, ppu, shown, quads);

    TextMetrics metrics;
    metrics.fontSize = size;
    metrics.lineCount = static_cast<int>(shown);
    metrics.truncated = shown < mLines.size();
    // Taken again over the shown lines, as measured.widest also covers truncated ones.
    int widest = 0;
    for (std::size_t k = 0; k < shown; ++k) {
        widest = std::max(widest, mLines[k].width);
    }
    metrics.width = static_cast<float>(widest) / ppu;
    metrics.height = LinesHeight(shown, settings.lineSpacing) / ppu;
    metrics.preferredWidth = static_cast<float>(measured.preferredWidth) / ppu;
    metrics.preferredHeight = measured.height / ppu;
    return metrics;
}

}  // namespace engine
