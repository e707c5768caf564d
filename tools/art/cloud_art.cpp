#include "tools/art/cloud_art.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/art/draw.h"
#include "tools/art/noise.h"
#include "tools/art/parallel.h"
#include "tools/art/rng.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

// Layout space: y up, lengths in units of the picture height; x runs from 0 to width / height.
struct Blob {
    glm::vec2 centre;
    glm::vec2 radius;
    float weight = 1.0f;
};

struct Layout {
    std::vector<Blob> body;
    std::vector<Blob> wispArea;
    float base = -1.0f;  // y of a flat cloud base, or < 0 for none
};

// A soft dome: 1 in the middle, falling with zero slope to 0 at the ellipse's rim.
float BlobValue(const Blob& blob, glm::vec2 p) {
    const glm::vec2 d = (p - blob.centre) / blob.radius;
    const float r2 = glm::dot(d, d);
    if (r2 >= 1.0f) {
        return 0.0f;
    }
    return blob.weight * Smoothstep(0.0f, 1.0f, 1.0f - r2);
}

// Soft union: overlapping domes add up towards 1 without the creases of a plain maximum.
float Union(const std::vector<Blob>& blobs, glm::vec2 p) {
    float keep = 1.0f;
    for (const Blob& blob : blobs) {
        keep *= 1.0f - BlobValue(blob, p);
    }
    return 1.0f - keep;
}

// Each style is drawn in its own loose units; FitLayout then scales it uniformly into the picture.
Layout CumulusLayout(Rng& rng, int blobs) {
    Layout layout;
    const int n = std::max(3, blobs);
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) + 0.5f + rng.Range(-0.3f, 0.3f)) / static_cast<float>(n);
        const float bell = 1.0f - std::pow((x - 0.5f) / 0.62f, 2.0f);
        const float r = (0.08f + 0.14f * bell) * rng.Range(0.8f, 1.15f);
        layout.body.push_back({{x, r * 0.72f}, {r * rng.Range(1.1f, 1.4f), r}, 1.0f});
    }
    const int towers = 2 + rng.RangeInt(0, 1);
    for (int i = 0; i < towers; ++i) {
        const float x = rng.Range(0.3f, 0.68f);
        const float r = rng.Range(0.09f, 0.13f);
        layout.body.push_back({{x, rng.Range(0.22f, 0.3f)}, {r * 1.15f, r}, 1.0f});
    }
    layout.body.push_back({{rng.Range(-0.06f, 0.0f), 0.045f}, {0.07f, 0.045f}, 0.9f});
    layout.body.push_back({{rng.Range(1.0f, 1.06f), 0.05f}, {0.08f, 0.05f}, 0.9f});
    layout.wispArea.push_back({{0.5f, 0.08f}, {0.68f, 0.1f}, 1.0f});
    layout.wispArea.push_back({{0.5f, 0.3f}, {0.45f, 0.2f}, 0.8f});
    layout.base = 0.0f;
    return layout;
}

// A streak is a stack of thin strands (one blob each): long in the middle, shorter above and below.
Layout StreakLayout(Rng& rng, int blobs) {
    Layout layout;
    const int n = std::max(2, blobs) * 3;
    const float slope = rng.Range(-0.04f, 0.04f);
    for (int i = 0; i < n; ++i) {
        const float row = rng.Range(-1.0f, 1.0f);
        const float x = 0.5f + rng.Range(-0.28f, 0.28f) * (1.0f - 0.5f * std::fabs(row));
        const float rx = rng.Range(0.25f, 0.42f) * (1.0f - 0.45f * std::fabs(row));
        const float ry = rng.Range(0.06f, 0.1f) * (1.0f - 0.3f * std::fabs(row));
        layout.body.push_back({{x, slope * x + 0.06f * row}, {rx, ry}, rng.Range(0.75f, 1.0f)});
    }
    // Two broad strands make the streak's solid core.
    for (int i = 0; i < 2; ++i) {
        const float x = 0.5f + rng.Range(-0.12f, 0.12f);
        layout.body.push_back({{x, slope * x + rng.Range(-0.02f, 0.02f)},
                               {rng.Range(0.4f, 0.5f), rng.Range(0.11f, 0.14f)},
                               0.95f});
    }
    // Far strands first, so the nearer ones (drawn later) overlap them.
    std::sort(layout.body.begin(), layout.body.end(),
              [](const Blob& a, const Blob& b) { return a.weight < b.weight; });
    layout.wispArea.push_back({{0.5f, slope * 0.5f}, {0.72f, 0.12f}, 1.0f});
    return layout;
}

