/*
 * Each drawing call takes card units, multiplies by mScale to reach pixels, and writes to one of
 * two shared buffers: the opaque picture (Sky, Wash, Fill, Polygon, Below, Mist) or the light
 * field (Lamp, Stars, Burst). Window writes to both, and Reflect reads and rewrites both. Painting
 * is immediate, so call order is depth order: Sky overwrites the whole picture and has to come
 * first, and Reflect mirrors just what was painted before it. Painting a shape does not remove
 * light already lying there; BlockLight does that. Finish merges the two buffers.
 */
#include "tools/art/postcard_paint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// Stops must be in ascending order of t. The search takes the first segment whose end reaches t,
// so two stops at the same t make a hard edge and the zero-width segment between them is never
// blended. Colours are converted to linear light before mixing. With stops at 0.35 and 0.62, t =
// 0.5 gives k of about 0.58. No stops at all gives black.
glm::vec3 Gradient(std::span<const ColourStop> stops, float t) {
    if (stops.empty()) {
        return glm::vec3(0.0f);
    }
    if (t <= stops.front().t) {
        return Hex(stops.front().colour);
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const float k = Smoothstep(stops[i - 1].t, stops[i].t, t);
            return glm::mix(Hex(stops[i - 1].colour), Hex(stops[i].colour), k);
        }
    }
    return Hex(stops.back().colour);
}

