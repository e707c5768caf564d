/*
 * Skips a text layout when its inputs match the stored ones: Update asks IsUnchanged, and only on
 * a difference runs the layouter and records the inputs it used.
 */
#include "engine/text/cached_text_layout.h"

namespace engine {

bool CachedTextLayout::IsUnchanged(const TextLayouter& layouter, const Font& font, std::string_view text,
                                   const TextSettings& settings) const {
    // The string comparison comes last, so it is reached only when the ids and settings all match.
    return mValid && mFont == font.Id() && mAtlas == layouter.Atlas().Id() && mSettings == settings &&
           mText == text;
}

bool CachedTextLayout::Update(TextLayouter& layouter, Font& font, std::string_view text,
                              const TextSettings& settings) {
    if (IsUnchanged(layouter, font, text, settings)) {
        return false;
    }
    mMetrics = layouter.Layout(font, text, settings, mQuads);
    mValid = true;
    mFont = font.Id();
    mAtlas = layouter.Atlas().Id();
    mText.assign(text);
    mSettings = settings;
    return true;
}

}  // namespace engine
