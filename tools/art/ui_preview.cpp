#include "tools/art/ui_preview.h"

#include <algorithm>
#include <cmath>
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
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, h - 1));
        const glm::vec3 c = glm::mix(top, bottom, t);
        for (int x = 0; x < w; ++x) {
            image.At(x, y) = glm::vec4(LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b), 1.0f);
        }
    }
    return image;
}

glm::vec4 Encode(glm::vec4 linear) {
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b), Saturate(linear.a)};
}

glm::vec4 SampleBilinear(const Image& image, float x, float y) {
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(image.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(image.height - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, image.width - 1);
    const int y1 = std::min(y0 + 1, image.height - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const glm::vec4 a = glm::mix(image.At(x0, y0), image.At(x1, y0), tx);
    const glm::vec4 b = glm::mix(image.At(x0, y1), image.At(x1, y1), tx);
    return glm::mix(a, b, ty);
}

// One axis of a nine-slice: a target coordinate to a source coordinate.
float SliceMap(float t, float target, float source, float lo, float hi) {
    if (lo + hi >= target) {
        return t * source / target;
    }
    if (t < lo) {
        return t;
    }
    if (t > target - hi) {
        return source - (target - t);
    }
    return lo + (t - lo) * (source - lo - hi) / (target - lo - hi);
}

// Draws the encoded sprite stretched (nine-sliced by its border) into the box, blending in sRGB.
void Place(Image& sheet, const Image& encoded, glm::vec4 border, int x, int y, int w, int h) {
    const float sw = static_cast<float>(encoded.width);
    const float sh = static_cast<float>(encoded.height);
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            const int px = x + tx;
            const int py = y + ty;
            if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) {
                continue;
            }
            const float sx =
                SliceMap(static_cast<float>(tx) + 0.5f, static_cast<float>(w), sw, border.x, border.z);
            const float sy =
                SliceMap(static_cast<float>(ty) + 0.5f, static_cast<float>(h), sh, border.w, border.y);
            const glm::vec4 s = SampleBilinear(encoded, sx, sy);
            glm::vec4& d = sheet.At(px, py);
            d = glm::vec4(glm::mix(glm::vec3(d), glm::vec3(s), s.a), 1.0f);
        }
    }
}

Image EncodedSprite(const UiSprite& sprite) {
    Image out = sprite.image;
    BleedColour(out, 4);
    for (glm::vec4& p : out.pixels) {
        p = Encode(p);
    }
    return out;
}

void Cell(Image& sheet, int x, int y, int w, int h) {
    for (int ty = y; ty < y + h && ty < sheet.height; ++ty) {
        for (int tx = x; tx < x + w && tx < sheet.width; ++tx) {
            glm::vec4& d = sheet.At(tx, ty);
            d = glm::vec4(glm::vec3(d) + glm::vec3(0.035f), 1.0f);
        }
    }
}

}  // namespace

Image ComposeUiSpriteSheet(const UiArtSet& set) {
    const int width = 2048;
    const int gap = 12;
    // Shelf layout in the order the generators made them.
    struct Spot {
        const UiSprite* sprite;
        int x;
        int y;
    };
    std::vector<Spot> spots;
    int x = gap;
    int y = gap;
    int shelf = 0;
    for (const UiSprite& s : set.sprites) {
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
        if (s.border != glm::vec4(0.0f)) {
            sliced.push_back(&s);
        }
    }
    const int gap = 16;
    const int rowWidth = 1600;
    int height = gap;
    for (const UiSprite* s : sliced) {
        height += std::max(s->image.height * 2, 60) + gap;
    }
    Image sheet = Backdrop(rowWidth, height);
    int y = gap;
    for (const UiSprite* s : sliced) {
        const Image encoded = EncodedSprite(*s);
        const int w = s->image.width;
        const int h = s->image.height;
        int x = gap;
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
    for (const ArtPicture& p : set.postcards) {
        cardW = std::max(cardW, p.image.width);
        cardH = std::max(cardH, p.image.height);
    }
    const int count = static_cast<int>(set.postcards.size());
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