Layout PuffsLayout(Rng& rng, int blobs) {
    Layout layout;
    layout.body.push_back({{0.5f, 0.2f}, {0.26f, 0.21f}, 1.0f});
    const int n = std::max(2, blobs - 1);
    for (int i = 0; i < n; ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float reach = 0.2f + 0.12f * static_cast<float>(i / 2);
        const float r = rng.Range(0.1f, 0.16f) * (1.0f - 0.15f * static_cast<float>(i / 2));
        const float x = 0.5f + side * reach * rng.Range(0.85f, 1.1f);
        layout.body.push_back({{x, r * 0.8f + rng.Range(0.0f, 0.06f)}, {r * 1.2f, r}, 1.0f});
    }
    layout.wispArea.push_back({{0.5f, 0.12f}, {0.6f, 0.16f}, 1.0f});
    layout.base = 0.0f;
    return layout;
}

// Stratocumulus: a band of flat cells side by side, some nearly touching, some with sky between.
Layout LayeredLayout(Rng& rng, int blobs) {
    Layout layout;
    const int n = std::max(4, blobs);
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) + 0.5f + rng.Range(-0.15f, 0.15f)) / static_cast<float>(n);
        const float rx = 0.7f / static_cast<float>(n) * rng.Range(0.8f, 1.15f);
        const float ry = rng.Range(0.055f, 0.085f);
        const float lift = (i % 2 == 0 ? 0.0f : 0.035f) + rng.Range(-0.01f, 0.015f);
        layout.body.push_back({{x, ry * 0.7f + lift}, {rx, ry}, 1.0f});
    }
    layout.wispArea.push_back({{0.5f, 0.07f}, {0.62f, 0.1f}, 1.0f});
    layout.base = 0.0f;
    return layout;
}

// Scales and moves the layout uniformly so its bounding box fills the picture inside a margin.
void FitLayout(Layout& layout, float aspect) {
    glm::vec2 lo{1e9f, 1e9f};
    glm::vec2 hi{-1e9f, -1e9f};
    auto grow = [&](const std::vector<Blob>& blobs) {
        for (const Blob& b : blobs) {
            lo = glm::min(lo, b.centre - b.radius);
            hi = glm::max(hi, b.centre + b.radius);
        }
    };
    grow(layout.body);
    // The wisps may run out to the border, where the picture's edge window fades them.
    const glm::vec2 margin{0.03f * aspect, 0.05f};
    const glm::vec2 room = glm::vec2(aspect, 1.0f) - 2.0f * margin;
    const glm::vec2 size = hi - lo;
    const float k = std::min(room.x / size.x, room.y / size.y);
    const glm::vec2 from = (lo + hi) * 0.5f;
    const glm::vec2 to{aspect * 0.5f, 0.5f};
    auto place = [&](std::vector<Blob>& blobs) {
        for (Blob& b : blobs) {
            b.centre = to + (b.centre - from) * k;
            b.radius *= k;
        }
    };
    place(layout.body);
    place(layout.wispArea);
    if (layout.base >= 0.0f) {
        layout.base = to.y + (layout.base - from.y) * k;
    }
}

Layout MakeLayout(const CloudSpec& params, float aspect) {
    Rng rng(SubSeed(params.seed, 1));
    Layout layout;
    switch (params.style) {
        case CloudStyle::Cumulus:
            layout = CumulusLayout(rng, params.blobs);
            break;
        case CloudStyle::Streak:
            layout = StreakLayout(rng, params.blobs);
            break;
        case CloudStyle::Puffs:
            layout = PuffsLayout(rng, params.blobs);
            break;
        case CloudStyle::Layered:
            layout = LayeredLayout(rng, params.blobs);
            break;
    }
    FitLayout(layout, aspect);
    return layout;
}

