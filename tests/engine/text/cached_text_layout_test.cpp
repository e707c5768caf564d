/*
 * Checks when a cached layout is reused and when it is rebuilt. Update compares font, text,
 * settings and layouter with those of the previous call and returns true if it laid the text out
 * again; IsUnchanged answers the same question without doing the work. The test is one long
 * sequence on a single cache object, so each expectation depends on the call before it.
 */
#include "engine/text/cached_text_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/text/text_test_support.h"

namespace {

using engine::TextSettings;

TEST(CachedTextLayout, LaysOutAgainOnlyWhenAnInputChanged) {
    engine::Font* font = text_testing::GameFont();
    ASSERT_NE(font, nullptr);
    engine::GlyphAtlas atlas;
    engine::TextLayouter layouter(atlas);
    TextSettings base;
    base.fontSize = 24;
    base.box = {0, 0, 400, 80};

    engine::CachedTextLayout cached;
    // A new cache has no previous inputs, so nothing can match yet.
    EXPECT_FALSE(cached.IsUnchanged(layouter, *font, "1.5K", base));
    EXPECT_TRUE(cached.Update(layouter, *font, "1.5K", base));
    // Kept as a separate copy, because the later updates replace the quads it is compared with.
    // The text has four visible characters and so gives four quads.
    const std::vector<engine::GlyphQuad> quads = cached.Quads();
    EXPECT_EQ(quads.size(), 4u);
    EXPECT_TRUE(cached.IsUnchanged(layouter, *font, "1.5K", base));
    // The same text built at run time lives in another buffer, so this passes only if the
    // characters are compared and not the address.
    EXPECT_FALSE(cached.Update(layouter, *font, std::string("1.5") + "K", base));
    EXPECT_EQ(cached.Quads(), quads);

    struct Change {
        const char* name;
        std::function<void(TextSettings&)> apply;
    };
    // Each entry alters a single setting, so a field left out of the comparison fails under its
    // own name.
    const std::vector<Change> changes = {
        {"size", [](TextSettings& s) { s.fontSize = 25; }},
        {"box", [](TextSettings& s) { s.box.x = 1; }},
        {"alignment", [](TextSettings& s) { s.horizontalAlignment = engine::HorizontalAlignment::Right; }},
        {"colour", [](TextSettings& s) { s.color.a = 128; }},
        {"style", [](TextSettings& s) { s.style = engine::GlyphStyle::Bold; }},
        {"spacing", [](TextSettings& s) { s.lineSpacing = 1.2f; }},
        {"best fit", [](TextSettings& s) { s.bestFit = true; }},
        {"scale", [](TextSettings& s) { s.pixelsPerUnit = 2; }},
    };
    for (const Change& change : changes) {
        TextSettings changed = base;
        change.apply(changed);
        EXPECT_TRUE(cached.Update(layouter, *font, "1.5K", changed)) << change.name;
        // Going back to the base settings is a change too: the cache remembers the last inputs,
        // not earlier ones. The quads must then equal the first result, which shows that nothing
        // of the altered setting remains.
        EXPECT_TRUE(cached.Update(layouter, *font, "1.5K", base)) << change.name;
        EXPECT_EQ(cached.Quads(), quads) << change.name;
    }
    EXPECT_TRUE(cached.Update(layouter, *font, "1.6K", base));
    EXPECT_NE(cached.Quads(), quads);

    // Another font or another atlas makes the old quads meaningless.
    engine::Font* latin = text_testing::LatinFont();
    ASSERT_NE(latin, nullptr);
    EXPECT_TRUE(cached.Update(layouter, *latin, "1.6K", base));
    engine::GlyphAtlas otherAtlas;
    engine::TextLayouter otherLayouter(otherAtlas);
    // Font, text and settings are the same here; the layouter with its own atlas is the sole
    // difference.
    EXPECT_TRUE(cached.Update(otherLayouter, *latin, "1.6K", base));
    EXPECT_FALSE(cached.Update(otherLayouter, *latin, "1.6K", base));
    // Invalidate forces a new layout although the inputs equal those of the call just before.
    cached.Invalidate();
    EXPECT_TRUE(cached.Update(otherLayouter, *latin, "1.6K", base));
}

}  // namespace
