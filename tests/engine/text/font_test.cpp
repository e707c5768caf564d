/*
 * Checks font loading, glyph lookup across fallback faces, kerning, and the choice of the game's
 * font. A font is a list of faces searched in order, and a resolved glyph records both its face
 * and its index in that face, which kerning and drawing then use. Failed loads return null and
 * write a log line, so those tests open a log capture before they load. The tests use real fonts
 * installed on the machine and compare their family names.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/text/game_font.h"
#include "tests/engine/text/text_test_support.h"

namespace {

using text_testing::kInstalledFonts;
using text_testing::LogCapture;

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Font, LoadsTheCollectionFromAFileOrFromMemory) {
    auto fromFile = engine::Font::LoadFile(kInstalledFonts.cjkFontPath);
    // Index 1 picks the second face of the collection, hence the Mono family name; the load from
    // file above names no index and gets the first face.
    auto fromBytes = engine::Font::LoadBytes(ReadBytes(kInstalledFonts.cjkFontPath), 1, "microhei");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromBytes, nullptr);
    EXPECT_EQ(fromFile->FamilyName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(fromBytes->FamilyName(), "WenQuanYi Micro Hei Mono");
    EXPECT_NE(fromFile->Id(), fromBytes->Id());
    for (char32_t c : {U'A', U'中', U'！', U'。', U'币'}) {
        EXPECT_TRUE(fromFile->HasGlyph(c));
        EXPECT_TRUE(fromBytes->HasGlyph(c));
    }
    EXPECT_FALSE(fromFile->HasGlyph(U'\U0010FFFD'));

    const engine::LineMetrics small = fromFile->Line(16);
    const engine::LineMetrics large = fromFile->Line(64);
    EXPECT_GT(small.ascender, 0);
    EXPECT_LT(small.descender, 0);
    // The descender is negative, below the baseline, so subtracting it adds its depth: 15 and -4
    // would need a line of at least 19.
    EXPECT_GE(small.lineHeight, small.ascender - small.descender);
    // A rounding error of one pixel at size 16 becomes four once multiplied, which is the
    // tolerance.
    EXPECT_NEAR(large.lineHeight, small.lineHeight * 4, 4);
}

TEST(Font, BadSourcesLogOneLineAndGiveNothing) {
    struct Case {
        const char* name;
        // The load is wrapped in a function so that it runs inside the loop, after the log capture
        // exists.
        std::function<std::unique_ptr<engine::Font>()> load;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing file", [] { return engine::Font::LoadFile("/nonexistent/font.ttf"); }, "no such file"},
        {"folder", [] { return engine::Font::LoadFile("/usr/share/fonts"); }, "no such file"},
        {"not a font",
         [] {
             // These bytes are not empty, so they get past the "no data" check and are turned down
             // by FreeType itself.
             return engine::Font::LoadBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
         },
         "FreeType error"},
        {"no bytes", [] { return engine::Font::LoadBytes({}); }, "no data"},
        {"face past the collection", [] { return engine::Font::LoadFile(kInstalledFonts.cjkFontPath, 2); },
         "FreeType error"},
        {"negative face", [] { return engine::Font::LoadFile(kInstalledFonts.cjkFontPath, -1); }, "negative"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.load(), nullptr) << c.name;
        // A fresh capture per case makes the exact count meaningful. It must be an assertion that
        // stops the test, because the first line is read by index below.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains("TEXT: cannot load font")) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.Lines()[0];
    }
}

TEST(Font, FallbackFacesDrawWhatTheFirstFaceLacks) {
    auto font = engine::Font::LoadFile(kInstalledFonts.latinFontPath);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->HasGlyph(U'中'));
    {
        LogCapture log;
        // A failed fallback must not leave a face behind; the count of 2 after the next,
        // successful call would otherwise be 3.
        EXPECT_FALSE(font->AddFallbackFile("/nonexistent/cjk.ttc"));
        EXPECT_TRUE(log.Contains("no such file"));
    }
    ASSERT_TRUE(font->AddFallbackFile(kInstalledFonts.cjkFontPath));
    EXPECT_EQ(font->FaceCount(), 2);
    // The CJK font has an "A" as well, so getting face 0 shows that the order of the faces
    // decides.
    EXPECT_EQ(font->Resolve(U'A').face, 0);
    EXPECT_EQ(font->Resolve(U'中').face, 1);
    // Index 0 is the glyph a font draws for missing characters, so a real match must be something
    // else.
    EXPECT_NE(font->Resolve(U'中').index, 0u);
    // A code point no face has is drawn as U+FFFD of the first face that has one.
    const engine::GlyphRef missing = font->Resolve(U'\U0010FFFD');
    EXPECT_EQ(missing.face, font->Resolve(U'\uFFFD').face);
    EXPECT_EQ(missing.index, font->Resolve(U'\uFFFD').index);
    EXPECT_NE(missing.index, 0u);
}

TEST(Font, KerningComesFromTheFaceTableAndScalesWithSize) {
    engine::Font* latin = text_testing::LatinFont();
    ASSERT_NE(latin, nullptr);
    const engine::GlyphRef a = latin->Resolve(U'A');
    const engine::GlyphRef v = latin->Resolve(U'V');
    const int at32 = latin->Kerning(a, v, 32);
    EXPECT_LT(at32, 0);
    // Kerning is rounded at each size, so doubling can be one off: an exact -1.6 rounds to -2 at
    // 32, while -3.2 at 64 rounds to -3 rather than -4.
    EXPECT_NEAR(latin->Kerning(a, v, 64), 2 * at32, 1);
    EXPECT_EQ(latin->Kerning(latin->Resolve(U'H'), latin->Resolve(U'H'), 32), 0);
    // Glyphs of different faces never kern.
    engine::Font* game = text_testing::GameFont();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Kerning(game->Resolve(U'A'), game->Resolve(U'V'), 32), 0);
}

// Three outcomes are covered. With both fonts present, the CJK face comes first, the Latin one is
// its fallback and nothing is logged. Without the CJK font, the Latin font stands alone and the
// missing path is logged. Without either, the result is null.
TEST(GameFont, FallsBackToTheLatinFontAndSaysSo) {
    {
        LogCapture log;
        auto font = engine::LoadGameFont();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FamilyName(), "WenQuanYi Micro Hei");
        EXPECT_EQ(font->FaceCount(), 2);
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        LogCapture log;
        engine::GameFontSettings settings;
        settings.cjkFontPath = "/nonexistent/wqy-microhei.ttc";
        auto font = engine::LoadGameFont(settings);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FamilyName(), "DejaVu Sans");
        EXPECT_EQ(font->FaceCount(), 1);
        EXPECT_TRUE(log.Contains("TEXT: CJK font missing: /nonexistent/wqy-microhei.ttc"));
        EXPECT_TRUE(log.Contains("fonts-wqy-microhei"));
    }
    {
        LogCapture log;
        engine::GameFontSettings settings;
        settings.cjkFontPath = "/nonexistent/wqy-microhei.ttc";
        settings.latinFontPath = "/nonexistent/DejaVuSans.ttf";
        EXPECT_EQ(engine::LoadGameFont(settings), nullptr);
        EXPECT_TRUE(log.Contains("TEXT: no usable font"));
    }
}

}  // namespace
