/*
 * Checks the packer by the rules a layout must keep rather than by fixed positions. Most tests
 * build a list of sized, grouped items, run PackSprites and hand items, options and result to one
 * shared checker, which goes through pages, sprites and pairs of sprites. The others pin down what
 * that checker leaves open: page size, independence from input order, the order of pages, and
 * refusal of bad input with an error and no partial result.
 */
#include "tools/art/atlas_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/art/rng.h"

namespace art {
namespace {

PackOptions Opts(int extrude, int spacing, int maxSize) {
    PackOptions options;
    options.extrude = extrude;
    options.spacing = spacing;
    options.maxSize = maxSize;
    return options;
}

// A power of two has a single set bit, which v & (v - 1) clears: 256 & 255 is 0, but 252 & 251 is
// 248. The test for v > 0 is needed because 0 would pass the bit test.
bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Every sprite placed once, inside its page with its extrusion, no two cells (sprite plus extrusion)
// sharing a pixel, pages of powers of two, and no page holding two groups.
void ExpectSoundPacking(const std::vector<PackItem>& items, const PackOptions& options,
                        const PackResult& result) {
    // A failed ASSERT leaves only this helper, not the test that called it; it keeps the checks
    // below from indexing into a result that is not there.
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.sprites.size(), items.size());
    // Sprites are matched to items by name, since the packer may return them in another order. The
    // pointers refer into `items`, which outlives the map.
    std::map<std::string, const PackItem*> byName;
    for (const PackItem& item : items) {
        byName[item.name] = &item;
    }
    for (const PackedPage& page : result.pages) {
        EXPECT_TRUE(PowerOfTwo(page.width) && PowerOfTwo(page.height)) << page.width << " x " << page.height;
        EXPECT_LE(std::max(page.width, page.height), options.maxSize);
    }
    const int e = options.extrude;
    for (size_t i = 0; i < result.sprites.size(); ++i) {
        const PackedSprite& a = result.sprites[i];
        ASSERT_TRUE(byName.count(a.name)) << a.name;
        const PackItem& item = *byName[a.name];
        EXPECT_EQ(a.width, item.width);
        EXPECT_EQ(a.height, item.height);
        ASSERT_GE(a.page, 0);
        ASSERT_LT(a.page, static_cast<int>(result.pages.size()));
        const PackedPage& page = result.pages[static_cast<size_t>(a.page)];
        EXPECT_EQ(page.group, item.group) << a.name;
        // x and y locate the sprite itself, and the extrusion reaches `e` pixels further on every
        // side, so the cell runs from x - e to x + width + e and all of it has to lie on the page.
        EXPECT_GE(a.x - e, 0) << a.name;
        EXPECT_GE(a.y - e, 0) << a.name;
        EXPECT_LE(a.x + a.width + e, page.width) << a.name;
        EXPECT_LE(a.y + a.height + e, page.height) << a.name;
        // Starting at i + 1 visits each pair once and never compares a sprite with itself.
        for (size_t j = i + 1; j < result.sprites.size(); ++j) {
            const PackedSprite& b = result.sprites[j];
            if (a.page != b.page) {
                continue;
            }
            // Cells keep `spacing` clear pixels between them.
            const int s = options.spacing;
            // Two cells are apart when there is a clear gap along at least one axis, on either
            // side. With extrusion 2 and spacing 2, a sprite at x = 2 that is 60 wide needs 2 + 60
            // + 2 + 2 = 66 <= b.x - 2, so its right neighbour starts at 68 or later.
            const bool apart = a.x + a.width + e + s <= b.x - e || b.x + b.width + e + s <= a.x - e ||
                               a.y + a.height + e + s <= b.y - e || b.y + b.height + e + s <= a.y - e;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
        }
    }
}

// Builds repeatable items: the same seed gives the same sizes, names are unique, and groups are
// dealt out in turn, so 90 items over three groups give 30 each. `groups` must not be empty, as
// its size is the divisor.
std::vector<PackItem> MixedItems(uint64_t seed, int count, const std::vector<std::string>& groups) {
    Rng rng(seed);
    std::vector<PackItem> items;
    for (int i = 0; i < count; ++i) {
        items.push_back({"s" + std::to_string(i), groups[static_cast<size_t>(i) % groups.size()],
                         rng.RangeInt(1, 180), rng.RangeInt(1, 120)});
    }
    return items;
}

TEST(AtlasPacker, PacksMixedSizesSoundly) {
    struct Case {
        const char* what;
        std::vector<PackItem> items;
        PackOptions options;
    };
    // The last case fills a page edge to edge: 252 plus an extrusion of 2 on both sides is exactly
    // 256. It fits only if spacing is kept between cells and not demanded at the page border.
    const std::vector<Case> cases{
        {"one sprite", {{"only", "ui", 10, 10}}, {}},
        {"a page's worth", MixedItems(3, 60, {"ui"}), {}},
        {"three groups", MixedItems(4, 90, {"ui", "fireworks", "postcards"}), {}},
        {"no padding", MixedItems(5, 50, {"ui"}), Opts(0, 0, 1024)},
        {"wide padding", MixedItems(6, 40, {"ui"}), Opts(4, 3, 1024)},
        {"a sprite exactly a page wide", {{"wide", "ui", 252, 20}, {"small", "ui", 8, 8}}, Opts(2, 2, 256)},
    };
    for (const Case& c : cases) {
        // The checks run inside the shared helper, so this adds the case's name to failures
        // reported from there.
        SCOPED_TRACE(c.what);
        ExpectSoundPacking(c.items, c.options, PackSprites(c.items, c.options));
    }
}

TEST(AtlasPacker, SpillsOntoMorePagesWhenOneIsFull) {
    std::vector<PackItem> items;
    for (int i = 0; i < 40; ++i) {
        items.push_back({"big" + std::to_string(i), "ui", 100, 90});
    }
    // Each cell takes 104 x 94 pixels. Two side by side with spacing need 210, a third would need
    // 316, and downwards it is 190 against 286, so a 256 page holds two by two.
    const PackOptions options = Opts(2, 2, 256);
    const PackResult result = PackSprites(items, options);
    ExpectSoundPacking(items, options, result);
    // Four 100 x 90 sprites fit a 256 page at most, so forty need ten pages.
    EXPECT_GE(result.pages.size(), 10u);
}

TEST(AtlasPacker, UsesTheSmallestPageThatHoldsTheGroup) {
    const std::vector<PackItem> items{{"a", "ui", 60, 60}, {"b", "ui", 60, 60}};
    // The limit of 2048 would allow far larger pages, so the size checked below is the packer's
    // own choice and not forced by the options.
    const PackResult result = PackSprites(items, Opts(2, 2, 2048));
    ASSERT_EQ(result.pages.size(), 1u);
    // Two 66-pixel cells (64 plus the extrusion and spacing) fit neither 128 x 64 nor 128 x 128; the next
    // size, 256 x 128, takes them.
    EXPECT_EQ(result.pages[0].width, 256);
    EXPECT_EQ(result.pages[0].height, 128);
}

TEST(AtlasPacker, ResultDoesNotDependOnInputOrder) {
    std::vector<PackItem> items = MixedItems(9, 70, {"ui", "fireworks"});
    const PackResult first = PackSprites(items, {});
    // Reversing and then swapping two entries gives an order that is neither the first one nor its
    // plain mirror image.
    std::reverse(items.begin(), items.end());
    std::swap(items[3], items[40]);
    const PackResult second = PackSprites(items, {});
    ASSERT_EQ(first.sprites.size(), second.sprites.size());
    // Compared index by index, so the order of the returned sprites has to be the same too, not
    // just their positions.
    for (size_t i = 0; i < first.sprites.size(); ++i) {
        EXPECT_EQ(first.sprites[i].name, second.sprites[i].name);
        EXPECT_EQ(first.sprites[i].page, second.sprites[i].page);
        EXPECT_EQ(first.sprites[i].x, second.sprites[i].x);
        EXPECT_EQ(first.sprites[i].y, second.sprites[i].y);
    }
    ASSERT_EQ(first.pages.size(), second.pages.size());
}

TEST(AtlasPacker, PagesFollowTheGroupOrderThenTheGroupNames) {
    const std::vector<PackItem> items{
        {"a", "zeta", 8, 8}, {"b", "alpha", 8, 8}, {"c", "mid", 8, 8}, {"d", "beta", 8, 8}};
    PackOptions options;
    // Listed groups come first in this order, and the rest follow by name. "absent" has no sprites
    // and gets no page. The items arrive as zeta, alpha, mid, beta, so neither input order nor
    // plain sorting would give the expected list.
    options.groupOrder = {"mid", "zeta", "absent"};
    const PackResult result = PackSprites(items, options);
    std::vector<std::string> groups;
    for (const PackedPage& page : result.pages) {
        groups.push_back(page.group);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"mid", "zeta", "alpha", "beta"}));
}

TEST(AtlasPacker, RefusesWhatCannotBePacked) {
    struct Case {
        const char* what;
        std::vector<PackItem> items;
        const char* mention;
    };
    // The page limit is 256 with an extrusion of 2, so the 255-wide sprite would need 259. The
    // twins are in different groups, which shows that names must be unique across the whole input.
    const std::vector<Case> cases{
        {"larger than a page", {{"fine", "ui", 10, 10}, {"huge", "ui", 255, 10}}, "huge"},
        {"no width", {{"flat", "ui", 0, 10}}, "flat"},
        {"negative height", {{"upside", "ui", 10, -3}}, "upside"},
        {"a name used twice", {{"twin", "ui", 10, 10}, {"twin", "fireworks", 12, 12}}, "twin"},
    };
    for (const Case& c : cases) {
        const PackResult result = PackSprites(c.items, Opts(2, 2, 256));
        // The error has to name the offending sprite. One bad item refuses the whole input: "fine"
        // would fit, yet no sprite or page is returned.
        EXPECT_NE(result.error.find(c.mention), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(result.sprites.empty()) << c.what;
        EXPECT_TRUE(result.pages.empty()) << c.what;
    }
}

}  // namespace
}  // namespace art
