#pragma once
// UIFont: a font as texts draw it — the FreeType font, its glyph atlas, a layouter, and one texture per
// atlas page, uploaded when the atlas gained glyphs. Texts share fonts (std::shared_ptr).
//
// Page textures are RGBA: white with the glyph coverage as alpha, so the UI shader tints them with
// the vertex colour. A page that gained glyphs is uploaded again when a text next asks for it, at most
// once per change. Main thread only; the textures belong to the Graphics they were made with.

#include <memory>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/game_font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {

class Graphics;
class Texture;
class Texture2D;

class UIFont {
public:
    explicit UIFont(std::unique_ptr<Font> font, const GlyphAtlasSettings& atlasSettings = {});
    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    // The game's font (Latin and CJK); null when neither font file can be read (logged by the loader).
    static std::shared_ptr<UIFont> LoadGameFont(const GameFontSettings& settings = {});

    Font& font() { return *mFont; }
    GlyphAtlas& atlas() { return mAtlas; }
    TextLayouter& layouter() { return mLayouter; }

    // The texture of an atlas page, created or refreshed from the atlas first; null without graphics
    // or for a page that does not exist.
    const Texture* PageTexture(int page, Graphics* graphics);

private:
    std::unique_ptr<Font> mFont;
    GlyphAtlas mAtlas;
    TextLayouter mLayouter;
    Graphics* mGraphics = nullptr;
    std::vector<std::shared_ptr<Texture2D>> mPages;
};

}  // namespace engine
