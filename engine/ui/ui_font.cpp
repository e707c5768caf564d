/*
 * Ties a font to its glyph atlas and mirrors the atlas pages as textures on one graphics device. A
 * page's texture is made in full when first requested; later requests copy over just the rectangle
 * the atlas marked dirty, then clear that mark. Asking with another device drops the textures made
 * so far.
 */
#include "engine/ui/ui_font.h"

#include "engine/gfx/image.h"
#include "engine/gfx/texture.h"

namespace engine {

// The layouter is built from mAtlas, so mAtlas must stay declared before mLayouter in the class.
UIFont::UIFont(std::unique_ptr<Font> font, const GlyphAtlasSettings& atlasSettings)
    : mFont(std::move(font)), mAtlas(atlasSettings), mLayouter(mAtlas) {}

UIFont::~UIFont() = default;

std::shared_ptr<UIFont> UIFont::LoadGameFont(const GameFontSettings& settings) {
    std::unique_ptr<Font> font = engine::LoadGameFont(settings);
    if (!font) {
        return nullptr;
    }
    return std::make_shared<UIFont>(std::move(font));
}

const Texture* UIFont::PageTexture(int page, Graphics* graphics) {
    if (graphics == nullptr || page < 0 || page >= mAtlas.PageCount()) {
        return nullptr;
    }
    if (graphics != mGraphics) {
        // Textures of another device cannot be drawn here; start over on this one.
        mPages.clear();
        mGraphics = graphics;
    }
    const auto index = static_cast<std::size_t>(page);
    if (mPages.size() <= index) {
        // Pages may be asked for in any order; skipped ones stay null until requested. Resizing
        // comes before the reference into the vector is taken, since it can move the elements.
        mPages.resize(index + 1);
    }
    const int size = mAtlas.PageSize();
    std::shared_ptr<Texture2D>& texture = mPages[index];
    const auto coverage = mAtlas.PagePixels(page);
    if (!texture) {
        Image image(size, size, Color32{255, 255, 255, 0});
        auto pixels = image.Pixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i].a = coverage[i];
        }
        TextureSettings settings;
        settings.readable = true;  // kept to patch in the glyphs added later
        texture = Texture2D::Create(*graphics, image, settings);
        if (texture) {
            texture->SetName("glyph page " + std::to_string(page));
        }
        // The new texture already holds the whole page, so pending changes are covered.
        mAtlas.ClearDirty(page);
        return texture.get();
    }
    if (const auto dirty = mAtlas.DirtyRect(page)) {
        if (Image* pixels = texture->EditPixels()) {
            for (int y = dirty->y; y < dirty->y + dirty->height; ++y) {
                for (int x = dirty->x; x < dirty->x + dirty->width; ++x) {
                    // Coverage is stored row by row, one value per pixel: with a page size of 512,
                    // pixel (3, 2) is entry 2 * 512 + 3 = 1027.
                    pixels->At(x, y).a =
                        coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(x)];
                }
            }
            texture->Apply();
        }
        mAtlas.ClearDirty(page);
    }
    return texture.get();
}

}  // namespace engine
