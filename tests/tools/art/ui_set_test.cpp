/*
 * Checks the committed interface pictures against the tables and names file that the game's data
 * is built from, then checks that the generators are repeatable. The expected sprite names are
 * worked out from JSON, by filling name patterns with firework names and postcard numbers, and
 * compared with what the engine's loader finds in the atlas. Other tests decode the atlas pages
 * and measure the rects, borders and edge alpha directly. Each test loads the atlas again, so they
 * share no state and can run in any order, but they need the assets folder of the source tree.
 */
#include "tools/art/ui_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/sprite_atlas.h"
#include "tests/tools/art/alpha_map.h"
#include "tools/art/firework_icons.h"

namespace art {
namespace {

using testing::DecodedPng;
using testing::ReadPng;

// FW_SOURCE_DIR is set by the build, so the tests find the assets whatever folder they are started
// from.
const std::filesystem::path kAssets = std::filesystem::path(FW_SOURCE_DIR) / "assets";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text, which then fails to parse as JSON.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The ordered variant keeps keys in file order, where the plain one would sort them; EconomicKinds
// needs that order. With exceptions turned off, bad text gives a discarded value instead of
// throwing.
nlohmann::ordered_json ReadJson(const std::string& relative) {
    return nlohmann::ordered_json::parse(ReadText(kAssets / relative), nullptr, false);
}

// The firework names in table order: the "<Name>_rev" columns of the economic table.
std::vector<std::string> EconomicKinds() {
    std::vector<std::string> kinds;
    const auto table = ReadJson("Config/economic.json");
    // The first row is enough, since the names come from its column keys and not from the values.
    for (const auto& [key, value] : table["economic"][0].items()) {
        const std::string suffix = "_rev";
        if (key.size() > suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // For "Ember_rev" the key has 9 characters and the suffix 4, so the first 5 are kept,
            // giving "Ember". A key that is just "_rev" fails the strict length test above and
            // adds no empty name.
            kinds.push_back(key.substr(0, key.size() - suffix.size()));
        }
    }
    return kinds;
}

// The postcard picture numbers: "cardRes" of the global table.
std::vector<std::string> PostcardNumbers() {
    std::vector<std::string> numbers;
    const auto table = ReadJson("Config/global.json");
    for (const auto& row : table["global"]) {
        if (row["global_key"] == "cardRes") {
            std::stringstream list(row["global_value"].get<std::string>());
            // The value is one string with bars between the numbers: "1|2|3" yields "1", "2" and
            // "3". They stay strings because they are pasted into sprite and file names.
            for (std::string n; std::getline(list, n, '|');) {
                numbers.push_back(n);
            }
        }
    }
    return numbers;
}

// "emitter_{0}" with "Ember" finds the mark at 8, keeps the 8 characters before it and skips its
// 3, giving "emitter_Ember". Just the first mark is replaced, and a pattern without one comes back
// unchanged.
std::string Fill(const std::string& pattern, const std::string& value) {
    const auto at = pattern.find("{0}");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 3);
}

// Every name the names file promises, with the patterns filled in from the tables.
std::set<std::string> PromisedSprites() {
    const auto names = ReadJson("UI/Atlas/ui_main_names.json");
    // A set, so a name listed in more than one section counts once.
    std::set<std::string> out;
    for (const auto& [name, use] : names["code"].items()) {
        out.insert(name);
    }
    for (const auto& [name, use] : names["layout"].items()) {
        out.insert(name);
    }
    for (const auto& [pattern, rule] : names["patterns"].items()) {
        // Any rule other than "firework" falls back to the postcard numbers, so a new kind of rule
        // in the names file needs a branch here.
        const std::vector<std::string> values =
            rule["each"] == "firework" ? EconomicKinds() : PostcardNumbers();
        for (const std::string& v : values) {
            out.insert(Fill(pattern, v));
        }
    }
    return out;
}

// The raw document is kept beside the loaded atlas so that a test can compare what the file lists
// with what the loader accepted.
struct CommittedAtlas {
    nlohmann::json doc;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::vector<std::string> warnings;
};

CommittedAtlas LoadCommittedAtlas() {
    CommittedAtlas out;
    out.doc = nlohmann::json::parse(ReadText(kAssets / "UI/Atlas/ui_main.atlas.json"), nullptr, false);
    // Lines of every severity are collected while the loader runs, so even a minor message about a
    // sprite fails the load test.
    engine::ScopedLogSink sink(
        [&](engine::LogSeverity, std::string_view line) { out.warnings.emplace_back(line); });
    out.atlas = engine::SpriteAtlas::FromJson(out.doc, "UI/Atlas/ui_main");
    return out;
}

TEST(CommittedUiAtlas, LoadsThroughTheResourceSystemWithEverySprite) {
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    EXPECT_TRUE(committed.warnings.empty()) << committed.warnings.front();
    // A sprite the loader skipped would make its count smaller than the number of entries in the
    // file.
    EXPECT_EQ(committed.atlas->size(), committed.doc["sprites"].size());
}

TEST(CommittedUiAtlas, HoldsExactlyTheSpritesTheGameAsksFor) {
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    const std::vector<std::string> names = committed.atlas->Names();
    const std::set<std::string> present(names.begin(), names.end());
    const std::set<std::string> promised = PromisedSprites();
    // The names are compared both ways: a missing sprite would leave a gap in the game, and an
    // unlisted one takes up page space without being asked for.
    for (const std::string& name : promised) {
        EXPECT_TRUE(present.count(name)) << "missing sprite " << name;
    }
    for (const std::string& name : present) {
        EXPECT_TRUE(promised.count(name)) << "sprite " << name << " is not listed in ui_main_names.json";
    }
    // The names the code sets by name, spelled as the code spells them.
    for (const char* name : {"btn-grey", "btn-g", "btn-nomal", "等级btn黄", "星星1", "星星2", "miss", "good",
                             "great", "perfect", "emitter_Ember", "emitter_Crown", "明信片_1", "明信片_24"}) {
        EXPECT_TRUE(present.count(name)) << name;
    }
}

TEST(CommittedUiAtlas, RectsLieInsideTheirPagesAndNeverOverlap) {
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    std::map<std::string, std::pair<int, int>> pageSizes;
    std::map<std::string, std::vector<const engine::SpriteFrame*>> byPage;
    for (const std::string& name : committed.atlas->Names()) {
        const engine::SpriteFrame* frame = committed.atlas->Find(name);
        byPage[frame->texture].push_back(frame);
        // Each page is decoded once, when its first sprite turns up.
        if (!pageSizes.count(frame->texture)) {
            const auto png = ReadPng(kAssets / (frame->texture + ".png"));
            ASSERT_TRUE(png.has_value()) << frame->texture;
            pageSizes[frame->texture] = {png->width, png->height};
            // A power of two has a single bit set, so ANDing it with the number below gives 0:
            // 1024 & 1023 is 0, while 1000 & 999 is 992.
            EXPECT_EQ(png->width & (png->width - 1), 0) << frame->texture << " width is not a power of two";
            EXPECT_EQ(png->height & (png->height - 1), 0)
                << frame->texture << " height is not a power of two";
        }
    }
    for (const auto& [page, frames] : byPage) {
        const auto [w, h] = pageSizes[page];
        for (size_t i = 0; i < frames.size(); ++i) {
            const glm::vec4 a = frames[i]->rect;
            EXPECT_LE(a.x + a.z, static_cast<float>(w)) << frames[i]->name;
            EXPECT_LE(a.y + a.w, static_cast<float>(h)) << frames[i]->name;
            // Starting at i + 1 compares each pair once and keeps a sprite from being compared
            // with itself.
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const glm::vec4 b = frames[j]->rect;
                // Two rects are apart if one ends at or before the other's start on either axis.
                // Touching is allowed: a rect at x 0 with width 10 is apart from one at x 10.
                const bool apart =
                    a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
                EXPECT_TRUE(apart) << frames[i]->name << " overlaps " << frames[j]->name;
            }
        }
    }
}

