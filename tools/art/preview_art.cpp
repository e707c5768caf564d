#include "tools/art/preview_art.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace art {
namespace {

constexpr glm::vec3 kSheetBackground{0.09f, 0.10f, 0.17f};  // encoded night blue

// The picture's RGB encoded the way an 8-bit texture holds it.
glm::vec4 Encoded(const ArtPicture& picture, glm::vec4 p) {
    if (picture.png.encoding == PngEncoding::Srgb) {
        return {LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b),
                picture.png.channels == 4 ? p.a : 1.0f};
    }
    return {p.r, p.g, p.b, picture.png.channels == 4 ? p.a : 1.0f};
}

// Area-averaged shrink by a whole factor, alpha-weighted so transparent colour does not bleed in.
Image Shrink(const ArtPicture& picture, int factor) {
    const Image& src = picture.image;
    Image out(std::max(1, src.width / factor), std::max(1, src.height / factor));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            glm::vec3 colour{0.0f};
            float alpha = 0.0f;
            float count = 0.0f;
            for (int sy = y * factor; sy < std::min(src.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(src.width, (x + 1) * factor); ++sx) {
                    const glm::vec4 p = Encoded(picture, src.At(sx, sy));
                    colour += glm::vec3(p) * p.a;
                    alpha += p.a;
                    count += 1.0f;
                }
            }
            out.At(x, y) = glm::vec4(alpha > 0.0f ? colour / alpha : glm::vec3(0.0f), alpha / count);
        }
    }
    return out;
}

void Blit(Image& target, const Image& src, int left, int top, bool alphaAsGrey) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) {
                continue;
            }
            const glm::vec4 p = src.At(x, y);
            glm::vec4& t = target.At(tx, ty);
            if (alphaAsGrey) {
                t = glm::vec4(p.a, p.a, p.a, 1.0f);
            } else {
                t = glm::vec4(glm::mix(glm::vec3(t), glm::vec3(p), p.a), 1.0f);
            }
        }
    }
}

}  // namespace

Image ComposeContactSheet(const std::vector<ArtPicture>& pictures) {
    const int sheetWidth = 2200;
    const int gap = 12;
    struct Placed {
        Image small;
        bool withAlpha;
        int left, top;
    };
    std::vector<Placed> placed;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    for (const ArtPicture& picture : pictures) {
        const int factor = picture.image.width > 600 ? 2 : 1;
        Image small = Shrink(picture, factor);
        const bool withAlpha = picture.png.channels == 4;
        const int needed = small.width * (withAlpha ? 2 : 1) + gap * (withAlpha ? 2 : 1);
        if (x + needed > sheetWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({std::move(small), withAlpha, x, y});
        x += needed;
        rowHeight = std::max(rowHeight, placed.back().small.height);
    }
    Image sheet(sheetWidth, y + rowHeight + gap);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), glm::vec4(kSheetBackground, 1.0f));
    for (const Placed& p : placed) {
        Blit(sheet, p.small, p.left, p.top, false);
        if (p.withAlpha) {
            Blit(sheet, p.small, p.left + p.small.width + gap, p.top, true);
        }
    }
    return sheet;
}

Image ComposeScene(const std::vector<ArtPicture>& pictures) {
    return ComposeContactSheet(pictures);
}

}  // namespace art