// One strand of a streak at p: its opacity and the position across it (v, -1 at the bottom edge, 1 at
// the top), or false when p is outside it. The centre line wanders and the strand swells and thins
// along its length, tapering to nothing at both ends.
bool StrandSample(const Blob& strand, int index, glm::vec2 p, const GradientNoise& noise, float featureSize,
                  float* alpha, float* v) {
    const float u = (p.x - strand.centre.x) / strand.radius.x;
    if (std::fabs(u) >= 1.0f) {
        return false;
    }
    const FbmSettings along{3, 2.0f, 0.5f};
    const float lane = 7.3f * static_cast<float>(index);
    const float taper = std::pow(1.0f - u * u, 0.7f);
    const float wobble =
        Fbm(noise, {p.x / (featureSize * 2.5f), lane}, along) * strand.radius.y * (0.4f + 0.8f * taper);
    const float swell = 0.6f + 0.5f * Fbm(noise, {p.x / (featureSize * 1.2f), lane + 3.1f}, along);
    const float thickness = strand.radius.y * taper * swell;
    if (thickness <= 1e-5f) {
        return false;
    }
    const float across = (p.y - strand.centre.y - wobble) / thickness;
    if (std::fabs(across) >= 1.0f) {
        return false;
    }
    *alpha = strand.weight * Smoothstep(1.0f, 0.0f, std::fabs(across)) * std::sqrt(taper);
    *v = across;
    return true;
}

// A round lobe of the cloud: its footprint on the picture, where it comes in the drawing order and how
// opaque it is.
struct Puff {
    glm::vec2 centre;
    glm::vec2 radius;
    float depth = 0.0f;  // drawing order: larger is nearer the viewer
    float opacity = 1.0f;
};

// Fills the layout's envelope with overlapping lobes, large in the middle and small at the rims. Lit as
// spheres they give the cloud its relief, and their union its cauliflower outline.
std::vector<Puff> MakePuffs(const Layout& layout, const CloudSpec& params, float aspect) {
    std::vector<Puff> puffs;
    if (params.style == CloudStyle::Streak) {
        return puffs;
    }
    Rng rng(SubSeed(params.seed, 6));
    glm::vec2 lo{1e9f, 1e9f};
    glm::vec2 hi{-1e9f, -1e9f};
    for (const Blob& b : layout.body) {
        lo = glm::min(lo, b.centre - b.radius);
        hi = glm::max(hi, b.centre + b.radius);
    }
    const float r0 = params.featureSize * 0.5f;
    const float widen = params.style == CloudStyle::Layered ? 1.6f : 1.2f;
    const glm::vec2 margin{0.03f * aspect, 0.05f};
    const float area = (hi.x - lo.x) * (hi.y - lo.y);
    const int candidates = static_cast<int>(area / (r0 * r0 * widen) * 3.0f);
    for (int i = 0; i < candidates; ++i) {
        const glm::vec2 c{rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y)};
        const float size = rng.Range(0.55f, 1.25f);
        const float stretchJitter = rng.Range(0.85f, 1.2f);
        const float envelope = Union(layout.body, c);
        if (envelope < 0.3f || (layout.base >= 0.0f && c.y < layout.base)) {
            continue;
        }
        const float r = r0 * size * (0.3f + 0.9f * envelope);
        glm::vec2 radius{r * widen * stretchJitter, r};
        radius.x = std::min(radius.x, std::min(c.x - margin.x, aspect - margin.x - c.x));
        radius.y = std::min(radius.y, std::min(c.y - margin.y, 1.0f - margin.y - c.y));
        if (radius.x < 0.3f * r || radius.y < 0.3f * r) {
            continue;
        }
        // Lobes in the middle and low down are nearest: seen from below, the base is in front and
        // the upper lobes rise behind it, each one's lit top showing against the shaded one behind.
        const float lowness = 1.0f - (c.y - lo.y) / std::max(1e-3f, hi.y - lo.y);
        const float depth = 0.55f * envelope + 0.3f * lowness + rng.Range(0.0f, 0.25f);
        puffs.push_back({c, radius, depth, rng.Range(0.75f, 1.0f)});
    }
    std::stable_sort(puffs.begin(), puffs.end(),
                     [](const Puff& a, const Puff& b) { return a.depth < b.depth; });
    return puffs;
}

