#pragma once
// A glyph atlas: glyphs rasterised on demand into square 8-bit coverage pages (one R8 texture each).
//
// Pages are stored bottom row first, so pixel (0, 0) is the lower-left corner and texture coordinate
// (0, 0) is the lower left, as the GL layer uploads and samples textures; upload a page as it is. A
// page never moves or shrinks: once packed, a glyph keeps its page and rectangle for the atlas's life.
// When no page has room, a new page is added. Each page keeps a dirty rectangle covering every pixel
// changed since the last ClearDirty, so an upload can be limited to what changed; a new page starts
// dirty over its whole area.
//
// Glyphs are cached per font, code point, pixel size and style. Find only reads metrics (cheap enough
// for trying several sizes); Rasterise draws the pixels the first time a glyph is shown. One thread.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/skyline_packer.h"
#include "engine/text/text_style.h"

namespace engine {

using GlyphId = std::uint32_t;

// Whole pixels in a page, from its lower-left corner, y up.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const AtlasRect&) const = default;
};

// Texture coordinates of a glyph's pixels: (u0, v0) lower left, (u1, v1) upper right.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;

    bool operator==(const UvRect&) const = default;
};

struct AtlasGlyph {
    FontId font = 0;
    char32_t codepoint = 0;
    int pixelSize = 0;
    GlyphStyle style = GlyphStyle::Regular;
    GlyphRef ref;     // the face and glyph that draw the code point
    int advance = 0;  // pen advance, whole pixels

    // Set by Rasterise. page is -1 when the glyph has no pixels (a space, a glyph FreeType cannot
    // render, or one larger than a page); such a glyph still advances the pen.
    bool rasterised = false;
    int page = -1;
    int bearingX = 0;  // left edge of the pixels, right of the pen
    int bearingY = 0;  // top edge of the pixels, above the baseline
    AtlasRect rect;    // the pixels in the page; width and height are the bitmap's size
    UvRect uv;
};

struct GlyphAtlasSettings {
    // Pixels per side: at least 16, rounded up to a multiple of 4 so every row starts 4-byte aligned,
    // as GL's default unpack alignment expects of an R8 upload.
    int pageSize = 1024;
    int padding = 1;  // empty pixels kept between glyphs, so filtering never picks up a neighbour
};

class GlyphAtlas {
public:
    // Largest pixel size a glyph is rasterised at; larger requests are clamped to it.
    static constexpr int kMaxPixelSize = 512;

    explicit GlyphAtlas(const GlyphAtlasSettings& settings = {});
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph record for a code point at a pixel size (clamped to 1..kMaxPixelSize) and style,
    // created with its metrics on first use. Allocation-free once the glyph is cached.
    GlyphId Find(Font& font, char32_t codepoint, int pixelSize, GlyphStyle style);
    // A record from Find. The reference is valid until the next Find.
    const AtlasGlyph& Glyph(GlyphId id) const { return mGlyphs[id]; }
    // Packs the glyph's pixels into a page if that has not been done yet and returns the record.
    // font must be the font the glyph was found with (a different one is logged and ignored).
    const AtlasGlyph& Rasterise(Font& font, GlyphId id);

    int PageSize() const { return mPageSize; }
    int PageCount() const { return static_cast<int>(mPages.size()); }
    // PageSize() * PageSize() coverage bytes of a page, bottom row first, rows PageSize() bytes apart
    // (the row length for uploading a dirty rectangle); empty for a page outside 0..PageCount() - 1.
    std::span<const std::uint8_t> PagePixels(int page) const;
    // The pixels changed since the last ClearDirty, or nothing when none did (or there is no such
    // page).
    std::optional<AtlasRect> DirtyRect(int page) const;
    void ClearDirty(int page);

    std::size_t GlyphCount() const { return mGlyphs.size(); }
    // Unique per atlas, never reused; lets a cached layout notice it is asked about another atlas.
    std::uint32_t Id() const { return mId; }

private:
    struct Page {
        std::vector<std::uint8_t> pixels;
        SkylinePacker packer;
        std::optional<AtlasRect> dirty;
    };

    bool HasPage(int page) const;
    // Packs a bitmap of the size into some page (adding one when needed); nothing when it is larger
    // than a page.
    std::optional<std::pair<int, PackPosition>> Pack(int width, int height);

    int mPageSize;
    int mPadding;
    std::uint32_t mId;
    std::vector<Page> mPages;
    std::vector<AtlasGlyph> mGlyphs;
    std::unordered_map<std::uint64_t, GlyphId> mIndex;
    GlyphBitmap mBitmap;  // reused for every render
};

}  // namespace engine
