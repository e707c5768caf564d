/*
 * Composes two inspection images from the generated pictures on the CPU, converting each source
 * pixel to its 8-bit encoding first so that averaging and blending happen on encoded values. The
 * contact sheet shrinks and places pictures in rows, then blits them once the total height is
 * known. The scene is painted back to front: sky, clouds, additive glows and sparks, then water
 * that mirrors what has been drawn so far. Missing layers are skipped, but without the sky, which
 * sets the output size, the scene falls back to the contact sheet.
 */
#include "tools/art/preview_art.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace art {
namespace {

constexpr glm::vec3 kSheetBackground{0.09f, 0.10f, 0.17f};  // encoded night blue

// The picture's RGB encoded the way an 8-bit texture holds it.
glm::vec4 Encoded(const ArtPicture& picture, glm::vec4 p) {
    // Only RGB goes through the sRGB curve; alpha is coverage and stays linear. Pictures without
    // four channels count as opaque whatever their stored alpha.
    if (picture.png.encoding == PngEncoding::Srgb) {
        return {LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b),
                picture.png.channels == 4 ? p.a : 1.0f};
    }
    return {p.r, p.g, p.b, picture.png.channels == 4 ? p.a : 1.0f};
}

// Area-averaged shrink by a whole factor, alpha-weighted so transparent colour does not bleed in.
Image Shrink(const ArtPicture& picture, int factor) {
    const Image& src = picture.image;
    // The division drops leftover columns and rows (601 wide at factor 2 gives 300), while the
    // floor of 1 keeps tiny pictures from vanishing.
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
            // Colour is divided by summed alpha, but alpha by the pixel count. One opaque red
            // pixel among three transparent ones gives pure red at alpha 0.25, not dark red. A
            // fully transparent block has no weight to divide by, so it becomes black.
            out.At(x, y) = glm::vec4(alpha > 0.0f ? colour / alpha : glm::vec3(0.0f), alpha / count);
        }
    }
    return out;
}