// Octaves down to features of about 3 pixels: finer ones would only add pixel noise.
int OctavesFor(float featurePixels) {
    const int octaves = 1 + static_cast<int>(std::floor(std::log2(std::max(1.0f, featurePixels / 3.0f))));
    return std::clamp(octaves, 1, 7);
}

// Light comes from the moon, high on the right and in front of the cloud (y up, z towards the viewer).
const glm::vec2 kMoonDir2D = glm::normalize(glm::vec2(0.55f, 0.83f));
const glm::vec3 kMoonDir3D = glm::normalize(glm::vec3(0.5f, 0.75f, 0.35f));

// Night palette, linear light.
constexpr glm::vec3 kShadow{0.008f, 0.009f, 0.028f};
constexpr glm::vec3 kSkyAmbient{0.024f, 0.034f, 0.100f};
constexpr glm::vec3 kMoonLight{0.66f, 0.64f, 0.64f};
constexpr glm::vec3 kWarmRim{0.50f, 0.34f, 0.18f};

}  // namespace

std::vector<CloudSpec> CloudSpecs(uint64_t seed) {
    std::vector<CloudSpec> paramSets;
    auto add = [&](const char* name, int w, int h, CloudStyle style, int blobs, float feature, float erosion,
                   float stretch, float warp, float wisps) {
        CloudSpec params;
        params.name = name;
        params.width = w;
        params.height = h;
        params.style = style;
        params.seed = SubSeed(seed, 100 + paramSets.size());
        params.blobs = blobs;
        params.featureSize = feature;
        params.erosion = erosion;
        params.stretch = stretch;
        params.warp = warp;
        params.wisps = wisps;
        paramSets.push_back(params);
    };
    add("cloud1", 1024, 512, CloudStyle::Cumulus, 7, 0.16f, 0.6f, 1.2f, 0.7f, 0.3f);
    add("cloud2", 1024, 224, CloudStyle::Streak, 5, 0.3f, 0.62f, 3.0f, 0.8f, 0.45f);
    add("cloud3", 768, 400, CloudStyle::Cumulus, 6, 0.17f, 0.58f, 1.2f, 0.7f, 0.3f);
    add("cloud4", 384, 256, CloudStyle::Puffs, 4, 0.2f, 0.55f, 1.1f, 0.6f, 0.25f);
    add("cloud5", 896, 288, CloudStyle::Layered, 8, 0.12f, 0.6f, 1.6f, 0.7f, 0.35f);
    add("cloud6", 640, 192, CloudStyle::Streak, 3, 0.3f, 0.6f, 2.6f, 0.8f, 0.4f);
    return paramSets;
}

