/*
 * Composes whole pictures from a finished UiArtSet: a mock game screen with a popup beside it, and
 * plain sheets of sprites, slicing tests and postcards. Sprites, postcards and the sky arrive in
 * linear light and are sRGB-encoded before they are blended, so a sheet holds encoded values from
 * its backdrop onward and must not be encoded again. Place does the stretching and blending
 * throughout; the sheets call it directly, while the mock-up goes through Board, which finds
 * sprites by name and keeps their encoded copies. Drawing order is the layering: a later call
 * covers an earlier one.
 */
#include "tools/art/ui_preview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <glm/common.hpp>

#include "tools/art/draw.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

// The backdrop, sRGB-encoded: the night sky from its zenith to the horizon's violet.
Image Backdrop(int w, int h) {
    Image image(w, h);
    const glm::vec3 top = Hex(0x0A0A1E);
    const glm::vec3 bottom = Hex(0x3A2A5E);
    for (int y = 0; y < h; ++y) {
        // The divisor is held at 1 or more, so a picture one row high gives t = 0 instead of
        // dividing by zero.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, h - 1));
        const glm::vec3 c = glm::mix(top, bottom, t);
        for (int x = 0; x < w; ++x) {
            image.At(x, y) = glm::vec4(LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b), 1.0f);
        }
    }
    return image;
}

// Only the colour channels take the sRGB curve. Alpha is a coverage share, so it is merely clamped
// to 0..1.
glm::vec4 Encode(glm::vec4 linear) {
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b), Saturate(linear.a)};
}

// One axis of a nine-slice: a target coordinate to a source coordinate.
float SliceMap(float t, float target, float source, float lo, float hi) {
    // When the two insets fill the target there is no middle left to stretch, so the whole axis is
    // squeezed evenly. Taking this branch on equality too keeps the divisor of the last line above
    // zero.
    if (lo + hi >= target) {
        return t * source / target;
    }
    if (t < lo) {
        return t;
    }
    // The far inset is measured back from the end, so its pixels keep their native scale as the
    // near inset's do.
    if (t > target - hi) {
        return source - (target - t);
    }
    // The middle takes up the whole change in size. With source 128, target 900 and insets of 40,
    // t = 450 gives 40 + 410 * 48 / 820 = 64, the middle of the source.
    return lo + (t - lo) * (source - lo - hi) / (target - lo - hi);
}

// Draws the encoded sprite stretched (nine-sliced by its border) into the box, blending in sRGB.
void Place(Image& sheet, const Image& encoded, glm::vec4 border, int x, int y, int w, int h,
           glm::vec4 tint = glm::vec4(1.0f)) {
    const float sw = static_cast<float>(encoded.width);
    const float sh = static_cast<float>(encoded.height);
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            const int px = x + tx;
            const int py = y + ty;
            // Clipping per pixel lets a sprite hang over any side of the sheet.
            if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) {
                continue;
            }
            // Half a pixel is added so that pixel centres are mapped; at native size each target
            // pixel then lands on the centre of its own source pixel.
            const float sx =
                SliceMap(static_cast<float>(tx) + 0.5f, static_cast<float>(w), sw, border.x, border.z);
            // The border is stored as left, bottom, right, top, but rows run downward, so the near
            // inset of this axis is the top (w) and the far one the bottom (y).
            const float sy =
                SliceMap(static_cast<float>(ty) + 0.5f, static_cast<float>(h), sh, border.w, border.y);
            const glm::vec4 s = SampleClamped(encoded, sx, sy) * tint;
            glm::vec4& d = sheet.At(px, py);
            // The sheet is an opaque picture, so alpha is written back as 1 whatever the sprite's
            // own alpha was.
            d = glm::vec4(glm::mix(glm::vec3(d), glm::vec3(s), s.a), 1.0f);
        }
    }
}

// Works on a copy, leaving the set's sprite in linear light. Colour bleeding runs before encoding,
// while the values are still linear.
Image EncodedSprite(const UiSprite& sprite) {
    Image out = sprite.image;
    BleedColour(out, 4);
    for (glm::vec4& p : out.pixels) {
        p = Encode(p);
    }
    return out;
}

