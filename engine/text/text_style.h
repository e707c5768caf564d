#pragma once
// Small value types shared by fonts, the glyph atlas and layout.
//
// Plain values and pure functions: any thread.

#include <cstdint>

#include "engine/gfx/color.h"

namespace engine {

// Glyph colours are the GL layer's 8-bit straight (not premultiplied) RGBA, as vertex colours take
// them; text that names none is opaque white.
inline constexpr Color32 kWhiteText{255, 255, 255, 255};

// Synthesised styles: the game's CJK font has no bold or italic faces, so bold thickens the outline and
// italic shears it before rasterising. Values are bit flags (BoldItalic = Bold | Italic).
enum class GlyphStyle : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

constexpr GlyphStyle MakeGlyphStyle(bool bold, bool italic) {
    return static_cast<GlyphStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}
constexpr bool IsBold(GlyphStyle style) {
    return (static_cast<int>(style) & 1) != 0;
}
constexpr bool IsItalic(GlyphStyle style) {
    return (static_cast<int>(style) & 2) != 0;
}

}  // namespace engine
