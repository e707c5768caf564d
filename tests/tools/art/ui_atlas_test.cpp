/*
 * Builds small atlases in memory and checks the packed pages against the atlas text that describes
 * them. Synthetic sprites go through BuildAtlas, then the resulting JSON is read back, by the
 * engine's own loader or directly, and its rects are used to find the pixels on the pages. The
 * remaining cases cover which fields are written, the colour stored under transparent pixels, and
 * the error for a sprite larger than a page. Rects count y from the bottom while image rows count
 * from the top, so each lookup converts between the two.
 */
#include "tools/art/ui_atlas.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/sprite_atlas.h"
#include "tools/art/draw.h"
#include "tools/art/sdf.h"

namespace art {
namespace {

// A sprite whose every pixel differs, so a misplaced or flipped copy shows.
UiSprite Gradient(const std::string& name, const std::string& group, int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.At(x, y) = glm::vec4(static_cast<float>(x) / static_cast<float>(w),
                                       static_cast<float>(y) / static_cast<float>(h), 0.5f, 1.0f);
        }
    }
    // No border and a centred pivot are the values the atlas text leaves out, which the test for
    // omitted fields relies on.
    return {name, group, std::move(image), glm::vec4(0.0f), glm::vec2(0.5f)};
}

// Sprites hold linear colour and pages hold sRGB, so the expected pixel is encoded before
// comparing. Alpha is coverage, not colour, and stays as it is.
glm::vec4 EncodedAt(const Image& image, int x, int y) {
    const glm::vec4 p = image.At(x, y);
    return {LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b), p.a};
}

void ExpectNear(glm::vec4 a, glm::vec4 b, const std::string& where) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(a[c], b[c], 1e-5f) << where << " channel " << c;
    }
}

TEST(UiAtlas, EverySpriteLiesOnItsPageWhereTheAtlasFileSays) {
    std::vector<UiSprite> sprites{Gradient("wide", kGroupUi, 30, 12), Gradient("tall", kGroupUi, 9, 25),
                                  Gradient("picture", kGroupFireworks, 20, 20)};
    sprites[0].border = glm::vec4(4.0f, 3.0f, 5.0f, 2.0f);
    sprites[1].pivot = glm::vec2(0.5f, 0.0f);
    PackOptions options;
    options.maxSize = 256;
    // The group order decides the page numbers: the interface sprites go to page 0 and the
    // fireworks to page 1, which the page lookup below depends on.
    options.groupOrder = {kGroupUi, kGroupFireworks};
    const AtlasBuild build = BuildAtlas(sprites, "UI/Atlas", "test", options);
    ASSERT_TRUE(build.error.empty()) << build.error;
    EXPECT_EQ(build.atlasPath, "UI/Atlas/test.atlas.json");
    ASSERT_EQ(build.pages.size(), 2u);  // one page per group
    EXPECT_EQ(build.pages[0].relativePath, "UI/Atlas/test_0.png");
    EXPECT_EQ(build.pages[1].relativePath, "UI/Atlas/test_1.png");

    // Declared before the sink, which writes into it by reference, so the list outlives the sink.
    std::vector<std::string> logged;
    engine::ScopedLogSink sink(
        [&](engine::LogSeverity, std::string_view line) { logged.emplace_back(line); });
    const auto atlas = engine::SpriteAtlas::FromJson(nlohmann::json::parse(build.atlasJson), "UI/Atlas/test");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(logged.empty()) << logged.front();
    ASSERT_EQ(atlas->size(), sprites.size());

    for (const UiSprite& sprite : sprites) {
        SCOPED_TRACE(sprite.name);
        const engine::SpriteFrame* frame = atlas->Find(sprite.name);
        ASSERT_NE(frame, nullptr);
        const int page = sprite.group == kGroupUi ? 0 : 1;
        // The atlas text names a texture relative to itself; the loader has put the folder in
        // front by the time the frame is read.
        EXPECT_EQ(frame->texture, "UI/Atlas/test_" + std::to_string(page));
        EXPECT_EQ(frame->border, sprite.border);
        EXPECT_EQ(frame->pivot, sprite.pivot);
        const Image& pageImage = build.pages[static_cast<size_t>(page)].image;
        const int w = sprite.image.width;
        const int h = sprite.image.height;
        ASSERT_EQ(static_cast<int>(frame->rect.z), w);
        ASSERT_EQ(static_cast<int>(frame->rect.w), h);
        // The rect counts from the page's lower-left corner; the picture's rows run from the top.
        const int left = static_cast<int>(frame->rect.x);
        // With a page 64 high, a rect y of 10 and a sprite 12 high, the sprite's top row is 64 -
        // 10 - 12 = 42.
        const int top = pageImage.height - static_cast<int>(frame->rect.y) - h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ExpectNear(pageImage.At(left + x, top + y), EncodedAt(sprite.image, x, y), "pixel");
            }
        }
        // The extrusion repeats the edge pixels, corners included.
        for (int k = 1; k <= options.extrude; ++k) {
            // Each step k moves one pixel further out, and the expected value stays that of the
            // sprite's outermost pixel. Filtering that reads slightly past the rect then meets the
            // sprite's own colour and not a neighbour's.
            for (int y = 0; y < h; ++y) {
                ExpectNear(pageImage.At(left - k, top + y), EncodedAt(sprite.image, 0, y), "left edge");
                ExpectNear(pageImage.At(left + w - 1 + k, top + y), EncodedAt(sprite.image, w - 1, y),
                           "right edge");
            }
            for (int x = 0; x < w; ++x) {
                ExpectNear(pageImage.At(left + x, top - k), EncodedAt(sprite.image, x, 0), "top edge");
                ExpectNear(pageImage.At(left + x, top + h - 1 + k), EncodedAt(sprite.image, x, h - 1),
                           "bottom edge");
            }
            ExpectNear(pageImage.At(left - k, top - k), EncodedAt(sprite.image, 0, 0), "corner");
        }
    }
}