// Lifts the already encoded backdrop by a small constant. Only the right and bottom sides are
// clipped, so x and y must not be negative.
void Cell(Image& sheet, int x, int y, int w, int h) {
    for (int ty = y; ty < y + h && ty < sheet.height; ++ty) {
        for (int tx = x; tx < x + w && tx < sheet.width; ++tx) {
            glm::vec4& d = sheet.At(tx, ty);
            d = glm::vec4(glm::vec3(d) + glm::vec3(0.035f), 1.0f);
        }
    }
}

// Finds sprites by name for the mock-ups and draws them like the game's images: at native size, or
// nine-sliced to a size, tinted by a colour (in encoded values, as the game's vertex colour is).
class Board {
public:
    // Keeps pointers into set.sprites, so the set must outlive the board and its sprite list must
    // not change meanwhile. If two sprites share a name, the later one is found.
    Board(const UiArtSet& set, Image backdrop) : mSheet(std::move(backdrop)) {
        for (const UiSprite& s : set.sprites) {
            mSprites[s.name] = &s;
        }
    }
    void Draw(const std::string& name, int x, int y, int w = 0, int h = 0, glm::vec4 tint = glm::vec4(1.0f)) {
        const auto it = mSprites.find(name);
        // An unknown name draws nothing, so a misspelt or absent sprite shows up as a gap in the
        // mock-up.
        if (it == mSprites.end()) {
            return;
        }
        const UiSprite& s = *it->second;
        // Each sprite is bled and encoded once, at its first use, and then reused for every later
        // draw on this board.
        auto cached = mEncoded.find(name);
        if (cached == mEncoded.end()) {
            cached = mEncoded.emplace(name, EncodedSprite(s)).first;
        }
        // Width and height fall back to native separately, so one axis can be stretched alone by
        // leaving the other at 0.
        Place(mSheet, cached->second, s.border, x, y, w > 0 ? w : s.image.width, h > 0 ? h : s.image.height,
              tint);
    }
    // Centred on (cx, cy) at native size.
    void Centre(const std::string& name, int cx, int cy, float scale = 1.0f) {
        const auto it = mSprites.find(name);
        if (it == mSprites.end()) {
            return;
        }
        // Sizes are cut to whole pixels before halving. The 112-pixel level badge centred on (84,
        // 88) starts at (28, 32).
        const int w = static_cast<int>(static_cast<float>(it->second->image.width) * scale);
        const int h = static_cast<int>(static_cast<float>(it->second->image.height) * scale);
        Draw(name, cx - w / 2, cy - h / 2, w, h);
    }
    // A horizontal cut of a sliced bar: only the left share of it shows (the progress mask).
    void Bar(const std::string& name, int x, int y, int w, int h, float share) {
        Image part(mSheet.width, mSheet.height);
        // After the swap and the copy, part holds the sheet as it was before the bar, and mSheet
        // is a duplicate to draw on.
        std::swap(part, mSheet);
        mSheet = part;
        Draw(name, x, y, w, h);
        // The bar is drawn at full width and the old pixels are put back from the cut on, so its
        // slicing and tint do not shift with the share. With x = 158, w = 404 and share 0.64 the
        // cut is 158 + 258 = 416.
        const int cut = x + static_cast<int>(static_cast<float>(w) * share);
        for (int py = y; py < y + h && py < mSheet.height; ++py) {
            for (int px = cut; px < x + w && px < mSheet.width; ++px) {
                mSheet.At(px, py) = part.At(px, py);
            }
        }
    }
    Image& sheet() { return mSheet; }

private:
    Image mSheet;
    std::map<std::string, const UiSprite*> mSprites;
    std::map<std::string, Image> mEncoded;
};

// The backdrop scaled to the board by nearest samples, sRGB-encoded.
Image Backdrop(const Image& sky, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec4 p = sky.At(std::min(sky.width - 1, x * sky.width / w),
                                       std::min(sky.height - 1, y * sky.height / h));
            out.At(x, y) = glm::vec4(LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b), 1.0f);
        }
    }
    return out;
}

}  // namespace