// The size is rounded to whole pixels and kept to at least 16 x 10. mLight takes its size from
// mImage, so mImage must stay declared before it.
Canvas::Canvas(float scale, uint64_t seed)
    : mScale(scale),
      mSeed(seed),
      mImage(std::max(16, static_cast<int>(std::lround(kCardWidth * scale))),
             std::max(10, static_cast<int>(std::lround(kCardHeight * scale)))),
      mLight(mImage.width, mImage.height),
      mRng(SubSeed(seed, 1)),
      mNoise(SubSeed(seed, 2)) {
    // Taken again from the rounded width, so that 512 units span the image exactly: a scale of 0.3
    // gives 154 pixels and becomes about 0.3008.
    mScale = static_cast<float>(mImage.width) / kCardWidth;
    for (glm::vec4& p : mImage.pixels) {
        p = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void Canvas::Sky(std::span<const ColourStop> stops, float top, float bottom) {
    for (int y = 0; y < mImage.height; ++y) {
        const float cy = (static_cast<float>(y) + 0.5f) / mScale;
        // The floor on the height avoids a division by zero when top equals bottom. Rows outside
        // top..bottom take the first or last stop.
        const glm::vec3 c = Gradient(stops, (cy - top) / std::max(1e-3f, bottom - top));
        for (int x = 0; x < mImage.width; ++x) {
            mImage.At(x, y) = glm::vec4(c, 1.0f);
        }
    }
}

void Canvas::Wash(const std::function<glm::vec4(glm::vec2)>& paint, glm::vec2 lo, glm::vec2 hi) {
    DrawSource(
        mImage, [&](glm::vec2 p) { return paint(p / mScale); }, Blend::Over,
        BoxAround(lo * mScale, hi * mScale, 1.0f));
}

void Canvas::Fill(const CardSdf& shape, const CardPaint& paint, glm::vec2 lo, glm::vec2 hi) {
    DrawShape(
        mImage, [&](glm::vec2 p) { return shape(p / mScale) * mScale; },
        [&](glm::vec2 p, float d) { return paint(p / mScale, d / mScale); }, Blend::Over,
        BoxAround(lo * mScale, hi * mScale, 2.0f));
}

void Canvas::Fill(const CardSdf& shape, glm::vec4 colour, glm::vec2 lo, glm::vec2 hi) {
    Fill(
        shape, [colour](glm::vec2, float) { return colour; }, lo, hi);
}

void Canvas::Polygon(std::span<const glm::vec2> points, glm::vec4 colour) {
    // The bounds below start from points[0], so an empty span has to leave here.
    if (points.empty()) {
        return;
    }
    glm::vec2 lo = points[0];
    glm::vec2 hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const std::vector<glm::vec2> copy(points.begin(), points.end());
    Fill([copy](glm::vec2 q) { return SdPolygon(q, copy); }, colour, lo, hi);
}

// The edge is sampled four times per pixel column, and each sample's share of the pixel is
// averaged into the coverage. An edge at 10.25 px covers 0.75 of row 10 and all of row 11. top is
// called once per sample, not once per pixel.
void Canvas::Below(const std::function<float(float)>& top, const CardPaint& paint) {
    const int w = mImage.width;
    const int h = mImage.height;
    constexpr int kSub = 4;
    std::vector<float> edge(static_cast<size_t>(w * kSub));
    float highest = static_cast<float>(h);
    for (int i = 0; i < w * kSub; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kSub);
        edge[static_cast<size_t>(i)] = top(x / mScale) * mScale;
        highest = std::min(highest, edge[static_cast<size_t>(i)]);
    }
    // Rows above the highest edge sample have no coverage, so they are skipped.
    const int first = std::max(0, static_cast<int>(std::floor(highest)) - 1);
    for (int y = first; y < h; ++y) {
        const float fy = static_cast<float>(y);
        for (int x = 0; x < w; ++x) {
            float cover = 0.0f;
            float edgeY = 0.0f;
            for (int s = 0; s < kSub; ++s) {
                const float e = edge[static_cast<size_t>(x * kSub + s)];
                cover += Saturate(fy + 1.0f - e);
                edgeY += e;
            }
            cover /= static_cast<float>(kSub);
            if (cover <= 0.0f) {
                continue;
            }
            edgeY /= static_cast<float>(kSub);
            const glm::vec2 q = glm::vec2(static_cast<float>(x) + 0.5f, fy + 0.5f) / mScale;
            // The distance passed to the paint is vertical, negative below the edge, and not the
            // nearest distance to it; on steep slopes a rim of a given depth therefore looks
            // thinner.
            glm::vec4 c = paint(q, (edgeY - (fy + 0.5f)) / mScale);
            c.a *= cover;
            Composite(mImage.At(x, y), c, Blend::Over);
        }
    }
}

std::function<float(float)> Canvas::Hills(float base, float height, float featureWidth, uint64_t salt,
                                          bool ridged) const {
    // Each method that makes its own noise or random stream offsets the salt by its own hundred
    // (100 here, 200 for stars, up to 500 for mist). Salts below 100 keep these streams apart.
    const GradientNoise noise(SubSeed(mSeed, 100 + salt));
    // The noise is captured by value, so the returned function does not depend on the canvas. The
    // same arguments give the same skyline again.
    return [noise, base, height, featureWidth, ridged](float x) {
        const float u = x / featureWidth;
        float v;
        if (ridged) {
            float amp = 0.55f;
            float freq = 1.0f;
            v = 0.0f;
            for (int o = 0; o < 5; ++o) {
                // One minus the absolute noise peaks in sharp crests where the noise crosses zero.
                // The 3.1 offset stops the octaves from sharing those crossings.
                v += amp * (1.0f - std::fabs(noise.Sample({u * freq + 3.1f * static_cast<float>(o), 0.37f})));
                amp *= 0.5f;
                freq *= 2.1f;
            }
            v = Saturate(v - 0.35f);
        } else {
            v = 0.5f + 0.5f * Fbm(noise, {u, 0.37f}, {5, 2.0f, 0.45f});
        }
        return base - height * v;
    };
}

void Canvas::Lamp(glm::vec2 at, float size, glm::vec3 colour, float strength) {
    // A small bright core and a halo six times as wide. For size 2.5 at scale 1 the radii are 1.25
    // and 7.5 pixels; the 0.5 pixel floor keeps the core visible on small cards.
    mLight.Dot(at * mScale, std::max(0.5f, 0.5f * size * mScale), colour, 1.6f * strength);
    mLight.Dot(at * mScale, 3.0f * size * mScale, colour, 0.22f * strength);
}

void Canvas::Window(glm::vec2 lo, glm::vec2 hi, glm::vec3 colour, float strength) {
    const glm::vec2 c = 0.5f * (lo + hi);
    const glm::vec2 half = 0.5f * (hi - lo);
    // The pane is part of the picture, so later shapes can cover it; the glow added below sits in
    // the light field and stays.
    Fill([c, half](glm::vec2 q) { return SdRoundBox(q, c, half, 0.2f); },
         glm::vec4(colour * (0.7f * strength), 1.0f), lo, hi);
    mLight.Dot(c * mScale, std::max(half.x, half.y) * 2.2f * mScale, colour, 0.12f * strength);
}

void Canvas::Stars(int count, float bottom, float brightness, uint64_t salt) {
    Rng rng(SubSeed(mSeed, 200 + salt));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p{rng.Range(0.0f, kCardWidth), rng.Range(0.0f, bottom)};
        // The fourth power makes bright stars rare: a draw of 0.5 gives 0.0625, hence a factor of
        // 0.25 against 1.75 for the brightest.
        const float m = std::pow(rng.Next01(), 4.0f);
        const float tint = rng.Next01();
        const glm::vec3 colour =
            tint < 0.1f ? glm::vec3(1.0f, 0.8f, 0.6f)
                        : (tint < 0.25f ? glm::vec3(0.75f, 0.85f, 1.0f) : glm::vec3(0.95f, 0.95f, 1.0f));
        const float fade = Smoothstep(bottom, bottom * 0.6f, p.y);
        // The radius follows the square root of the scale, so stars stay fine points on large
        // cards.
        mLight.Dot(p * mScale, std::max(0.4f, (0.35f + 0.5f * m) * std::sqrt(mScale)), colour,
                   brightness * (0.15f + 1.6f * m) * fade);
    }
}

