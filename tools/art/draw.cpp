/*
 * Every drawing call here ends in the same per-pixel step. A shape's signed distance becomes a
 * coverage, the coverage scales the paint's alpha, and Composite merges the result into the
 * picture by blend mode. Sources, shadows and overlaid pictures skip the distance and go straight
 * to Composite. The remaining functions work on finished pictures: blurring, filling colour under
 * transparent pixels, shrinking and compressing bright light. Colour is stored straight, so code
 * that averages or sums pixels weights colour by alpha first and divides by the summed alpha
 * afterwards, with a guard where that sum could be zero.
 */
#include "tools/art/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "tools/art/parallel.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

// A box that lies wholly outside the picture comes out with its end before its start. Callers need
// no test for that, because their loops then run zero times.
PixelBox Clip(PixelBox box, const Image& image) {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, image.width),
            std::min(box.y1, image.height)};
}

// Pixels are visited in row order on the calling thread: the generators run whole pictures in
// parallel instead, which costs no thread start per stroke.
void ForEachPixel(Image& image, PixelBox box, const std::function<void(glm::vec2, glm::vec4&)>& fn) {
    const PixelBox b = Clip(box, image);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            fn({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, image.At(x, y));
        }
    }
}

// Tiles of kTile x kTile pixels whose centre lies this far outside a shape hold none of it. The
// margin allows for shapes whose distance grows up to three times faster than the true distance
// (noise-frayed edges, smooth unions), not only for exact distances.
constexpr int kTile = 4;
// Half the diagonal of a 4 x 4 tile is about 2.83 pixels, and three times that gives a reach of
// about 8.49.
constexpr float kTileReach = 3.0f * 0.7072f * static_cast<float>(kTile);

// Calls fn(dst pixel, src pixel) for every pixel of `src` placed with its top-left corner at (x, y)
// that falls inside `dst`.
template <class Fn>
void ForEachPlaced(Image& dst, const Image& src, int x, int y, Fn fn) {
    // Source parts that hang over any side of dst are skipped, so x and y may be negative. Rows
    // are rejected before their pixels are looked at.
    for (int sy = 0; sy < src.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= dst.height) {
            continue;
        }
        for (int sx = 0; sx < src.width; ++sx) {
            const int tx = x + sx;
            if (tx >= 0 && tx < dst.width) {
                fn(dst.At(tx, ty), src.At(sx, sy));
            }
        }
    }
}

}  // namespace

// Only the low 24 bits count. For 0xFF8000 the channels are 1, 128/255 = 0.502 and 0 in sRGB, and
// each is then converted to linear light.
glm::vec3 Hex(uint32_t rgb) {
    return {SrgbToLinear(static_cast<float>((rgb >> 16) & 0xffu) / 255.0f),
            SrgbToLinear(static_cast<float>((rgb >> 8) & 0xffu) / 255.0f),
            SrgbToLinear(static_cast<float>(rgb & 0xffu) / 255.0f)};
}

// Alpha is a plain opacity and is passed on without the sRGB conversion.
glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {Hex(rgb), alpha};
}

// The upper bounds are exclusive, hence the extra 1. With max.x = 20.2 and reach = 2 the ceiling
// is 23 and x1 is 24, so column 23 is still drawn.
PixelBox BoxAround(glm::vec2 min, glm::vec2 max, float reach) {
    return {static_cast<int>(std::floor(min.x - reach)), static_cast<int>(std::floor(min.y - reach)),
            static_cast<int>(std::ceil(max.x + reach)) + 1, static_cast<int>(std::ceil(max.y + reach)) + 1};
}

// The ramp is centred on the edge, where coverage is 0.5. With soft = 1 it reaches 1 at distance
// -0.5 and 0 at +0.5. soft must be greater than zero because it is a divisor.
float Coverage(float distance, float soft) {
    return Saturate(0.5f - distance / soft);
}

void Composite(glm::vec4& dst, glm::vec4 src, Blend blend) {
    // Leaving early on zero source alpha does more than save time: it keeps ao above zero in the
    // modes below that divide by it, even when the destination is fully transparent.
    const float as = Saturate(src.a);
    if (as <= 0.0f) {
        return;
    }
    const glm::vec3 cs{src};
    const glm::vec3 cd{dst};
    const float ad = dst.a;
    switch (blend) {
        case Blend::Over: {
            // Source and destination both at alpha 0.5 give ao = 0.5 + 0.5 * 0.5 = 0.75, so the
            // source supplies 0.5 / 0.75 = two thirds of the colour and the destination one third.
            const float ao = as + ad * (1.0f - as);
            dst = glm::vec4((cs * as + cd * (ad * (1.0f - as))) / ao, ao);
            return;
        }
        case Blend::Atop:
            if (ad > 0.0f) {
                dst = glm::vec4(cs * as + cd * (1.0f - as), ad);
            }
            return;
        case Blend::Behind: {
            const float ao = ad + as * (1.0f - ad);
            dst = glm::vec4((cd * ad + cs * (as * (1.0f - ad))) / ao, ao);
            return;
        }
        case Blend::Erase:
            dst.a = ad * (1.0f - as);
            return;
        case Blend::Add: {
            // Once alpha is capped, further light goes into the colour, which may then exceed 1:
            // alphas 0.8 and 0.6 give ao = 1 and the colour 0.8 * cd + 0.6 * cs.
            const float ao = std::min(1.0f, ad + as);
            dst = glm::vec4((cd * ad + cs * as) / ao, ao);
            return;
        }
    }
}

