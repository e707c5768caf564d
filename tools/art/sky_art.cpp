/*
 * Paints the night backdrop as one linear-light image, in passes that each build on the pixels
 * left by the one before. MakeNightSky fills sky, band, moon and sea, then adds the stars, lays
 * the coast over them and draws the town's lights last. The coast takes two steps: MakeTown places
 * buildings and lights on the land, and MakeCoast turns land and buildings into outlines at
 * quarter-pixel steps. Both need the same land noise and horizon, or houses would float or sink.
 * Separate sub-seeds feed noises, stars and town, so changing the draws in one leaves the others
 * alone.
 */
#include "tools/art/sky_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/art/noise.h"
#include "tools/art/parallel.h"
#include "tools/art/rng.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

// Sky colours (linear light) from the zenith (t = 0) to the horizon (t = 1).
struct Stop {
    float t;
    glm::vec3 colour;
};
// The t values must rise and end at 1: SkyGradient takes the first stop at or beyond its t and
// blends from the stop before it.
constexpr std::array<Stop, 5> kSkyStops{{
    {0.00f, {0.0030f, 0.0030f, 0.0110f}},
    {0.35f, {0.0060f, 0.0065f, 0.0240f}},
    {0.65f, {0.0130f, 0.0135f, 0.0470f}},
    {0.88f, {0.0330f, 0.0280f, 0.0850f}},
    {1.00f, {0.0720f, 0.0520f, 0.1250f}},
}};
constexpr glm::vec3 kTownGlow{0.050f, 0.026f, 0.024f};
constexpr glm::vec3 kBandColour{0.026f, 0.024f, 0.042f};
constexpr glm::vec3 kMoonColour{0.96f, 0.93f, 0.84f};
constexpr glm::vec3 kMoonHalo{0.30f, 0.33f, 0.50f};
constexpr glm::vec3 kFarHills{0.020f, 0.016f, 0.042f};
constexpr glm::vec3 kNearLand{0.0040f, 0.0038f, 0.0100f};
constexpr glm::vec3 kSeaTop{0.010f, 0.012f, 0.028f};
constexpr glm::vec3 kSeaBottom{0.003f, 0.004f, 0.010f};

// Smooth (zero-slope) blend between neighbouring stops: no kinks for the eye to read as bands.
glm::vec3 SkyGradient(float t) {
    t = Saturate(t);
    // Starts at 1 because each step looks back one stop. For t = 0.5 the pair is 0.35 and 0.65, k
    // is 0.5, and the colour is their mean, (0.0095, 0.0100, 0.0355).
    for (size_t i = 1; i < kSkyStops.size(); ++i) {
        if (t <= kSkyStops[i].t) {
            const float k = Smoothstep(kSkyStops[i - 1].t, kSkyStops[i].t, t);
            return glm::mix(kSkyStops[i - 1].colour, kSkyStops[i].colour, k);
        }
    }
    return kSkyStops.back().colour;
}

// The coast's outline, one entry per quarter pixel column: y (pixels from the top) of the far hills
// and of the near land with its buildings.
struct Coast {
    int samplesPerPixel = 4;
    std::vector<float> farTop;
    std::vector<float> nearTop;
    // Lets the compositing pass skip the rows of open sky above the coast.
    float highest = 0.0f;  // smallest y of both outlines
};

// Filled by position in brace lists, so the order of these fields matters. The box of halfSize is
// painted in the colour itself; the glow is the same colour added on top, scaled by glowStrength.
struct Light {
    glm::vec2 centre;    // pixels
    glm::vec2 halfSize;  // pixels
    glm::vec3 colour;    // linear, before glow
    float glowRadius;    // gaussian sigma in pixels
    float glowStrength;
};

enum class Roof { Flat, Gable, Steeple };

// y grows downwards, so top is smaller than base and the roof rises to top - roofHeight. The
// outline comes from top and the roof; base only limits how far down windows may go.
struct Building {
    float left = 0.0f;
    float right = 0.0f;
    float base = 0.0f;  // y of the ground at the building
    float top = 0.0f;   // y of the eaves
    Roof roof = Roof::Flat;
    float roofHeight = 0.0f;
};

