/*
 * Checks how glyphs are cached, drawn into shared atlas pages and reported for upload. Find gives
 * an id and metrics for a code point, size and style; Rasterise then draws that glyph into a page
 * and returns its rectangle and texture coordinates. Pages are added as they fill, and each one
 * tracks the area changed since ClearDirty. Page rows run bottom to top while font bitmaps run top
 * to bottom, so the tests flip rows before comparing pixels.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/engine/text/text_test_support.h"

namespace {

using engine::AtlasGlyph;
using engine::AtlasRect;
using engine::GlyphAtlas;
using engine::GlyphStyle;
using text_testing::LogCapture;

// The page pixels under a glyph's rectangle, top row first (as FreeType renders).
std::vector<std::uint8_t> PixelsOf(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
    const auto page = atlas.PagePixels(glyph.page);
    std::vector<std::uint8_t> pixels;
    // The rectangle's y is its bottom row, so the rows are read from the highest down. A glyph 3
    // rows high at y 10 is read from page rows 12, 11 and 10.
    for (int row = glyph.rect.height - 1; row >= 0; --row) {
        const auto start = static_cast<std::size_t>(glyph.rect.y + row) * atlas.PageSize() + glyph.rect.x;
        pixels.insert(pixels.end(), page.begin() + start, page.begin() + start + glyph.rect.width);
    }
    return pixels;
}

// Sums the pixel values as a measure of ink. The sum starts from an int, so it does not wrap at
// 255 as a byte would.
int Coverage(const std::vector<std::uint8_t>& pixels) {
    return std::accumulate(pixels.begin(), pixels.end(), 0);
}

// True if the rectangles are closer than the padding on both axes. With padding 1, a rectangle
// covering columns 0 to 9 is clear of one starting at 11 but not of one starting at 10.
bool Overlap(const AtlasRect& a, const AtlasRect& b, int padding) {
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
           b.y < a.y + a.height + padding;
}

TEST(GlyphAtlas, PacksManyGlyphsApartAndAddsPagesWhenFull) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    // The page is small on purpose: 150 glyphs of nominally 24 by 24 pixels need about 86,400
    // pixels and a page has 65,536.
    GlyphAtlas atlas({.pageSize = 256, .padding = 1});
    std::vector<engine::GlyphId> ids;
    for (char32_t c = U'一'; c < U'一' + 150; ++c) {
        ids.push_back(atlas.Find(*font, c, 24, GlyphStyle::Regular));
    }
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        ids.push_back(atlas.Find(*font, c, 19, GlyphStyle::Bold));
    }
    std::vector<AtlasGlyph> glyphs;
    engine::GlyphBitmap bitmap;
    for (engine::GlyphId id : ids) {
        const AtlasGlyph& glyph = atlas.Rasterise(*font, id);
        ASSERT_TRUE(glyph.rasterised);
        // A page of -1 would mean the glyph has no pixels, which would make the rectangle checks
        // below pointless.
        ASSERT_GE(glyph.page, 0) << static_cast<unsigned>(glyph.codepoint);
        ASSERT_GE(glyph.rect.x, 0);
        ASSERT_GE(glyph.rect.y, 0);
        ASSERT_LE(glyph.rect.x + glyph.rect.width, atlas.PageSize());
        ASSERT_LE(glyph.rect.y + glyph.rect.height, atlas.PageSize());
        // Texture coordinates are page fractions, so multiplying by the page size gives back the
        // rectangle's edges: x 64 is stored as 0.25. The lower v belongs to the bottom edge.
        EXPECT_FLOAT_EQ(glyph.uv.u0 * 256, static_cast<float>(glyph.rect.x));
        EXPECT_FLOAT_EQ(glyph.uv.v0 * 256, static_cast<float>(glyph.rect.y));
        EXPECT_FLOAT_EQ(glyph.uv.u1 * 256, static_cast<float>(glyph.rect.x + glyph.rect.width));
        EXPECT_FLOAT_EQ(glyph.uv.v1 * 256, static_cast<float>(glyph.rect.y + glyph.rect.height));
        // A copy is kept so the rectangle can be checked after all the glyphs are packed.
        glyphs.push_back(glyph);
    }
    EXPECT_GE(atlas.PageCount(), 2);
    // Apart by the padding, so filtering never blends two glyphs; and every glyph's pixels survive
    // the packing of all that came after it, the right way up (the page is bottom row first).
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            if (glyphs[i].page == glyphs[j].page) {
                ASSERT_FALSE(Overlap(glyphs[i].rect, glyphs[j].rect, 1)) << i << " " << j;
            }
        }
        // The font renders the glyph again, outside the atlas, to give the reference bitmap.
        ASSERT_TRUE(font->Render(glyphs[i].ref, glyphs[i].pixelSize, glyphs[i].style, bitmap));
        EXPECT_EQ(PixelsOf(atlas, glyphs[i]), bitmap.pixels) << i;
    }
}

TEST(GlyphAtlas, CachesByCodePointSizeAndStyle) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas;
    const auto id = atlas.Find(*font, U'金', 30, GlyphStyle::Regular);
    EXPECT_EQ(atlas.Find(*font, U'金', 30, GlyphStyle::Regular), id);
    EXPECT_NE(atlas.Find(*font, U'金', 31, GlyphStyle::Regular), id);
    EXPECT_NE(atlas.Find(*font, U'金', 30, GlyphStyle::Italic), id);
    // Four lookups but three glyphs, since the second repeated the first.
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    // Finding reads metrics only; nothing is drawn until a glyph is rasterised.
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_FALSE(atlas.Glyph(id).rasterised);
    EXPECT_GT(atlas.Glyph(id).advance, 20);
    // The requested page size is adjusted: 4 is raised to 16, and 30 is rounded up to 32.
    EXPECT_EQ(GlyphAtlas({.pageSize = 4}).PageSize(), 16);
    EXPECT_EQ(GlyphAtlas({.pageSize = 30}).PageSize(), 32);
    // Sizes outside the supported range are clamped.
    EXPECT_EQ(atlas.Glyph(atlas.Find(*font, U'金', 0, GlyphStyle::Regular)).pixelSize, 1);
    // The stored size is the clamped one.
    EXPECT_EQ(atlas.Glyph(atlas.Find(*font, U'金', 5000, GlyphStyle::Regular)).pixelSize,
              GlyphAtlas::kMaxPixelSize);
}

TEST(GlyphAtlas, DirtyRectanglesCoverWhatChangedSinceTheLastUpload) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas({.pageSize = 64, .padding = 1});
    // These glyphs are held as copies, so their rectangles stay available for comparison after
    // more glyphs are added.
    const AtlasGlyph first = atlas.Rasterise(*font, atlas.Find(*font, U'中', 28, GlyphStyle::Regular));
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.DirtyRect(0), (AtlasRect{0, 0, 64, 64}));  // a new page is uploaded whole
    atlas.ClearDirty(0);
    EXPECT_FALSE(atlas.DirtyRect(0));

    const AtlasGlyph second = atlas.Rasterise(*font, atlas.Find(*font, U'文', 28, GlyphStyle::Regular));
    ASSERT_EQ(second.page, 0);
    // With one glyph added since the clear, the dirty area is exactly its rectangle, without the
    // padding.
    EXPECT_EQ(atlas.DirtyRect(0), second.rect);
    const AtlasGlyph third = atlas.Rasterise(*font, atlas.Find(*font, U'.', 28, GlyphStyle::Regular));
    ASSERT_EQ(third.page, 0);
    // Two additions are merged into one rectangle that encloses both, so it may also take in
    // pixels that did not change.
    const AtlasRect dirty = *atlas.DirtyRect(0);
    for (const AtlasRect& rect : {second.rect, third.rect}) {
        EXPECT_LE(dirty.x, rect.x);
        EXPECT_LE(dirty.y, rect.y);
        EXPECT_GE(dirty.x + dirty.width, rect.x + rect.width);
        EXPECT_GE(dirty.y + dirty.height, rect.y + rect.height);
    }
    // The first glyph was cleared earlier and must not be uploaded again.
    EXPECT_FALSE(Overlap(dirty, first.rect, 0));
    atlas.ClearDirty(0);
    // Rasterising a cached glyph changes nothing.
    atlas.Rasterise(*font, atlas.Find(*font, U'中', 28, GlyphStyle::Regular));
    EXPECT_FALSE(atlas.DirtyRect(0));

    // Once page 0 is full, the glyph that does not fit opens page 1.
    AtlasGlyph last;
    // The loop stops as soon as a second page appears, so the last glyph drawn is the one that
    // opened it.
    for (char32_t c = U'一'; atlas.PageCount() < 2; ++c) {
        last = atlas.Rasterise(*font, atlas.Find(*font, c, 28, GlyphStyle::Regular));
    }
    EXPECT_EQ(last.page, 1);
    EXPECT_EQ(atlas.DirtyRect(1), (AtlasRect{0, 0, 64, 64}));
    // Pages that do not exist have nothing to upload.
    EXPECT_FALSE(atlas.DirtyRect(2));
    // Page -1 is what a glyph without pixels carries, and asking for its pixels gives an empty
    // result.
    EXPECT_TRUE(atlas.PagePixels(-1).empty());
    // A page holds one byte per pixel.
    EXPECT_EQ(atlas.PagePixels(1).size(), 64u * 64u);
}

// Two different reasons lead to page -1: a space has nothing to draw, and a 100 pixel glyph cannot
// fit a 32 pixel page. Both keep their advance so that text after them is still placed correctly,
// but only the second is logged.
TEST(GlyphAtlas, GlyphsWithoutPixelsStillAdvance) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas({.pageSize = 32, .padding = 1});
    const AtlasGlyph space = atlas.Rasterise(*font, atlas.Find(*font, U' ', 20, GlyphStyle::Regular));
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(atlas.PageCount(), 0);

    LogCapture log;
    const AtlasGlyph huge = atlas.Rasterise(*font, atlas.Find(*font, U'中', 100, GlyphStyle::Regular));
    EXPECT_EQ(huge.page, -1);
    EXPECT_GT(huge.advance, 90);
    EXPECT_TRUE(log.Contains("TEXT: glyph U+4E2D at 100px"));
    EXPECT_TRUE(log.Contains("larger than an atlas page"));
}

TEST(GlyphAtlas, SynthesisedBoldIsWiderAndItalicLeansRight) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas;
    auto raster = [&](char32_t c, GlyphStyle style) {
        return atlas.Rasterise(*font, atlas.Find(*font, c, 40, style));
    };

    const AtlasGlyph regular = raster(U'中', GlyphStyle::Regular);
    const AtlasGlyph bold = raster(U'中', GlyphStyle::Bold);
    EXPECT_GT(bold.advance, regular.advance);
    EXPECT_GT(bold.rect.width, regular.rect.width);
    // Bold must have over 1.2 times the ink. Multiplying before dividing keeps the integer
    // arithmetic from losing the fraction.
    EXPECT_GT(Coverage(PixelsOf(atlas, bold)), Coverage(PixelsOf(atlas, regular)) * 12 / 10);

    // The stem of "l": its middle column moves right from bottom to top only when italic.
    auto lean = [&](const AtlasGlyph& glyph) {
        const auto pixels = PixelsOf(atlas, glyph);
        // The ink's mean column, weighted by pixel value: a row of 0, 255, 255, 0 gives 765 / 510
        // = 1.5. The row must contain some ink, or the division has no meaningful result.
        auto centre = [&](int row) {
            double sum = 0;
            double weighted = 0;
            for (int x = 0; x < glyph.rect.width; ++x) {
                const double value = pixels[static_cast<std::size_t>(row) * glyph.rect.width + x];
                sum += value;
                weighted += value * x;
            }
            return weighted / sum;
        };
        // Row 0 is the top, so a positive result means the top lies further right than the bottom.
        // The outermost rows are skipped, as they may be only faintly covered.
        return centre(1) - centre(glyph.rect.height - 2);
    };
    const AtlasGlyph upright = raster(U'l', GlyphStyle::Regular);
    const AtlasGlyph italic = raster(U'l', GlyphStyle::Italic);
    EXPECT_NEAR(lean(upright), 0.0, 0.5);
    // The limit grows with the glyph: a stem 30 rows high must shift by more than 4.5 columns.
    EXPECT_GT(lean(italic), 0.15 * upright.rect.height);
    // Slanting leaves the advance alone, whereas bold increases it.
    EXPECT_EQ(italic.advance, upright.advance);
}

// An id belongs to the font it was found with. Using another font logs a message and leaves the
// entry undrawn, so the right font can still rasterise it afterwards.
TEST(GlyphAtlas, RefusesToRasteriseWithAnotherFont) {
    engine::Font* game = text_testing::GameFont();
    engine::Font* latin = text_testing::LatinFont();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(latin, nullptr);
    GlyphAtlas atlas;
    const auto id = atlas.Find(*game, U'A', 20, GlyphStyle::Regular);
    LogCapture log;
    EXPECT_FALSE(atlas.Rasterise(*latin, id).rasterised);
    EXPECT_TRUE(log.Contains("with another font"));
    EXPECT_TRUE(atlas.Rasterise(*game, id).rasterised);
}

}  // namespace