void DrawShape(Image& image, const Sdf& shape, const Paint& paint, Blend blend, PixelBox box, float soft) {
    const PixelBox b = Clip(box, image);
    for (int ty = b.y0; ty < b.y1; ty += kTile) {
        for (int tx = b.x0; tx < b.x1; tx += kTile) {
            const glm::vec2 centre{static_cast<float>(tx) + 0.5f * kTile,
                                   static_cast<float>(ty) + 0.5f * kTile};
            // One distance sample at the tile's centre can spare sixteen shape calls. With soft =
            // 1 a tile is dropped when its centre is more than about 8.99 pixels outside. A shape
            // whose distance grows faster than the margin allows would lose whole tiles at its
            // edge.
            if (shape(centre) > 0.5f * soft + kTileReach) {
                continue;
            }
            for (int y = ty; y < std::min(ty + kTile, b.y1); ++y) {
                for (int x = tx; x < std::min(tx + kTile, b.x1); ++x) {
                    const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const float d = shape(p);
                    const float cover = Coverage(d, soft);
                    if (cover <= 0.0f) {
                        continue;
                    }
                    // The paint runs only for pixels with some coverage and gets the same distance
                    // that coverage came from, so rims and bevels line up with the drawn edge.
                    glm::vec4 c = paint(p, d);
                    c.a *= cover;
                    Composite(image.At(x, y), c, blend);
                }
            }
        }
    }
}

void DrawShape(Image& image, const Sdf& shape, glm::vec4 colour, Blend blend, PixelBox box, float soft) {
    DrawShape(
        image, shape, [colour](glm::vec2, float) { return colour; }, blend, box, soft);
}

void DrawSource(Image& image, const Source& source, Blend blend, PixelBox box) {
    ForEachPixel(image, box, [&](glm::vec2 p, glm::vec4& px) { Composite(px, source(p), blend); });
}

Field AlphaOf(const Image& image) {
    Field field(image.width, image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        field.values[i] = image.pixels[i].a;
    }
    return field;
}

Field Blur(const Field& field, float sigma, BlurEdge edge) {
    if (sigma <= 0.0f) {
        return field;
    }
    // Three sigmas on each side hold nearly all of the gaussian's weight. A sigma of 2 gives reach
    // 6 and a kernel of 13 entries.
    const int reach = static_cast<int>(std::ceil(3.0f * sigma));
    std::vector<float> kernel(static_cast<size_t>(2 * reach + 1));
    float sum = 0.0f;
    for (int i = -reach; i <= reach; ++i) {
        const float v = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
        kernel[static_cast<size_t>(i + reach)] = v;
        sum += v;
    }
    // Normalising makes the weights sum to 1, so flat areas keep their value despite the cut-off
    // tails.
    for (float& v : kernel) {
        v /= sum;
    }
    // The weighted sum around `at` along one axis of `size` pixels; `read(i)` is the pixel at i.
    const auto along = [&](int at, int size, const auto& read) {
        float acc = 0.0f;
        if (edge == BlurEdge::Clamp) {
            for (int i = -reach; i <= reach; ++i) {
                acc += kernel[static_cast<size_t>(i + reach)] * read(std::clamp(at + i, 0, size - 1));
            }
        } else {
            // The loop bounds drop the samples beyond the field and the remaining weights are not
            // rescaled. At index 0 of a flat field only the centre and one side count, so the
            // result is a little over half.
            for (int i = std::max(-reach, -at); i <= std::min(reach, size - 1 - at); ++i) {
                acc += read(at + i) * kernel[static_cast<size_t>(i + reach)];
            }
        }
        return acc;
    };
    const int w = field.width;
    const int h = field.height;
    Field across(w, h);
    // Each call writes only its own row of across, so rows need no locking. The second pass reads
    // whole columns of across and therefore needs every row of this pass finished.
    ParallelRows(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            across.At(x, y) = along(x, w, [&](int i) { return field.At(i, y); });
        }
    });
    Field out(w, h);
    ParallelRows(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            out.At(x, y) = along(y, h, [&](int i) { return across.At(x, i); });
        }
    });
    return out;
}

void DropShadow(Image& image, glm::vec2 offset, float sigma, glm::vec4 colour, Blend blend) {
    // The blur works on its own copy of the alpha taken before any drawing, so the halo never
    // feeds on pixels it has just changed.
    const Field blurred = Blur(AlphaOf(image), sigma);
    const glm::vec3 tint{colour};
    DrawSource(
        image,
        [&](glm::vec2 p) {
            // Subtracting 0.5 turns the pixel centre back into a field index, and subtracting the
            // offset makes a positive offset move the halo right and down.
            const float a = blurred.Sample(p.x - 0.5f - offset.x, p.y - 0.5f - offset.y);
            return glm::vec4(tint, Saturate(a * colour.a));
        },
        blend);
}