TEST(CommittedUiAtlas, SlicedBordersLeaveAMiddleToStretch) {
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    int sliced = 0;
    for (const std::string& name : committed.atlas->Names()) {
        const engine::SpriteFrame* f = committed.atlas->Find(name);
        // A zero border marks a sprite that is drawn whole, so it has no middle to check.
        if (f->border == glm::vec4(0.0f)) {
            continue;
        }
        ++sliced;
        // The x and z borders share the width, y and w the height. The comparison is strict:
        // borders of 5 and 5 in a width of 16 leave 6 to stretch, while 8 and 8 would leave
        // nothing and fail.
        EXPECT_LT(f->border.x + f->border.z, f->rect.z) << name;
        EXPECT_LT(f->border.y + f->border.w, f->rect.w) << name;
    }
    // Guards against the loop passing because borders went missing from the atlas and every sprite
    // was skipped.
    EXPECT_GE(sliced, 10) << "panels, buttons and bars are sliced";
}

TEST(CommittedUiAtlas, GlowsAndShadowsFitInsideTheirSprites) {
    // A halo cut off at the sprite's edge shows as a hard line (and, on a sliced sprite, a stripe), so
    // every sprite fades out before its edge; only the full-bleed ones reach it.
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    // Decoded pages are kept by texture name, as many sprites share one and decoding is slow.
    std::map<std::string, DecodedPng> pages;
    for (const std::string& name : committed.atlas->Names()) {
        if (name == "white" || name == "panel_bar" || name == "panel_top" || name.rfind("明信片_", 0) == 0) {
            continue;
        }
        const engine::SpriteFrame* f = committed.atlas->Find(name);
        if (!pages.count(f->texture)) {
            auto png = ReadPng(kAssets / (f->texture + ".png"));
            ASSERT_TRUE(png.has_value()) << f->texture;
            pages.emplace(f->texture, std::move(*png));
        }
        const DecodedPng& page = pages.at(f->texture);
        const int x0 = static_cast<int>(f->rect.x);
        const int w = static_cast<int>(f->rect.z);
        const int h = static_cast<int>(f->rect.w);
        // Turns the rect's bottom-based y into the row of the sprite's top edge in the decoded
        // picture, whose rows run downwards.
        const int top = page.height - static_cast<int>(f->rect.y) - h;
        // Holds the strongest alpha found on the sprite's four outer rows and columns, so a single
        // bright pixel is enough to fail.
        int edge = 0;
        for (int x = x0; x < x0 + w; ++x) {
            edge = std::max({edge, static_cast<int>(page.Channel(x, top, 3)),
                             static_cast<int>(page.Channel(x, top + h - 1, 3))});
        }
        for (int y = top; y < top + h; ++y) {
            edge = std::max({edge, static_cast<int>(page.Channel(x0, y, 3)),
                             static_cast<int>(page.Channel(x0 + w - 1, y, 3))});
        }
        // Alpha runs from 0 to 255 here, so the limit allows about 3 % opacity for the faint tail
        // of a glow.
        EXPECT_LE(edge, 8) << name << " is cut off at its edge";
    }
}