void Canvas::Burst(glm::vec2 at, float radius, glm::vec3 colour, int rays, uint64_t salt, float strength) {
    Rng rng(SubSeed(mSeed, 300 + salt));
    const glm::vec2 c = at * mScale;
    const float r = radius * mScale;
    const float width = std::max(0.45f, 0.012f * r + 0.25f * mScale);
    for (int i = 0; i < rays; ++i) {
        const float a =
            static_cast<float>(i) * 2.0f * kPi / static_cast<float>(rays) + rng.Range(-0.12f, 0.12f);
        const float reach = r * rng.Range(0.85f, 1.05f);
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        std::vector<glm::vec2> path;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            // The quadratic term makes the ray droop: at its tip it hangs 0.18 of its reach below
            // the straight line.
            path.push_back(c + dir * reach * t + glm::vec2(0.0f, 0.18f * reach * t * t));
        }
        mLight.Trail(path, width, width * 1.3f, colour * 0.35f, colour, 0.2f * strength, 0.9f * strength);
        mLight.Dot(path.back(), width * 1.6f, glm::mix(colour, glm::vec3(1.0f), 0.5f), 1.2f * strength);
    }
    mLight.Dot(c, 0.45f * r, colour, 0.12f * strength);
    mLight.Dot(c, 0.08f * r, glm::vec3(1.0f), 0.8f * strength);
}

void Canvas::Reflect(float waterLine, glm::vec3 tint, float strength, uint64_t salt) {
    const GradientNoise ripple(SubSeed(mSeed, 400 + salt));
    const int w = mImage.width;
    const int h = mImage.height;
    const float line = waterLine * mScale;
    const int first = std::max(0, static_cast<int>(std::ceil(line)));
    // Both buffers are copied first, because the loop writes into them while it still samples
    // neighbours.
    const Image source = mImage;
    std::vector<glm::vec3> lightSource(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            lightSource[static_cast<size_t>(y * w + x)] = mLight.At(x, y);
        }
    }
    auto lightAt = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return lightSource[static_cast<size_t>(y * w + x)];
    };
    for (int y = first; y < h; ++y) {
        const float depth = (static_cast<float>(y) + 0.5f - line) / mScale;  // card units below the line
        const float fade = std::exp(-depth / 90.0f);
        for (int x = 0; x < w; ++x) {
            const glm::vec2 q =
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / mScale;
            // Ripples: sideways shifts that grow with distance, in bands that crowd towards the line.
            const float n = Fbm(ripple, {q.x / 40.0f, std::pow(depth + 2.0f, 0.7f) / 2.2f}, {3, 2.0f, 0.5f});
            const float dx = n * (1.5f + 0.06f * depth) * mScale;
            // The mirror image is squeezed slightly: 100 pixels below the line shows what lies 105
            // above it.
            const float srcY = line - (static_cast<float>(y) + 0.5f - line) * 1.05f;
            const glm::vec4 mirrored = SampleClamped(source, static_cast<float>(x) + 0.5f + dx, srcY);
            glm::vec4& px = mImage.At(x, y);
            // The reflection's share is the full strength at the line and falls with depth. With
            // strength 0.85 it is 0.85 there and about 0.5 at 90 units down.
            const glm::vec3 seen =
                glm::mix(glm::vec3(mirrored) * tint, glm::vec3(px), 1.0f - strength * (0.35f + 0.65f * fade));
            px = glm::vec4(seen, 1.0f);
            // Lights stretch into vertical streaks on the water, swaying more slowly than the picture.
            const float lightDx =
                Fbm(ripple, {q.x / 90.0f + 7.0f, std::pow(depth + 2.0f, 0.7f) / 5.0f}, {2, 2.0f, 0.5f}) *
                (1.0f + 0.04f * depth) * mScale;
            glm::vec3 sum{0.0f};
            const int reach = std::max(1, static_cast<int>(3.0f * mScale));
            for (int k = -reach; k <= reach; ++k) {
                const int sy = static_cast<int>(srcY) + k * 2;
                // Samples on or below the line are skipped, so light already on the water is not
                // mirrored again. The divisor stays the full sample count.
                if (sy < static_cast<int>(line)) {
                    // Faint lights (the stars) leave no trace on the ruffled water; lamps do.
                    sum += glm::max(lightAt(x + static_cast<int>(lightDx), sy) - glm::vec3(0.2f),
                                    glm::vec3(0.0f));
                }
            }
            mLight.At(x, y) +=
                sum * (strength * 0.55f * (0.4f + 0.6f * fade) / static_cast<float>(2 * reach + 1)) * tint;
        }
    }
}