Image ComposeUiMockup(const UiArtSet& set, const Image& sky) {
    const int w = 1080;
    const int h = 1920;
    // An empty sky picture has width 0 and selects the plain gradient.
    Board game(set, sky.width > 0 ? Backdrop(sky, w, h) : Backdrop(w, h));
    // Top bar: level badge, experience bar, money, role level-up button.
    game.Draw("panel_top", 0, 0, w, 190);
    game.Centre("level_badge", 84, 88);
    game.Draw("bar_frame", 150, 110, 420, 46);
    // The fill sits 8 pixels inside the frame on each side: 150 + 8 = 158 and 420 - 16 = 404.
    game.Bar("bar_fill_level", 158, 118, 404, 30, 0.64f);
    game.Draw("panel_score", 150, 26, 420, 72);
    game.Centre("icon_coin", 190, 62);
    game.Draw("等级btn黄", 860, 46, 190, 96);
    game.Draw("btn-round", 930, 230);
    // The raised round button's face is centred at (60, 57) in its sprite, so an icon on the
    // button at (930, 230) goes to (990, 287).
    game.Centre("icon_mail", 990, 287);
    game.Centre("mark_new", 1030, 244);
    game.Draw("btn-round", 930, 370);
    game.Centre("icon_setting", 990, 427);
    // A rating word and the combo badge over the sky; the hold-to-shoot bar and its arrow.
    game.Centre("perfect", 560, 760);
    game.Centre("combo_bg", 200, 620, 0.8f);
    game.Draw("bar_frame", 340, 1380, 400, 46);
    game.Bar("bar_fill_shoot", 348, 1388, 384, 30, 0.8f);
    game.Centre("shoot_arrow", 540, 1300);
    game.Centre("guide_hand", 760, 1220);
    // Bottom bar: four firework cards (one focused, one locked, one teaser) and the two boosters.
    game.Draw("panel_bar", 0, 1520, w, 400);
    const char* kinds[] = {"Peony", "Willow", "Halo", "Palm"};
    for (int i = 0; i < 4; ++i) {
        // Cards are 196 wide at a step of 212, which leaves 16 between them; the fourth ends at
        // 856, and the boosters start at 872.
        const int x = 24 + i * 212;
        const bool locked = i == 3;
        game.Draw(locked ? "item_card_locked" : "item_card", x, 1580, 196, 300);
        const std::string icon = std::string("emitter_") + kinds[i] + (locked ? "_locked" : "");
        game.Centre("ring_frame", x + 98, 1690, 0.9f);
        if (!locked) {
            game.Centre("ring_fill", x + 98, 1690, 0.9f);
        }
        game.Centre(icon, x + 98, 1690, 0.9f);
        game.Draw(locked ? "btn-grey" : (i == 2 ? "btn-grey" : "btn-nomal"), x + 14, 1786, 168, 80);
        game.Centre(locked ? "icon_lock" : "icon_coin", x + 50, 1826, locked ? 0.6f : 0.6f);
        if (i == 1) {
            // The focus frame is 10 pixels larger on every side. Its body margin is 12 and the
            // card's is 2, so both outlines meet at x + 2.
            game.Draw("item_focus", x - 10, 1570, 216, 320);
        }
    }
    game.Draw("btn-g", 872, 1590, 180, 130);
    game.Centre("icon_speed2", 962, 1655);
    game.Draw("btn-grey", 872, 1740, 180, 130);
    game.Centre("icon_speed3", 962, 1805);

    // The second board: a letter popup over the dimmed game.
    Board popup(set, game.sheet());
    for (glm::vec4& p : popup.sheet().pixels) {
        p = glm::vec4(glm::vec3(p) * 0.35f, 1.0f);
    }
    popup.Draw("panel_popup", 90, 420, 900, 1080);
    popup.Draw("panel_title", 290, 380, 500, 96);
    popup.Draw("letter_paper", 150, 520, 780, 560);
    popup.Centre("envelope_open", 540, 700);
    popup.Draw("divider", 200, 880, 680, 8);
    for (int i = 0; i < 5; ++i) {
        // Five stars at a step of 120, from 300 to 780, lie evenly around the board's centre at
        // 540; the first three are full.
        popup.Centre(i < 3 ? "星星1" : "星星2", 300 + i * 120, 980);
    }
    popup.Draw("btn-white", 170, 1200, 340, 120,
               glm::vec4(110.0f / 255.0f, 81.0f / 255.0f, 252.0f / 255.0f, 1.0f));
    popup.Centre("icon_video", 260, 1258);
    popup.Draw("btn-nomal", 570, 1200, 340, 120);
    popup.Draw("switch_on", 200, 1360);
    popup.Draw("switch_off", 360, 1360);
    popup.Draw("panel_tip", 560, 1360, 360, 68);
    popup.Draw("bubble", 700, 300, 240, 80);

    // Both side by side.
    Image out(2 * w + 20, h);
    Blit(out, game.sheet(), 0, 0);
    Blit(out, popup.sheet(), w + 20, 0);
    return out;
}