void BleedColour(Image& image, int passes) {
    const int w = image.width;
    const int h = image.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < known.size(); ++i) {
        known[i] = image.pixels[i].a > 0.0f ? 1 : 0;
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Filled pixels are marked in next while known stays fixed, so a pass grows the colour by
        // exactly one ring, diagonals included, whatever the scan order. Pixels with no known
        // neighbour wait for a later pass.
        std::vector<uint8_t> next = known;
        Image source = image;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (known[i]) {
                    continue;
                }
                glm::vec3 sum{0.0f};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        const size_t j =
                            static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                        if (known[j]) {
                            sum += glm::vec3(source.pixels[j]);
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    image.pixels[i] = glm::vec4(sum / static_cast<float>(count), image.pixels[i].a);
                    next[i] = 1;
                }
            }
        }
        known = std::move(next);
    }
}

Image Downscale(const Image& image, int factor) {
    // The division drops a remainder: 103 pixels at factor 4 give 25 columns, and the last 3
    // source columns are unused. A picture smaller than the factor still gives one pixel, for
    // which the clamped reads below repeat the last row or column. factor must be at least 1.
    const int w = std::max(1, image.width / factor);
    const int h = std::max(1, image.height / factor);
    Image out(w, h);
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec3 colour{0.0f};
            float alpha = 0.0f;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const glm::vec4 p = image.At(std::min(x * factor + dx, image.width - 1),
                                                 std::min(y * factor + dy, image.height - 1));
                    colour += glm::vec3(p) * p.a;
                    alpha += p.a;
                }
            }
            // Colour is divided by the summed alpha to make it straight again, while alpha is
            // averaged over all n samples. A fully transparent block becomes plain zero instead of
            // dividing by zero.
            out.At(x, y) = alpha > 0.0f ? glm::vec4(colour / alpha, alpha / n) : glm::vec4(0.0f);
        }
    }
    return out;
}

Image ShrinkTo(const Image& image, int width, int height) {
    // Clamping to the source size means this never enlarges, so a request that is too large
    // returns the source's own size on that axis.
    width = std::clamp(width, 1, image.width);
    height = std::clamp(height, 1, image.height);
    // Cells may cut through source pixels. Going from 5 columns to 2 gives sx = 2.5, so the first
    // cell takes columns 0, 1 and 2 with weights 1, 1 and 0.5.
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    // The weight of source index i in the output cell [lo, hi) along one axis.
    auto overlap = [](int i, float lo, float hi) {
        return std::max(0.0f, std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i)));
    };
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const float y0 = static_cast<float>(y) * sy;
        const float y1 = y0 + sy;
        for (int x = 0; x < width; ++x) {
            const float x0 = static_cast<float>(x) * sx;
            const float x1 = x0 + sx;
            glm::vec3 colour{0.0f};
            float alpha = 0.0f;
            float weights = 0.0f;
            for (int iy = static_cast<int>(y0); iy < std::min(image.height, static_cast<int>(std::ceil(y1)));
                 ++iy) {
                const float wy = overlap(iy, y0, y1);
                for (int ix = static_cast<int>(x0);
                     ix < std::min(image.width, static_cast<int>(std::ceil(x1))); ++ix) {
                    const float wgt = wy * overlap(ix, x0, x1);
                    const glm::vec4 p = image.At(ix, iy);
                    colour += glm::vec3(p) * (p.a * wgt);
                    alpha += p.a * wgt;
                    weights += wgt;
                }
            }
            out.At(x, y) = alpha > 0.0f ? glm::vec4(colour / alpha, alpha / weights) : glm::vec4(0.0f);
        }
    }
    return out;
}

glm::vec3 ToneMap(glm::vec3 light) {
    const float peak = std::max(light.r, std::max(light.g, light.b));
    if (peak <= 1.0f) {
        return light;
    }
    // Dividing by the peak keeps the channel ratios. Light (2, 1, 0) gives hue (1, 0.5, 0) and
    // burn 1 - exp(-0.6) = 0.45, so the result is about (1, 0.73, 0.45). At a peak of 1 burn is 0,
    // so there is no jump from the untouched range.
    const glm::vec3 hue = light / peak;
    const float burn = 1.0f - std::exp(-(peak - 1.0f) * 0.6f);
    return glm::mix(hue, glm::vec3(1.0f), burn);
}

void Blit(Image& dst, const Image& src, int x, int y) {
    ForEachPlaced(dst, src, x, y, [](glm::vec4& to, const glm::vec4& from) { to = from; });
}

void Overlay(Image& dst, const Image& src, int x, int y, Blend blend) {
    ForEachPlaced(dst, src, x, y,
                  [blend](glm::vec4& to, const glm::vec4& from) { Composite(to, from, blend); });
}

}  // namespace art
