/*
 * Caches glyphs in two stages, so that measuring text costs no drawing. Find looks up or creates a
 * record holding the metrics, and Rasterise later renders that record's bitmap, packs it into a
 * page and widens the page's dirty rectangle. A GlyphId is an index into mGlyphs, which only
 * grows, so ids stay good for the atlas's life. An uploader reads DirtyRect and PagePixels, then
 * calls ClearDirty.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMinPageSize = 16;

std::atomic<std::uint32_t> gNextAtlasId{1};

// Font id, size, style and code point in one integer: 32 + 9 (size 1..512) + 2 + 21 bits.
static_assert(GlyphAtlas::kMaxPixelSize <= 512);
std::uint64_t GlyphKey(FontId font, char32_t codepoint, int pixelSize, GlyphStyle style) {
    // Storing the size minus 1 lets 512 fit in nine bits. The size must already be clamped to at
    // least 1, since 0 would become -1 and overwrite the font id bits. Font 1, size 16, style
    // value 0 and U+0041 give 0x107800041.
    return (static_cast<std::uint64_t>(font) << 32) | (static_cast<std::uint64_t>(pixelSize - 1) << 23) |
           (static_cast<std::uint64_t>(style) << 21) | (codepoint & 0x1FFFFF);
}

std::string Describe(const AtlasGlyph& glyph) {
    char text[64];
    std::snprintf(text, sizeof text, "U+%04X at %dpx", static_cast<unsigned>(glyph.codepoint),
                  glyph.pixelSize);
    return text;
}

// The smallest rectangle covering both, which may take in unchanged pixels between them: {0, 0, 4,
// 4} and {10, 2, 3, 5} give {0, 0, 13, 7}.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y + a.height, b.y + b.height);
    return AtlasRect{left, bottom, right - left, top - bottom};
}

}  // namespace

// Adding 3 before the integer division rounds the page size up: 1022 becomes 1025 / 4 * 4 = 1024,
// while 10 is first raised to 16.
GlyphAtlas::GlyphAtlas(const GlyphAtlasSettings& settings)
    : mPageSize((std::max(settings.pageSize, kMinPageSize) + 3) / 4 * 4),
      mPadding(std::clamp(settings.padding, 0, 8)),
      mId(gNextAtlasId.fetch_add(1)) {}

GlyphId GlyphAtlas::Find(Font& font, char32_t codepoint, int pixelSize, GlyphStyle style) {
    // Clamping before the key is built makes requests for 600 and 512 pixels share one record.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = GlyphKey(font.Id(), codepoint, pixelSize, style);
    if (const auto found = mIndex.find(key); found != mIndex.end()) {
        return found->second;
    }
    AtlasGlyph glyph;
    glyph.font = font.Id();
    glyph.codepoint = codepoint;
    glyph.pixelSize = pixelSize;
    glyph.style = style;
    // The face is chosen once, here. A fallback added to the font later does not change glyphs
    // already cached.
    glyph.ref = font.Resolve(codepoint);
    glyph.advance = font.Advance(glyph.ref, pixelSize, style);
    const auto id = static_cast<GlyphId>(mGlyphs.size());
    mGlyphs.push_back(glyph);
    mIndex.emplace(key, id);
    return id;
}

std::optional<std::pair<int, PackPosition>> GlyphAtlas::Pack(int width, int height) {
    if (width > mPageSize || height > mPageSize) {
        return std::nullopt;
    }
    // Older pages are tried first, so their remaining room is used before another page is
    // allocated.
    for (std::size_t page = 0; page < mPages.size(); ++page) {
        if (const auto position = mPages[page].packer.Insert(width, height)) {
            return std::pair{static_cast<int>(page), *position};
        }
    }
    // The pixel vector starts zeroed, so padding and unused space read as no coverage.
    Page& page =
        mPages.emplace_back(Page{std::vector<std::uint8_t>(static_cast<std::size_t>(mPageSize) * mPageSize),
                                 SkylinePacker(mPageSize, mPageSize), AtlasRect{0, 0, mPageSize, mPageSize}});
    // The unchecked dereference relies on the size test above and on an empty page accepting
    // whatever fits it.
    return std::pair{static_cast<int>(mPages.size()) - 1, *page.packer.Insert(width, height)};
}

const AtlasGlyph& GlyphAtlas::Rasterise(Font& font, GlyphId id) {
    AtlasGlyph& glyph = mGlyphs[id];
    if (glyph.rasterised) {
        return glyph;
    }
    // This returns before the rasterised flag is set, so a later call with the right font still
    // draws the glyph.
    if (font.Id() != glyph.font) {
        LogLine(LogSeverity::Error,
                "TEXT: glyph " + Describe(glyph) + " asked to rasterise with another font");
        return glyph;
    }
    // Set before rendering so that a failure is remembered too: the glyph keeps page -1 and is
    // neither retried nor logged again.
    glyph.rasterised = true;
    if (!font.Render(glyph.ref, glyph.pixelSize, glyph.style, mBitmap)) {
        LogLine(LogSeverity::Warning,
                "TEXT: cannot render glyph " + Describe(glyph) + " of " + font.FamilyName());
        return glyph;
    }
    glyph.bearingX = mBitmap.bearingX;
    glyph.bearingY = mBitmap.bearingY;
    if (mBitmap.width == 0 || mBitmap.height == 0) {
        return glyph;  // nothing to draw (a space)
    }
    // The padding goes to the right of and above each glyph; the page edge serves below and left.
    const auto packed = Pack(mBitmap.width + mPadding, mBitmap.height + mPadding);
    if (!packed) {
        LogLine(LogSeverity::Warning,
                "TEXT: glyph " + Describe(glyph) + " (" + std::to_string(mBitmap.width) + "x" +
                    std::to_string(mBitmap.height) + ") is larger than an atlas page (" +
                    std::to_string(mPageSize) + "); it is not drawn");
        return glyph;
    }
    const auto [pageIndex, position] = *packed;
    Page& page = mPages[pageIndex];
    // The bitmap comes top row first; the page is bottom row first.
    for (int row = 0; row < mBitmap.height; ++row) {
        // With position.y 20 and a height of 12, bitmap row 0 lands on page row 31 and row 11 on
        // page row 20.
        const int pageRow = position.y + mBitmap.height - 1 - row;
        std::copy_n(mBitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * mBitmap.width, mBitmap.width,
                    page.pixels.begin() + static_cast<std::ptrdiff_t>(pageRow) * mPageSize + position.x);
    }
    glyph.page = pageIndex;
    // The padding is reserved but not recorded: a 10x12 bitmap with padding 1 takes 11x13 in the
    // packer and keeps a 10x12 rectangle.
    glyph.rect = AtlasRect{position.x, position.y, mBitmap.width, mBitmap.height};
    const float scale = 1.0f / static_cast<float>(mPageSize);
    glyph.uv = UvRect{static_cast<float>(position.x) * scale, static_cast<float>(position.y) * scale,
                      static_cast<float>(position.x + mBitmap.width) * scale,
                      static_cast<float>(position.y + mBitmap.height) * scale};
    // On a page not yet cleared since its creation the union stays the whole page, so the first
    // upload also covers the zeroed areas.
    page.dirty = page.dirty ? Union(*page.dirty, glyph.rect) : glyph.rect;
    return glyph;
}

bool GlyphAtlas::HasPage(int page) const {
    return page >= 0 && page < PageCount();
}

std::span<const std::uint8_t> GlyphAtlas::PagePixels(int page) const {
    if (!HasPage(page)) {
        return {};
    }
    return mPages[page].pixels;
}

std::optional<AtlasRect> GlyphAtlas::DirtyRect(int page) const {
    if (!HasPage(page)) {
        return std::nullopt;
    }
    return mPages[page].dirty;
}

void GlyphAtlas::ClearDirty(int page) {
    if (HasPage(page)) {
        mPages[page].dirty.reset();
    }
}

}  // namespace engine
