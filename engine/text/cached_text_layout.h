#pragma once
// A laid-out text that remembers what it was laid out from, so a label set to the same string every
// frame (a score, a countdown) costs one comparison instead of a layout.
//
// One thread at a time (the main thread, for the UI).

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"

namespace engine {

class CachedTextLayout {
public:
    // Lays the text out again unless the font, the layouter's atlas, the string and every setting
    // are the same as in the last layout. Returns true when it laid out. Keeps its buffers, so a
    // changed string of a length seen before allocates nothing once its glyphs are cached.
    bool Update(TextLayouter& layouter, Font& font, std::string_view text, const TextSettings& settings);

    // Whether Update with these arguments would keep the last layout.
    bool IsUnchanged(const TextLayouter& layouter, const Font& font, std::string_view text,
                     const TextSettings& settings) const;
    // Forces the next Update to lay out.
    void Invalidate() { mValid = false; }

    const std::vector<GlyphQuad>& Quads() const { return mQuads; }
    const TextMetrics& Metrics() const { return mMetrics; }

private:
    bool mValid = false;
    FontId mFont = 0;
    std::uint32_t mAtlas = 0;
    std::string mText;
    TextSettings mSettings;
    std::vector<GlyphQuad> mQuads;
    TextMetrics mMetrics;
};

}  // namespace engine