// Gives the y of the building's outline at x. Outside the walls it returns a huge y, so the
// std::min in MakeCoast leaves the land untouched there. The building must have some width, as
// half is a divisor.
float BuildingTop(const Building& b, float x) {
    if (x < b.left || x > b.right) {
        return 1e9f;
    }
    const float mid = 0.5f * (b.left + b.right);
    const float half = 0.5f * (b.right - b.left);
    // 0 at the middle of the building and 1 at either wall, so a gable gets its full roofHeight at
    // the middle and none at the walls.
    const float fromMid = std::fabs(x - mid) / half;
    switch (b.roof) {
        case Roof::Flat:
            return b.top;
        case Roof::Gable:
            return b.top - b.roofHeight * (1.0f - fromMid);
        case Roof::Steeple:
            // The spire stands on the middle 35% of the width, with flat shoulders beside it. A
            // steeple 14 pixels wide has a spire reaching 2.45 pixels to each side of its middle.
            return fromMid < 0.35f ? b.top - b.roofHeight * (1.0f - fromMid / 0.35f) : b.top;
    }
    return b.top;
}

struct Town {
    std::vector<Building> buildings;
    std::vector<Light> lights;
};

// Land height above the horizon (in picture heights) at u (fraction of the width): a town headland on
// the left sloping down to the shore, open sea in the middle, a small headland on the right.
float NearLandHeight(const GradientNoise& noise, float u) {
    const FbmSettings rough{4, 2.0f, 0.5f};
    // Both steps fall, since e0 is above e1: the headland is 0.040 high up to u = 0.05 and reaches
    // zero at u = 0.56.
    const float left = 0.034f * Smoothstep(0.5f, 0.05f, u) + 0.006f * Smoothstep(0.56f, 0.4f, u);
    const float right =
        0.026f * std::exp(-std::pow((u - 0.88f) / 0.075f, 2.0f)) + 0.008f * Smoothstep(0.74f, 1.0f, u);
    const float base = left + right;
    // The noise scales the height instead of being added to it, so the open sea, where base is
    // almost zero, stays flat.
    return base > 0.0f ? base * (1.0f + 0.25f * Fbm(noise, {u * 9.0f, 0.5f}, rough)) : 0.0f;
}

// With noise between -1 and 1 the hills stay between 0.008 and 0.020 of the picture height, 15 to
// 38 pixels at 1920 rows, so they show above the horizon across the whole width.
float FarHillHeight(const GradientNoise& noise, float u) {
    const FbmSettings rough{5, 2.0f, 0.5f};
    return 0.008f + 0.012f * (0.5f + 0.5f * Fbm(noise, {u * 3.0f, 4.5f}, rough));
}