Image MakeCloud(const CloudSpec& params, float scale) {
    const int w = std::max(16, static_cast<int>(std::lround(static_cast<float>(params.width) * scale)));
    const int h = std::max(16, static_cast<int>(std::lround(static_cast<float>(params.height) * scale)));
    const float fh = static_cast<float>(h);
    const float aspect = static_cast<float>(w) / fh;
    const Layout layout = MakeLayout(params, aspect);
    const std::vector<Puff> puffs = MakePuffs(layout, params, aspect);

    const GradientNoise detailNoise(SubSeed(params.seed, 2));
    const GradientNoise wispNoise(SubSeed(params.seed, 4));
    const GradientNoise warpNoise(SubSeed(params.seed, 5));
    const FbmSettings detail{OctavesFor(params.featureSize * fh * 0.6f), 2.0f, 0.5f};
    const FbmSettings wisp{OctavesFor(params.featureSize * fh * 0.5f), 2.0f, 0.5f};
    const FbmSettings outline{3, 2.0f, 0.5f};
    const float edgeMargin = std::max(2.0f, 0.025f * static_cast<float>(std::min(w, h)));
    const glm::vec2 stretch{1.0f / (params.featureSize * params.stretch), 1.0f / params.featureSize};

    // Pass 1: composite the lobes back to front. Each lobe is a soft sphere lit by the moon; what is
    // accumulated is how much of the pixel it covers, how much direct moonlight its surface takes and
    // how much it faces the open sky.
    Field coverage(w, h);
    Field direct(w, h);
    Field facing(w, h);
    Field alpha(w, h);
    ParallelRows(h, [&](int y) {
        const float py = 1.0f - (static_cast<float>(y) + 0.5f) / fh;
        std::vector<const Puff*> row;
        for (const Puff& puff : puffs) {
            if (std::fabs(puff.centre.y - py) < puff.radius.y + 0.08f) {
                row.push_back(&puff);
            }
        }
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / fh, py};
            const glm::vec2 q = p * stretch;
            // A slow warp of the whole picture keeps the round lobes from looking stamped.
            const glm::vec2 bend{Fbm(warpNoise, q * 0.7f, outline),
                                 Fbm(warpNoise, q * 0.7f + glm::vec2(9.2f, 4.1f), outline)};
            const glm::vec2 sp = p + bend * (params.featureSize * 0.3f);
            const float n = 0.5f + 0.5f * WarpedFbm(detailNoise, q * 1.6f, detail, params.warp);
            const glm::vec2 tilt{Fbm(detailNoise, q * 2.3f + glm::vec2(31.0f, 7.0f), detail),
                                 Fbm(detailNoise, q * 2.3f + glm::vec2(-13.0f, 21.0f), detail)};

            float cover = 0.0f;
            float lit = 0.0f;
            float open = 0.0f;
            float eroder = n;
            if (params.style == CloudStyle::Streak) {
                // Strands drawn out by the wind, each a soft cylinder lit along its upper side; a fine
                // fibrous noise frays them.
                eroder = Smoothstep(0.15f, 0.85f,
                                    0.5f + 0.5f * WarpedFbm(detailNoise, glm::vec2(q.x * 0.7f, q.y * 2.4f),
                                                            detail, params.warp * 1.5f));
                for (size_t i = 0; i < layout.body.size(); ++i) {
                    float a = 0.0f;
                    float v = 0.0f;
                    if (!StrandSample(layout.body[i], static_cast<int>(i), sp, warpNoise, params.featureSize,
                                      &a, &v)) {
                        continue;
                    }
                    const glm::vec3 normal = glm::normalize(
                        glm::vec3(0.4f * tilt.x, v + 0.4f * tilt.y, std::sqrt(1.0f - v * v) + 0.3f));
                    const float l = Saturate((glm::dot(normal, kMoonDir3D) + 0.1f) / 1.1f);
                    lit += (l - lit) * a;
                    open += (0.5f + 0.5f * normal.y - open) * a;
                    cover += (1.0f - cover) * a;
                }
            }
            for (const Puff* puff : row) {
                const glm::vec2 d = (sp - puff->centre) / puff->radius;
                const float r2 = glm::dot(d, d);
                if (r2 >= 1.0f) {
                    continue;
                }
                const float r = std::sqrt(r2);
                // Turbulence inside the lobe bends its surface a little so the shading is not CG-smooth.
                const glm::vec3 normal = glm::normalize(
                    glm::vec3(d.x + 0.9f * tilt.x, d.y + 0.9f * tilt.y, std::sqrt(1.0f - r2) + 0.1f));
                const float a = puff->opacity * Smoothstep(1.0f, 0.55f, r);
                const float l = std::pow(Saturate((glm::dot(normal, kMoonDir3D) + 0.05f) / 1.05f), 1.3f);
                lit += (l - lit) * a;
                open += (0.5f + 0.5f * normal.y - open) * a;
                cover += (1.0f - cover) * a;
            }
            // lit and open were composited over nothing, so they are premultiplied by the cover;
            // undo that, or the thin rims would turn dark.
            const float bodyLit = cover > 1e-4f ? lit / cover : 0.8f;
            const float bodyOpen = cover > 1e-4f ? open / cover : 0.8f;
            if (layout.base >= 0.0f) {
                // Cumulus sit on a flat, slightly ragged base where the rising air condenses.
                cover *= Smoothstep(layout.base - 0.02f, layout.base + 0.05f, sp.y + 0.02f * (n - 0.5f));
            }
            // The fractal edge: noise eats into thin cover and leaves the thick core alone.
            const float eroded = Saturate(cover * (1.0f + params.erosion) - params.erosion * eroder);
            const float bodyAlpha = Smoothstep(0.0f, 0.85f, eroded);

            const glm::vec2 wq{q.x * 0.6f, q.y * 1.1f};
            const float wn = 0.5f + 0.5f * WarpedFbm(wispNoise, wq + bend, wisp, params.warp * 1.2f);
            const float wispAlpha = params.wisps * Smoothstep(0.45f, 0.9f, wn) * Union(layout.wispArea, sp);

            // Wisps lie behind the body: thin, so they take the moonlight and face the sky.
            const float total = 1.0f - (1.0f - bodyAlpha) * (1.0f - wispAlpha);
            const float bodyShare = total > 0.0f ? bodyAlpha / total : 0.0f;
            coverage.At(x, y) = std::max(eroded, 0.4f * wispAlpha);
            direct.At(x, y) = bodyShare * bodyLit + (1.0f - bodyShare) * 0.8f;
            facing.At(x, y) = bodyShare * bodyOpen + (1.0f - bodyShare) * 0.8f;
            alpha.At(x, y) = total;
        }
    });

    // Fractal edges and thin strands can turn from clear to solid within a pixel or two; a light blur
    // of the alpha keeps every edge soft on screen. The border window comes after it, so the outermost
    // pixels stay exactly 0.
    // The shading fields are blurred along with it, premultiplied, so the colour that the softened
    // fringe shows is the colour of the edge it came from, not a bright halo.
    const float soften = std::max(0.8f, 2.0f * scale);
    for (size_t i = 0; i < alpha.values.size(); ++i) {
        direct.values[i] *= alpha.values[i];
        facing.values[i] *= alpha.values[i];
    }
    alpha = Blur(alpha, soften, BlurEdge::Clamp);
    direct = Blur(direct, soften, BlurEdge::Clamp);
    facing = Blur(facing, soften, BlurEdge::Clamp);
    for (size_t i = 0; i < alpha.values.size(); ++i) {
        const float a = std::max(alpha.values[i], 1e-6f);
        direct.values[i] = std::min(1.0f, direct.values[i] / a);
        facing.values[i] = std::min(1.0f, facing.values[i] / a);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float ix = static_cast<float>(std::min(x, w - 1 - x));
            const float iy = static_cast<float>(std::min(y, h - 1 - y));
            alpha.At(x, y) *= Smoothstep(0.0f, edgeMargin, std::min(ix, iy));
        }
    }

    // Pass 2: the cloud as a whole shadows itself away from the moon and its underside from the sky.
    // The marches read a blurred cover, so a small gap does not cast a hard ray of light through it.
    const Field bulk = Blur(coverage, std::max(1.0f, 0.012f * fh), BlurEdge::Clamp);
    Image image(w, h);
    const int steps = 24;
    const float moonStep = 0.4f * fh / static_cast<float>(steps);
    const float upStep = 0.6f * fh / static_cast<float>(steps);
    const float rimReach = 0.02f * fh;
    ParallelRows(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            float towardsMoon = 0.0f;
            float above = 0.0f;
            for (int i = 1; i <= steps; ++i) {
                const float s = moonStep * static_cast<float>(i);
                towardsMoon += bulk.Sample(fx + kMoonDir2D.x * s, fy - kMoonDir2D.y * s);
                above += bulk.Sample(fx, fy - upStep * static_cast<float>(i));
            }
            const float bulkShadow = std::exp(-7.0f * towardsMoon * moonStep / fh);
            const float skyOpen = std::exp(-3.5f * above * upStep / fh);

            const float c = coverage.At(x, y);
            // Silver lining: covered here but open sky a little way towards the moon.
            const float ahead =
                0.5f *
                (coverage.Sample(fx + kMoonDir2D.x * rimReach, fy - kMoonDir2D.y * rimReach) +
                 coverage.Sample(fx + kMoonDir2D.x * rimReach * 2.0f, fy - kMoonDir2D.y * rimReach * 2.0f));
            const float rim = Smoothstep(0.1f, 0.7f, c) * (1.0f - ahead) * bulkShadow * direct.At(x, y);
            const glm::vec3 colour = kShadow +
                                     kSkyAmbient * (0.3f + 0.7f * skyOpen) * (0.4f + 0.6f * facing.At(x, y)) +
                                     kMoonLight * direct.At(x, y) * bulkShadow + kWarmRim * rim * 0.45f;
            image.At(x, y) = glm::vec4(colour, alpha.At(x, y));
        }
    });
    return image;
}

}  // namespace art
