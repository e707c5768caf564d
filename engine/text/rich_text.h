#pragma once
// Turns a UTF-8 string with rich-text tags into styled characters.
//
// Tags (lower case, exactly as written):
//   <b> </b>  <i> </i>  <color=#RRGGBB> <color=#RRGGBBAA> </color>  <size=N> </size>  (N = 1..9999)
// Tags nest; each kind keeps its own stack, so "<b><i>x</b>y</i>" leaves y italic but not bold. A tag
// left open runs to the end of the text. Anything else that starts with '<' (an unknown tag, a
// malformed value, a closing tag with nothing open) is shown as plain text.
//
// Line breaks: "\n", "\r\n", a lone "\r" and U+2028 all become one '\n'. A tab becomes a space; other
// control characters are dropped.
//
// One parser per thread.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace engine {

struct StyledChar {
    char32_t codepoint = 0;
    Color32 color = kWhiteText;
    // The <size> value in effect, or 0 for the base size (the layout's current size).
    std::uint16_t tagSize = 0;
    GlyphStyle style = GlyphStyle::Regular;
};

class RichTextParser {
public:
    // Replaces out with the characters of text. With richText false, tags are plain text. The base
    // style and colour apply wherever no tag overrides them. Keeps the capacity of out and of its own
    // stacks, so parsing allocates nothing once warm.
    void Parse(std::string_view text, bool richText, GlyphStyle baseStyle, Color32 baseColor,
               std::vector<StyledChar>& out);

private:
    // Tries to read a tag at text[pos] (which is '<'); on success applies it and returns the length.
    std::size_t ApplyTag(std::string_view text, std::size_t pos);

    int mBold = 0;
    int mItalic = 0;
    std::vector<Color32> mColors;
    std::vector<std::uint16_t> mSizes;
};

}  // namespace engine