// Everything random here comes from one generator in a fixed order: houses, windows, lamps. A lit
// window takes more draws than a dark one, so changing litWindows also moves the lamps, but not
// the houses.
Town MakeTown(const SkySpec& params, int w, int h, const GradientNoise& landNoise, float horizonY) {
    Rng rng(SubSeed(params.seed, 21));
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float px = fw / 1080.0f;  // one pixel of the full-size picture
    Town town;
    // Must stay the same formula as nearY in MakeCoast, or buildings lose their footing on the
    // land.
    auto groundAt = [&](float x) { return horizonY - NearLandHeight(landNoise, x / fw) * fh; };

    // Houses packed along the slope, a church steeple among them.
    const int steepleAt = rng.RangeInt(5, 9);
    float x = 0.01f * fw;
    for (int i = 0; x < 0.47f * fw; ++i) {
        Building b;
        // The row has more than ten houses even when all are widest, as each step is at most 35 px
        // over a stretch of about 497, so the steeple's index is reached.
        const bool steeple = i == steepleAt;
        const float width = (steeple ? rng.Range(13.0f, 16.0f) : rng.Range(12.0f, 30.0f)) * px;
        b.left = x;
        b.right = x + width;
        // The larger y is the lower corner on the slope. Heights are measured from there, and the
        // base goes a little deeper.
        const float ground = std::max(groundAt(b.left), groundAt(b.right));
        b.base = ground + 2.0f * px;
        // Houses shrink towards the shore: the factor is about 1 at the left edge and 0.44 at x =
        // 0.47 of the width. The steeple is exempt.
        const float tall =
            steeple ? rng.Range(40.0f, 48.0f) : rng.Range(12.0f, 30.0f) * (1.0f - 0.6f * x / (0.5f * fw));
        b.top = ground - tall * px;
        // Drawn for the steeple too, so both kinds of building make the same number of calls on
        // the generator.
        const float pick = rng.Next01();
        b.roof = steeple ? Roof::Steeple : (pick < 0.55f ? Roof::Gable : Roof::Flat);
        b.roofHeight = (steeple ? rng.Range(26.0f, 34.0f) : rng.Range(5.0f, 10.0f)) * px;
        town.buildings.push_back(b);
        // A negative gap overlaps two houses by up to 3 px, which is harmless because the outline
        // takes the higher one. The smallest step is still 12 - 3 = 9 px, so the loop ends.
        x = b.right + rng.Range(-3.0f, 5.0f) * px;
    }

    // Lit windows: a grid of slots on every wall, a share of them lit in warm tones.
    const float slotW = std::max(1.0f, 2.6f * px);
    const float slotH = std::max(1.0f, 3.6f * px);
    for (const Building& b : town.buildings) {
        // Slots start below the eaves and keep clear of the walls and ground. A full-size house 20
        // pixels wide has columns at 4 and 11 from its left wall; a steeple has room for one.
        for (float wy = b.top + 5.0f * px; wy + slotH < b.base - 6.0f * px; wy += 9.0f * px) {
            for (float wx = b.left + 4.0f * px; wx + slotW < b.right - 3.0f * px; wx += 7.0f * px) {
                // A share of 0 lights nothing, because a draw of 0 also fails this test.
                if (rng.Next01() >= params.litWindows) {
                    continue;
                }
                const glm::vec3 tone =
                    rng.Next01() < 0.7f ? glm::vec3(1.0f, 0.58f, 0.22f) : glm::vec3(1.0f, 0.78f, 0.45f);
                const float level = rng.Range(0.35f, 0.85f);
                town.lights.push_back({{wx + 0.5f * slotW, wy + 0.5f * slotH},
                                       {0.5f * slotW, 0.5f * slotH},
                                       tone * level,
                                       3.5f * px,
                                       0.06f});
            }
        }
    }
    // Lamps along the waterfront.
    for (float lx = 0.05f * fw; lx < 0.5f * fw; lx += rng.Range(22.0f, 40.0f) * px) {
        town.lights.push_back({{lx, groundAt(lx) - 3.0f * px},
                               {0.9f * px, 0.9f * px},
                               glm::vec3(1.0f, 0.72f, 0.4f) * 0.9f,
                               4.0f * px,
                               0.12f});
    }

    // The lighthouse on the right headland: a tapering tower, its lamp a small bright glow.
    const float lx = 0.885f * fw;
    const float ground = groundAt(lx);
    const float towerH = 58.0f * px;
    Building tower;
    tower.left = lx - 5.0f * px;
    tower.right = lx + 5.0f * px;
    tower.base = ground + 2.0f * px;
    tower.top = ground - towerH;
    tower.roof = Roof::Gable;
    tower.roofHeight = 7.0f * px;
    // The tower and the keeper's house are added after the window loop, so they get no random
    // windows; their two lights are placed by hand below.
    town.buildings.push_back(tower);
    Building keeper;
    keeper.left = lx - 20.0f * px;
    // One px past the tower's left wall, so no strip of sky shows between the two.
    keeper.right = lx - 4.0f * px;
    keeper.base = ground + 2.0f * px;
    keeper.top = std::max(groundAt(keeper.left), groundAt(keeper.right)) - 11.0f * px;
    keeper.roof = Roof::Gable;
    keeper.roofHeight = 5.0f * px;
    town.buildings.push_back(keeper);
    town.lights.push_back(
        {{lx, tower.top + 4.0f * px}, {2.5f * px, 2.5f * px}, glm::vec3(1.0f, 0.9f, 0.7f), 9.0f * px, 0.5f});
    town.lights.push_back({{keeper.left + 8.0f * px, keeper.top + 6.0f * px},
                           {1.3f * px, 1.8f * px},
                           glm::vec3(1.0f, 0.6f, 0.25f) * 0.7f,
                           3.5f * px,
                           0.06f});
    return town;
}

// Merges land and buildings into one height per sample, so the compositing pass needs to know
// nothing about buildings. Samples sit at the middle of their quarter column: the first is at x =
// 0.125.
Coast MakeCoast(int w, const Town& town, const GradientNoise& landNoise, const GradientNoise& hillNoise,
                float horizonY, float fh) {
    Coast coast;
    const int n = w * coast.samplesPerPixel;
    coast.farTop.resize(static_cast<size_t>(n));
    coast.nearTop.resize(static_cast<size_t>(n));
    coast.highest = horizonY;
    const float fw = static_cast<float>(w);
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(coast.samplesPerPixel);
        const float u = x / fw;
        float nearY = horizonY - NearLandHeight(landNoise, u) * fh;
        for (const Building& b : town.buildings) {
            nearY = std::min(nearY, BuildingTop(b, x));
        }
        const float farY = horizonY - FarHillHeight(hillNoise, u) * fh;
        coast.farTop[static_cast<size_t>(i)] = farY;
        coast.nearTop[static_cast<size_t>(i)] = nearY;
        coast.highest = std::min(coast.highest, std::min(farY, nearY));
    }
    return coast;
}