TEST(CommittedUiArt, PostcardsMatchTheTables) {
    const std::vector<std::string> numbers = PostcardNumbers();
    int cardTexts = 0;
    const auto texts = ReadJson("Config/t_language.json");
    for (const auto& row : texts["t_language"]) {
        cardTexts += row["key"].get<std::string>().find("card_") != std::string::npos ? 1 : 0;
    }
    // The number list, the language table and the generator's constant must agree, so adding a
    // postcard means changing all three and committing its picture.
    EXPECT_EQ(static_cast<int>(numbers.size()), cardTexts) << "one picture per postcard text";
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kPostcardCount));
    for (const std::string& n : numbers) {
        const auto png = ReadPng(kAssets / ("UI/Textures/明信片插画" + n + ".png"));
        ASSERT_TRUE(png.has_value()) << "postcard picture " << n;
        EXPECT_EQ(png->width, 512);
        EXPECT_EQ(png->height, 320);
    }
    // Nothing else lies among the pictures (a stale picture from an older count would be loadable).
    int files = 0;
    // The listing does not enter subfolders, so just the pictures directly in this folder are
    // counted.
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "UI/Textures")) {
        files += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(files, static_cast<int>(numbers.size()));
}

TEST(CommittedUiArt, FireworkPicturesFollowTheEconomicTable) {
    // Comparing vectors checks the order as well as the names, so moving a column in the table
    // fails here too.
    EXPECT_EQ(FireworkKinds(), EconomicKinds());
}

