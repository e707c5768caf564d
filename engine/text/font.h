#pragma once
// A font: one or more scalable FreeType faces (TTF, OTF, or a face of a TTC collection) tried in order,
// so a code point missing from the first face is drawn by the first fallback that has it.
//
// Sizes are whole pixels per em. Every call may switch FreeType's face size, so a Font is used from
// one thread at a time (the main thread, in the game). A Font never changes once its faces are added,
// except that more fallbacks can be appended; ids are never reused, so a glyph cached for a font that
// is gone can never be mistaken for one of a new font.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace engine {

using FontId = std::uint32_t;

// Which face of a font draws a code point, and which glyph of that face.
struct GlyphRef {
    std::uint16_t face = 0;
    std::uint32_t index = 0;
};

// Vertical metrics of the font's first face at a pixel size, in whole pixels, y up from the baseline.
struct LineMetrics {
    int ascender = 0;
    int descender = 0;   // negative: below the baseline
    int lineHeight = 0;  // baseline to baseline, at least ascender - descender
};

// One rendered glyph: 8-bit coverage, top row first (as FreeType renders it).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;                  // left edge of the pixels, right of the pen position
    int bearingY = 0;                  // top edge of the pixels, above the baseline
    std::vector<std::uint8_t> pixels;  // width * height bytes
};

class Font {
public:
    // Open a font file or a font held in memory. Log one "TEXT: ..." line and return null when the
    // data is missing, not a font, not scalable, or has no face of that index.
    static std::unique_ptr<Font> LoadFile(const std::filesystem::path& path, int faceIndex = 0);
    static std::unique_ptr<Font> LoadBytes(std::vector<std::uint8_t> bytes, int faceIndex = 0,
                                           std::string_view label = "font in memory");
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Append a fallback face. Logs one line and returns false when it cannot be loaded (the font is
    // unchanged then).
    bool AddFallbackFile(const std::filesystem::path& path, int faceIndex = 0);
    bool AddFallbackBytes(std::vector<std::uint8_t> bytes, int faceIndex = 0,
                          std::string_view label = "font in memory");

    FontId Id() const;
    // Family name of the first face ("WenQuanYi Micro Hei").
    const std::string& FamilyName() const;
    int FaceCount() const;
    // True when some face has a glyph for the code point.
    bool HasGlyph(char32_t codepoint) const;
    // pixelSize is clamped to at least 1.
    LineMetrics Line(int pixelSize) const;

    // The glyph that draws a code point: the first face that has it; else U+FFFD from the first face
    // that has that; else the first face's "missing glyph" (index 0, usually a box).
    GlyphRef Resolve(char32_t codepoint) const;
    // Pen advance in whole pixels of a glyph at a size and style (bold glyphs are wider); 0 when the
    // glyph cannot be loaded.
    int Advance(GlyphRef glyph, int pixelSize, GlyphStyle style);
    // Renders a glyph into out (reusing its buffer). Returns false, with out empty, when FreeType
    // cannot load or render it.
    bool Render(GlyphRef glyph, int pixelSize, GlyphStyle style, GlyphBitmap& out);
    // Kerning between two neighbouring glyphs in whole pixels (added to the pen advance, usually
    // negative); 0 unless both come from the same face and that face has a kerning table.
    int Kerning(GlyphRef left, GlyphRef right, int pixelSize) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