// Share of the pixel row [y, y + 1) that lies below an outline at `top`.
float Below(float top, float y) {
    // For an outline at 10.25, row 9 gives 0, row 10 gives 0.75 and row 11 gives 1.
    return Saturate(y + 1.0f - top);
}

// Exact coverage of a pixel by a gaussian star: the product of two differences of the normal CDF.
float GaussianCell(float lo, float hi, float centre, float sigma) {
    // Integrating over the pixel, instead of sampling its centre, keeps a small star equally
    // bright wherever it falls between pixels. sigma must be above zero; the star loop keeps it at
    // 0.35 or more.
    const float k = 1.0f / (sigma * 1.41421356f);
    return 0.5f * (std::erf((hi - centre) * k) - std::erf((lo - centre) * k));
}

// Takes exactly one draw. The limits are cumulative: 7% orange, 13% yellow, 7% blue and the
// remaining 73% a pale blue-white.
glm::vec3 StarTint(Rng& rng) {
    const float pick = rng.Next01();
    if (pick < 0.07f) {
        return {1.0f, 0.72f, 0.45f};  // orange giant
    }
    if (pick < 0.2f) {
        return {1.0f, 0.9f, 0.72f};  // yellow
    }
    if (pick < 0.27f) {
        return {0.68f, 0.78f, 1.0f};  // hot blue
    }
    return {0.88f, 0.92f, 1.0f};
}

}  // namespace