// Bilinear sample of a picture at pixel coordinates (centres at whole numbers), encoded; clamped at the
// edges, or repeating when `wrap`.
glm::vec4 Sample(const ArtPicture& picture, float x, float y, bool wrap) {
    const Image& img = picture.image;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float tx = x - fx;
    const float ty = y - fy;
    auto tap = [&](int px, int py) {
        if (wrap) {
            // The remainder of a negative number is negative in C++, so the width is added before
            // the second remainder: -1 in a 256-wide picture becomes 255.
            px = (px % img.width + img.width) % img.width;
            py = (py % img.height + img.height) % img.height;
        } else if (px < 0 || py < 0 || px >= img.width || py >= img.height) {
            // Without wrapping, taps outside the picture are transparent black, so a sprite fades
            // out across its border.
            return glm::vec4(0.0f);
        }
        return Encoded(picture, img.At(px, py));
    };
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const glm::vec4 a = glm::mix(tap(x0, y0), tap(x0 + 1, y0), tx);
    const glm::vec4 b = glm::mix(tap(x0, y0 + 1), tap(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

// Adds a white sprite tinted by `colour`, `diameter` pixels across, centred on `centre`.
void Stamp(Image& target, const ArtPicture& sprite, glm::vec2 centre, float diameter, glm::vec3 colour) {
    // Screen pixels per sprite pixel, taken from the width alone; the loops cover a square, so
    // sprites are expected to be square.
    const float k = diameter / static_cast<float>(sprite.image.width);
    const float half = 0.5f * diameter;
    for (int y = std::max(0, static_cast<int>(centre.y - half));
         y < std::min(target.height, static_cast<int>(centre.y + half) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(centre.x - half));
             x < std::min(target.width, static_cast<int>(centre.x + half) + 1); ++x) {
            // Maps the screen pixel's centre to sprite coordinates: the distance from the sprite's
            // left edge is divided by the scale, then 0.5 is taken off because Sample puts pixel
            // centres at whole numbers. For a 32-pixel sprite drawn 16 across, the first pixel
            // gives 0.5 / 0.5 - 0.5 = 0.5, midway between sprite pixels 0 and 1.
            const glm::vec4 s = Sample(sprite, (static_cast<float>(x) + 0.5f - centre.x + half) / k - 0.5f,
                                       (static_cast<float>(y) + 0.5f - centre.y + half) / k - 0.5f, false);
            glm::vec4& t = target.At(x, y);
            // Light is added and capped at 1, so overlapping stamps brighten towards white and
            // never darken the target.
            t = glm::vec4(glm::min(glm::vec3(t) + colour * glm::vec3(s) * s.a, glm::vec3(1.0f)), 1.0f);
        }
    }
}

// Draws src with its top-left corner at (left, top), skipping pixels that fall off the target. It
// either blends by alpha or, with alphaAsGrey, overwrites the target with alpha shown as opaque
// grey.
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
        // A picture with alpha reserves two cells, each with its trailing gap, matching the offset
        // used when the alpha copy is drawn below.
        const int needed = small.width * (withAlpha ? 2 : 1) + gap * (withAlpha ? 2 : 1);
        // Starts a new row when the picture does not fit. Pictures 540 wide need 552 each, so
        // three fit and the fourth (1668 + 552 = 2220) wraps. The x > gap test keeps an oversized
        // picture from leaving an empty row first; Blit then clips it.
        if (x + needed > sheetWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({std::move(small), withAlpha, x, y});
        x += needed;
        // The height is read from the placed entry because `small` has been moved from by now.
        rowHeight = std::max(rowHeight, placed.back().small.height);
    }
    // The sheet can only be allocated after placement, when the last row's height is known. An
    // empty list still yields a 24-pixel-high strip of background.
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
    const ArtPicture* sky = FindPicture(pictures, "Textures/Sky/night_sky.png");
    if (sky == nullptr) {
        return ComposeContactSheet(pictures);
    }
    const int w = sky->image.width;
    const int h = sky->image.height;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float size = fw / 1080.0f;  // the art's scale against the game's design size
    // The row where the water starts, 1344 for a height of 1920. Everything above it is sky and
    // serves as the source of the reflection.
    const float horizon = 0.7f * fh;
    Image scene(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            scene.At(x, y) = Encoded(*sky, sky->image.At(x, y));
        }
    }

    // Clouds at about the places and sizes the spawner gives them, drawn at the top of their opacity.
    struct Placement {
        const char* path;
        float x, y, scale;
    };
    const Placement clouds[] = {
        {"Textures/Clouds/cloud2.png", 0.40f, 0.09f, 0.9f},
        {"Textures/Clouds/cloud1.png", 0.36f, 0.25f, 0.85f},
        {"Textures/Clouds/cloud4.png", 0.84f, 0.33f, 0.9f},
        {"Textures/Clouds/cloud3.png", 0.62f, 0.44f, 0.8f},
        {"Textures/Clouds/cloud6.png", 0.22f, 0.53f, 0.9f},
        {"Textures/Clouds/cloud5.png", 0.55f, 0.6f, 0.7f},
    };
    for (const Placement& placement : clouds) {
        const ArtPicture* cloud = FindPicture(pictures, placement.path);
        if (cloud == nullptr) {
            continue;
        }
        const float k = placement.scale;  // texture pixels are screen pixels of the design size
        const float cw = static_cast<float>(cloud->image.width) * k;
        const float ch = static_cast<float>(cloud->image.height) * k;
        const float left = placement.x * fw - 0.5f * cw;
        const float top = placement.y * fh - 0.5f * ch;
        for (int y = std::max(0, static_cast<int>(top)); y < std::min(h, static_cast<int>(top + ch) + 1);
             ++y) {
            for (int x = std::max(0, static_cast<int>(left));
                 x < std::min(w, static_cast<int>(left + cw) + 1); ++x) {
                const glm::vec4 c = Sample(*cloud, (static_cast<float>(x) + 0.5f - left) / k - 0.5f,
                                           (static_cast<float>(y) + 0.5f - top) / k - 0.5f, false);
                glm::vec4& t = scene.At(x, y);
                t = glm::vec4(glm::mix(glm::vec3(t), glm::vec3(c), 0.9f * c.a), 1.0f);
            }
        }
    }

    // Fireworks: rings of sparks with short trails and a glow at each burst's heart.
    const ArtPicture* spark = FindPicture(pictures, "Textures/Particles/spark.png");
    const ArtPicture* glow = FindPicture(pictures, "Textures/Particles/glow.png");
    struct Burst {
        float x, y, radius;
        glm::vec3 colour;
    };
    const Burst bursts[] = {
        {0.30f, 0.36f, 150.0f, {1.0f, 0.75f, 0.35f}},
        {0.72f, 0.22f, 120.0f, {0.45f, 0.85f, 1.0f}},
        {0.62f, 0.55f, 90.0f, {1.0f, 0.4f, 0.7f}},
    };
    for (const Burst& burst : bursts) {
        const glm::vec2 centre{burst.x * fw, burst.y * fh};
        // The glow goes down before the sparks, at a quarter of the burst's colour because the
        // additive stamps pile up. Either sprite may be missing without affecting the other.
        if (glow != nullptr) {
            Stamp(scene, *glow, centre, burst.radius * 1.6f * size, burst.colour * 0.25f);
        }
        if (spark == nullptr) {
            continue;
        }
        for (int i = 0; i < 48; ++i) {
            // The half step puts the first spark at 3.75 degrees and the rest 7.5 degrees apart,
            // so none lies exactly on an axis.
            const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 48.0f;
            const glm::vec2 dir{std::cos(angle), std::sin(angle)};
            for (int t = 0; t < 8; ++t) {
                // Each trail step moves inwards, shrinks and dims: from full radius, 14 design
                // pixels and full colour at t = 0 to 0.58 of the radius, 7 pixels and 0.16 of the
                // colour at t = 7.
                const float along = 1.0f - 0.06f * static_cast<float>(t);
                const float fade = 1.0f - 0.12f * static_cast<float>(t);
                Stamp(scene, *spark, centre + dir * (burst.radius * along * size),
                      (14.0f - static_cast<float>(t)) * size, burst.colour * fade);
            }
        }
    }

    // The water: its own colour plus the mirrored scene, shifted by the ripple map; more reflective
    // towards the horizon, where the view grazes the surface.
    const ArtPicture* water = FindPicture(pictures, "Textures/Water/water.png");
    const ArtPicture* ripple = FindPicture(pictures, "Textures/Water/water_ripple.png");
    // The reflection reads from this copy because the loop overwrites the scene. Near the horizon
    // a ripple can shift the lookup down into water rows that have already been replaced.
    const Image above = scene;
    for (int y = static_cast<int>(horizon); y < h; ++y) {
        // Depth into the water, 0 at the horizon and approaching 1 at the bottom row; it drives
        // the texture rows, ripple strength and reflectivity below.
        const float v = (static_cast<float>(y) - horizon) / (fh - horizon);
        for (int x = 0; x < w; ++x) {
            glm::vec3 base{0.0f};
            if (water != nullptr) {
                // Repeats the water texture every 512 design pixels across, while its height is
                // stretched once over the whole water area.
                const float scaleX = static_cast<float>(water->image.width) / (512.0f * size);
                base = glm::vec3(Sample(*water, static_cast<float>(x) * scaleX,
                                        v * static_cast<float>(water->image.height), true));
            }
            glm::vec2 offset{0.0f};
            if (ripple != nullptr) {
                // The ripple row grows with the square of v, from 0 at the horizon to 0.6875 n at
                // v = 0.5 and towards 2.625 n at the bottom, so the lookup runs past the texture
                // and has to wrap.
                const float n = static_cast<float>(ripple->image.width);
                const glm::vec4 r =
                    Sample(*ripple, static_cast<float>(x) / size * 0.6f, (0.05f + v) * v * n * 2.5f, true);
                // A map value of 0.5 means no shift. The full swing grows from 4 design pixels at
                // the horizon to 32 at the bottom; at v = 0.5 it is 18, or up to 9 either way.
                offset = (glm::vec2(r) - 0.5f) * (4.0f + 28.0f * v) * size;
            }
            // Reflects the row about the horizon: with the horizon at 1344, row 1632 looks up row
            // 1056 before the ripple shift. The clamps below keep shifted lookups inside the
            // image.
            const float mirrored = horizon - (static_cast<float>(y) - horizon) + offset.y;
            const int sx = std::clamp(static_cast<int>(static_cast<float>(x) + offset.x), 0, w - 1);
            const int sy = std::clamp(static_cast<int>(mirrored), 0, h - 1);
            const glm::vec3 reflected = glm::vec3(above.At(sx, sy));
            // Falls from 0.55 at the horizon towards 0.25 at the bottom, so the water's own colour
            // dominates close to the viewer.
            const float reflectivity = 0.55f - 0.3f * v;
            scene.At(x, y) = glm::vec4(glm::mix(base, reflected, reflectivity), 1.0f);
        }
    }
    return scene;
}

}  // namespace art