// That the committed files are what the generator makes is checked by the ctest art_assets_up_to_date
// (art_gen --check), byte for byte.
TEST(UiArtSet, SameSeedGivesTheSamePicturesAndAnotherSeedOthers) {
    for (int n = 1; n <= kPostcardCount; ++n) {
        // A quarter of the full 512 by 320 gives 128 by 80, which keeps the many renders quick.
        const Image card = MakePostcard(n, 7, 0.25f);
        EXPECT_EQ(card.width, 128);
        EXPECT_EQ(card.height, 80);
        const PngOptions png{3, PngEncoding::Srgb, 1};
        // Pictures are compared after rounding to the stored pixel format, so a difference too
        // small to reach the file does not count as a new picture.
        EXPECT_TRUE(Quantize(card, png) == Quantize(MakePostcard(n, 7, 0.25f), png)) << PostcardScene(n);
        EXPECT_TRUE(Quantize(card, png) != Quantize(MakePostcard(n, 8, 0.25f), png))
            << PostcardScene(n) << " ignores the seed";
    }
    const std::vector<UiSprite> first = MakeFireworkIcons(7);
    const std::vector<UiSprite> again = MakeFireworkIcons(7);
    const std::vector<UiSprite> other = MakeFireworkIcons(8);
    // Each firework kind yields two sprites. Checking the count first also keeps the shared index
    // below from running past a shorter list.
    ASSERT_EQ(first.size(), 2 * FireworkKinds().size());
    const PngOptions png{4, PngEncoding::Data, 0};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(Quantize(first[i].image, png) == Quantize(again[i].image, png)) << first[i].name;
        EXPECT_TRUE(Quantize(first[i].image, png) != Quantize(other[i].image, png))
            << first[i].name << " ignores the seed";
    }
    // Postcards are numbered from 1, so 0 and one past the last are the nearest numbers out of
    // range; both must give an empty image.
    EXPECT_TRUE(MakePostcard(0, 7, 0.25f).pixels.empty());
    EXPECT_TRUE(MakePostcard(kPostcardCount + 1, 7, 0.25f).pixels.empty());
}

TEST(CommittedUiAtlas, PostcardThumbnailsShareOnePage) {
    const CommittedAtlas committed = LoadCommittedAtlas();
    ASSERT_NE(committed.atlas, nullptr);
    for (const std::string& n : PostcardNumbers()) {
        const engine::SpriteFrame* thumb = committed.atlas->Find("明信片_" + n);
        ASSERT_NE(thumb, nullptr) << n;
        // 250 by 156 is close to the 8:5 shape of the full 512 by 320 picture, so a thumbnail
        // shows hardly any distortion.
        EXPECT_EQ(thumb->rect.z, 250.0f);
        EXPECT_EQ(thumb->rect.w, 156.0f);
        // Comparing each with the first thumbnail's texture is enough to prove that all of them
        // lie on one page.
        EXPECT_EQ(thumb->texture, committed.atlas->Find("明信片_1")->texture);
    }
    const auto page = ReadPng(kAssets / (committed.atlas->Find("明信片_1")->texture + ".png"));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width, 1024);
    EXPECT_EQ(page->height, 1024);
}

}  // namespace
}  // namespace art