Image ComposeUiSpriteSheet(const UiArtSet& set) {
    const int width = 2048;
    const int gap = 12;
    // Shelf layout in the order the generators made them.
    struct Spot {
        const UiSprite* sprite;
        int x;
        int y;
    };
    // Positions are collected first because the sheet's height is known only once the last shelf
    // is laid out.
    std::vector<Spot> spots;
    int x = gap;
    int y = gap;
    int shelf = 0;
    for (const UiSprite& s : set.sprites) {
        // A sprite that would pass the right gap opens a new shelf below the tallest sprite of the
        // current one.
        if (x + s.image.width + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        spots.push_back({&s, x, y});
        x += s.image.width + gap;
        shelf = std::max(shelf, s.image.height);
    }
    Image sheet = Backdrop(width, y + shelf + gap);
    for (const Spot& spot : spots) {
        const Image& img = spot.sprite->image;
        Cell(sheet, spot.x, spot.y, img.width, img.height);
        Place(sheet, EncodedSprite(*spot.sprite), glm::vec4(0.0f), spot.x, spot.y, img.width, img.height);
    }
    return sheet;
}

Image ComposeUiSliceSheet(const UiArtSet& set) {
    std::vector<const UiSprite*> sliced;
    for (const UiSprite& s : set.sprites) {
        // One inset other than zero is enough, so the divider, sliced only left and right, is
        // included.
        if (s.border != glm::vec4(0.0f)) {
            sliced.push_back(&s);
        }
    }
    const int gap = 16;
    const int rowWidth = 1600;
    int height = gap;
    for (const UiSprite* s : sliced) {
        // Must match the row step of the drawing loop below, or the last rows run off the sheet.
        // Thin sprites still get 60 pixels: the 8-pixel divider needs only 16.
        height += std::max(s->image.height * 2, 60) + gap;
    }
    Image sheet = Backdrop(rowWidth, height);
    int y = gap;
    for (const UiSprite* s : sliced) {
        const Image encoded = EncodedSprite(*s);
        const int w = s->image.width;
        const int h = s->image.height;
        int x = gap;
        // Native, four times as wide, twice as tall, then three by two. With five gaps that takes
        // 9 * w + 80 pixels, so 1600 holds a w of up to 168; Place clips what lies beyond.
        for (const auto& [cw, ch] :
             {std::pair{w, h}, std::pair{w * 4, h}, std::pair{w, h * 2}, std::pair{w * 3, h * 2}}) {
            Cell(sheet, x, y, cw, ch);
            Place(sheet, encoded, s->border, x, y, cw, ch);
            x += cw + gap;
        }
        y += std::max(h * 2, 60) + gap;
    }
    return sheet;
}

Image ComposePostcardSheet(const UiArtSet& set) {
    const int columns = 4;
    const int gap = 16;
    int cardW = 0;
    int cardH = 0;
    // Cells take the largest width and height found, so pictures of different sizes cannot
    // overlap.
    for (const ArtPicture& p : set.postcards) {
        cardW = std::max(cardW, p.image.width);
        cardH = std::max(cardH, p.image.height);
    }
    const int count = static_cast<int>(set.postcards.size());
    // Rounds up, so a partly filled last row counts: 10 cards give (10 + 3) / 4 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * (cardW + gap) + gap;
    Image sheet = Backdrop(width, std::max(1, rows * (cardH + gap) + gap));
    for (int i = 0; i < count; ++i) {
        const Image& img = set.postcards[static_cast<size_t>(i)].image;
        Image encoded = img;
        for (glm::vec4& p : encoded.pixels) {
            p = Encode(p);
        }
        Place(sheet, encoded, glm::vec4(0.0f), gap + (i % columns) * (cardW + gap),
              gap + (i / columns) * (cardH + gap), img.width, img.height);
    }
    return sheet;
}

}  // namespace art