void Canvas::BlockLight(const std::function<float(float)>& top) {
    for (int x = 0; x < mLight.width(); ++x) {
        const float edge = top((static_cast<float>(x) + 0.5f) / mScale) * mScale;
        for (int y = std::max(0, static_cast<int>(std::ceil(edge))); y < mLight.height(); ++y) {
            mLight.At(x, y) = glm::vec3(0.0f);
        }
    }
}

void Canvas::BlockLight(const CardSdf& shape) {
    for (int y = 0; y < mLight.height(); ++y) {
        for (int x = 0; x < mLight.width(); ++x) {
            const glm::vec2 q =
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / mScale;
            // Scaling by the uncovered share gives the cut a soft edge, unlike the whole-pixel cut
            // of the other overload.
            mLight.At(x, y) *= 1.0f - Coverage(shape(q) * mScale);
        }
    }
}

void Canvas::Mist(float y0, float y1, glm::vec3 colour, float density, uint64_t salt) {
    const GradientNoise fog(SubSeed(mSeed, 500 + salt));
    Wash(
        [&](glm::vec2 q) {
            // The mist fades in over the top 30 percent of the band and out over the bottom 30
            // percent.
            const float band =
                Smoothstep(y0, y0 + 0.3f * (y1 - y0), q.y) * Smoothstep(y1, y1 - 0.3f * (y1 - y0), q.y);
            const float n = 0.5f + 0.5f * WarpedFbm(fog, {q.x / 110.0f, q.y / 26.0f}, {4, 2.0f, 0.5f}, 0.6f);
            return glm::vec4(colour, Saturate(density * band * (0.35f + 0.9f * n)));
        },
        {0.0f, y0}, {kCardWidth, y1});
}

Image Canvas::Finish() {
    // The light is added into mImage itself, and the vignette and grain are multiplied into it
    // too, so Finish is to be called once, after all painting.
    ApplyLight(mImage, mLight);
    const float w = static_cast<float>(mImage.width);
    const float h = static_cast<float>(mImage.height);
    const auto salt = static_cast<uint32_t>(mSeed & 0xffffu);
    for (int y = 0; y < mImage.height; ++y) {
        for (int x = 0; x < mImage.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / w - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / h - 0.5f;
            // The middle is untouched. In the corners the sum is 0.25 + 0.3 = 0.55, which darkens
            // them to 0.72.
            const float vignette = 1.0f - 0.28f * Smoothstep(0.12f, 0.55f, u * u + v * v * 1.2f);
            const float grain =
                1.0f + 0.02f * (Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), salt) - 0.5f);
            glm::vec4& p = mImage.At(x, y);
            p = glm::vec4(glm::vec3(p) * vignette * grain, 1.0f);
        }
    }
    return mImage;
}

}  // namespace art