Image MakeNightSky(const SkySpec& params, float scale) {
    // Positions below are fractions of this rounded and floored size, so the layout still fits
    // when the minimum of 32 applies.
    const int w = std::max(32, static_cast<int>(std::lround(static_cast<float>(params.width) * scale)));
    const int h = std::max(32, static_cast<int>(std::lround(static_cast<float>(params.height) * scale)));
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    const float horizonY = params.horizon * fh;
    const glm::vec2 moon{params.moonX * fw, params.moonY * fh};
    const float moonR = params.moonRadius * fw;

    const GradientNoise bandNoise(SubSeed(params.seed, 11));
    const GradientNoise moonNoise(SubSeed(params.seed, 12));
    const GradientNoise landNoise(SubSeed(params.seed, 13));
    const GradientNoise hillNoise(SubSeed(params.seed, 14));
    const FbmSettings clumps{5, 2.0f, 0.55f};
    const FbmSettings maria{4, 2.0f, 0.5f};

    // The milky band runs from the upper left down towards the horizon on the right.
    const glm::vec2 bandFrom{0.0f, 0.12f * fh};
    const glm::vec2 bandDir = glm::normalize(glm::vec2(fw, 0.5f * fh - bandFrom.y));
    const glm::vec2 bandNormal{-bandDir.y, bandDir.x};
    // Gives the band's brightness at p and writes its narrower core through the pointer. Distances
    // are taken in picture widths, so the band keeps its shape at any scale. It only reads shared
    // state, so the parallel rows can call it together.
    auto bandAt = [&](glm::vec2 p, float* core) {
        const glm::vec2 r = p - bandFrom;
        const float across = glm::dot(r, bandNormal) / fw;
        const float along = glm::dot(r, bandDir) / fw;
        // Shifts the band's centre line sideways as it runs, by up to 3% of the width for noise
        // between -1 and 1.
        const float wobble = 0.03f * Fbm(bandNoise, {along * 2.0f, 7.7f}, clumps);
        const float profile = std::exp(-std::pow((across - wobble) / 0.13f, 2.0f));
        *core = std::exp(-std::pow((across - wobble) / 0.05f, 2.0f));
        const float clump = 0.5f + 0.5f * Fbm(bandNoise, p / (0.07f * fw), clumps);
        const float lanes = Smoothstep(
            0.5f, 0.75f, 0.5f + 0.5f * Fbm(bandNoise, {along * 9.0f, across * 30.0f + 3.0f}, clumps));
        // Lanes darken mostly the core: where lanes and core are both 1, a quarter of the light
        // remains, while the band's outer edges hardly change.
        return profile * clump * clump * (1.0f - 0.75f * lanes * *core);
    };

    // Sky, band, moon and halo.
    Image image(w, h);
    // Each call writes only its own row and otherwise reads shared data, which is what lets the
    // rows run in parallel.
    ParallelRows(h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            glm::vec3 c;
            if (p.y > horizonY) {
                c = glm::mix(kSeaTop, kSeaBottom, Smoothstep(horizonY, fh, p.y));
            } else {
                // In this branch horizonY is at least p.y, which is 0.5 or more, so the divisor is
                // not zero.
                const float t = p.y / horizonY;
                c = SkyGradient(t);
                const float u = p.x / fw;
                const float townSide = 0.35f + 0.65f * Smoothstep(0.65f, 0.1f, u);
                // The glow drops to 37% for every 0.03 of the picture height above the horizon,
                // about 58 pixels at 1920 rows.
                c += kTownGlow * townSide * std::exp(-(horizonY - p.y) / (0.03f * fh));
                float core = 0.0f;
                const float band = bandAt(p, &core);
                c += kBandColour * band * Smoothstep(1.0f, 0.75f, t);
                const float d = glm::length(p - moon);
                // Distance beyond the moon's rim in picture widths, held at 0 inside the disc. A
                // tight and a wide falloff are then summed into the halo.
                const float out = std::max(0.0f, d - moonR) / fw;
                c += kMoonHalo * (0.10f * std::exp(-out / 0.035f) + 0.025f * std::exp(-out / 0.18f));
                // Reaches past the disc's soft edge, which ends 0.8 pixels outside the radius, so
                // the blend has faded to nothing before this test cuts it off.
                if (d < moonR + 1.5f) {
                    // Capped at 1 because pixels on the soft rim lie beyond the radius and would
                    // put a negative number under the root below.
                    const float r = std::min(1.0f, d / moonR);
                    // Darkens towards the rim: 1 at the centre, 0.944 at r = 0.6 and 0.72 at the
                    // edge.
                    const float limb = 1.0f - 0.28f * (1.0f - std::sqrt(1.0f - r * r));
                    const glm::vec2 m = (p - moon) / moonR;
                    const float sea =
                        Smoothstep(-0.05f, 0.4f, Fbm(moonNoise, m * 0.9f + glm::vec2(2.0f, 5.0f), maria));
                    const float disc = Smoothstep(moonR + 0.8f, moonR - 0.8f, d);
                    c = glm::mix(c, kMoonColour * limb * (1.0f - 0.3f * sea), disc);
                }
            }
            image.At(x, y) = glm::vec4(c, 1.0f);
        }
    });

    // Stars: many faint, few bright, denser in the band; dimmed by the haze near the horizon and the
    // moon's glare. Each is an anti-aliased gaussian of under two pixels.
    {
        Rng rng(SubSeed(params.seed, 15));
        // The count follows the picture's area, so density looks alike at all scales: at scale
        // 0.5, 1400 stars become 350.
        const float area = scale * scale;
        const int uniform = static_cast<int>(static_cast<float>(params.stars) * area);
        const int inBand = uniform;
        for (int i = 0; i < uniform + inBand; ++i) {
            const glm::vec2 p{rng.Range(0.0f, fw), rng.Range(0.0f, horizonY)};
            // The fifth power makes bright stars rare: half of them fall below 0.031, and about
            // 13% exceed 0.5.
            const float magnitude = std::pow(rng.Next01(), 5.0f);
            const glm::vec3 tint = StarTint(rng);
            // Drawn for every star although only the second batch uses it, and before any skip, so
            // a dropped star does not shift the draws of the next.
            const float keep = rng.Next01();
            float core = 0.0f;
            const float band = bandAt(p, &core);
            // The second batch is scattered like the first, then thinned by the band's brightness,
            // so its survivors gather in the band.
            if (i >= uniform && keep > band * 0.8f) {
                continue;
            }
            const float haze = Smoothstep(horizonY, horizonY - 0.18f * fh, p.y);
            const float glare =
                1.0f - 0.9f * std::exp(-std::max(0.0f, glm::length(p - moon) - moonR) / (0.12f * fw));
            // The moon is already painted and stars are added on top, so a star here would shine
            // through the disc.
            if (glm::length(p - moon) < moonR + 2.0f) {
                continue;
            }
            const float bright = (i >= uniform ? 0.35f : 1.0f) * (0.05f + 1.4f * magnitude) * haze * glare;
            // At scale 1 this runs from 0.45 to 1 pixel. The square root shrinks stars more slowly
            // than the picture.
            const float sigma = std::max(0.35f, (0.45f + 0.55f * magnitude) * std::sqrt(scale));
            const int reach = static_cast<int>(std::ceil(3.0f * sigma)) + 1;
            const int cx = static_cast<int>(p.x);
            const int cy = static_cast<int>(p.y);
            for (int y = std::max(0, cy - reach); y <= std::min(h - 1, cy + reach); ++y) {
                const float gy = GaussianCell(static_cast<float>(y), static_cast<float>(y + 1), p.y, sigma);
                for (int x = std::max(0, cx - reach); x <= std::min(w - 1, cx + reach); ++x) {
                    const float gx =
                        GaussianCell(static_cast<float>(x), static_cast<float>(x + 1), p.x, sigma);
                    glm::vec4& px = image.At(x, y);
                    // Light is added, so overlapping stars build up. They can share pixels, which
                    // is why this loop must not simply be split between threads.
                    px = glm::vec4(glm::vec3(px) + tint * (bright * gx * gy * 2.2f), 1.0f);
                }
            }
        }
    }

    // The coast on the horizon, anti-aliased over quarter-pixel columns, then its lights.
    const Town town = MakeTown(params, w, h, landNoise, horizonY);
    const Coast coast = MakeCoast(w, town, landNoise, hillNoise, horizonY, fh);
    // Above this row the coast covers nothing. The last row below matters more: past the horizon
    // both outlines cover fully, so going further would paint land over the sea.
    const int firstRow = std::max(0, static_cast<int>(std::floor(coast.highest)) - 1);
    const int lastRow = std::min(h - 1, static_cast<int>(std::ceil(horizonY)) + 1);
    ParallelRows(lastRow - firstRow + 1, [&](int row) {
        const int y = firstRow + row;
        const float fy = static_cast<float>(y);
        const float hazeToHorizon = Smoothstep(horizonY - 0.03f * fh, horizonY, fy);
        for (int x = 0; x < w; ++x) {
            float far = 0.0f;
            float near = 0.0f;
            for (int s = 0; s < coast.samplesPerPixel; ++s) {
                const size_t i = static_cast<size_t>(x * coast.samplesPerPixel + s);
                far += Below(coast.farTop[i], fy);
                near += Below(coast.nearTop[i], fy);
            }
            far /= static_cast<float>(coast.samplesPerPixel);
            near /= static_cast<float>(coast.samplesPerPixel);
            glm::vec4& p = image.At(x, y);
            glm::vec3 c{p};
            // Hills go first and near land over them, so the town hides the hills behind it. The
            // hills brighten by up to 1.6 times towards the horizon.
            c = glm::mix(c, kFarHills * (1.0f + 0.6f * hazeToHorizon), far);
            c = glm::mix(c, kNearLand, near);
            p = glm::vec4(c, 1.0f);
        }
    });
    for (const Light& light : town.lights) {
        // The glow is cut at three sigmas, where about 1% of it is left. A window with sigma 3.5
        // and half width 1.3 reaches 13 pixels.
        const int reach = static_cast<int>(std::ceil(3.0f * light.glowRadius + light.halfSize.x)) + 1;
        const int cx = static_cast<int>(light.centre.x);
        const int cy = static_cast<int>(light.centre.y);
        for (int y = std::max(0, cy - reach); y <= std::min(h - 1, cy + reach); ++y) {
            for (int x = std::max(0, cx - reach); x <= std::min(w - 1, cx + reach); ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const glm::vec2 d = glm::abs(p - light.centre);
                // Box coverage of the window itself (soft by half a pixel), plus its glow.
                const float cover =
                    Saturate(light.halfSize.x + 0.5f - d.x) * Saturate(light.halfSize.y + 0.5f - d.y);
                const float r2 = glm::dot(d, d) / (light.glowRadius * light.glowRadius);
                const float glow = light.glowStrength * std::exp(-0.5f * r2);
                glm::vec4& px = image.At(x, y);
                // The box replaces the wall behind it and the glow is then added, so the middle of
                // the lighthouse lamp ends at 1.5 times its colour. Nothing here clamps the result
                // to 1.
                glm::vec3 c = glm::mix(glm::vec3(px), light.colour, cover) + light.colour * glow;
                px = glm::vec4(c, 1.0f);
            }
        }
    }
    return image;
}

}  // namespace art