TEST(UiAtlas, WritesOnlyTheFieldsASpriteNeeds) {
    std::vector<UiSprite> sprites{Gradient("plain", kGroupUi, 8, 8), Gradient("sliced", kGroupUi, 16, 16)};
    sprites[1].border = glm::vec4(5.0f);
    const AtlasBuild build = BuildAtlas(sprites, "UI/Atlas", "test");
    const nlohmann::json doc = nlohmann::json::parse(build.atlasJson);
    EXPECT_EQ(doc["format"], "atlas/1");
    EXPECT_EQ(doc["texture"], "test_0");
    const nlohmann::json& plain = doc["sprites"]["plain"];
    EXPECT_TRUE(plain.contains("rect"));
    EXPECT_FALSE(plain.contains("border"));
    EXPECT_FALSE(plain.contains("pivot"));
    // The sprite lies on the page named at the top of the document, so it needs no texture of its
    // own.
    EXPECT_FALSE(plain.contains("texture"));
    EXPECT_EQ(doc["sprites"]["sliced"]["border"], nlohmann::json::parse("[5, 5, 5, 5]"));
}

TEST(UiAtlas, TransparentPixelsCarryTheColourOfTheShapeBesideThem) {
    Image disc(24, 24);
    DrawShape(
        disc,
        [](glm::vec2 p) {
            return SdCircle(p, {12.0f, 12.0f}, 6.0f);
        },
        Hex(0xFF2020, 1.0f));
    const AtlasBuild build =
        BuildAtlas({{"disc", kGroupUi, disc, glm::vec4(0.0f), glm::vec2(0.5f)}}, "UI/Atlas", "test");
    ASSERT_TRUE(build.error.empty());
    const Image& page = build.pages[0].image;
    const auto frame = nlohmann::json::parse(build.atlasJson)["sprites"]["disc"]["rect"];
    const int left = frame[0].get<int>();
    const int top = page.height - frame[1].get<int>() - 24;
    // Just outside the disc: invisible, but red rather than black, so filtering keeps the edge red.
    const glm::vec4 beside = page.At(left + 12 + 8, top + 12);
    // The sampled pixel's centre is about 8.5 pixels from the disc's centre, some 2.5 beyond its
    // radius of 6, so it is past the soft edge.
    EXPECT_EQ(beside.a, 0.0f);
    EXPECT_GT(beside.r, 0.9f);
    EXPECT_LT(beside.g, 0.5f);
}

PackOptions SmallPages() {
    PackOptions options;
    options.maxSize = 256;
    return options;
}

TEST(UiAtlas, ReportsSpritesThatCannotBePacked) {
    const AtlasBuild build =
        BuildAtlas({Gradient("giant", kGroupUi, 300, 10)}, "UI/Atlas", "test", SmallPages());
    // The message must name the sprite, so that whoever runs the generator knows which picture to
    // shrink. A failed build hands back neither pages nor text, leaving no partial atlas to write.
    EXPECT_NE(build.error.find("giant"), std::string::npos) << build.error;
    EXPECT_TRUE(build.pages.empty());
    EXPECT_TRUE(build.atlasJson.empty());
}

}  // namespace
}  // namespace art
