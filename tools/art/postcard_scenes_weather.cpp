// Postcards 9-16: weather, seasons and the town by day.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/postcard_elements.h"
#include "tools/art/postcard_scenes.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"

namespace art::scenes {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Thin streaks of foam on a rough sea, longer close by.
void WhiteCaps(Canvas& c, float horizon, int count, vec3 colour, float alpha) {
    // The reference advances the canvas's own generator, so the number of caps drawn here decides
    // which random values a later user of c.rng() receives.
    Rng& rng = c.rng();
    for (int i = 0; i < count; ++i) {
        // The braces fix the evaluation order, so x is drawn before y. The caps start 6 units
        // below the horizon, and horizon + 6 has to stay under 320 for the range to make sense.
        const vec2 p{rng.Range(0.0f, 512.0f), rng.Range(horizon + 6.0f, 320.0f)};
        const float near = Saturate((p.y - horizon) / 100.0f);
        // Size follows depth below the horizon. With the horizon at 214, a cap at y = 220 has near
        // = 0.06 and w of about 4, while one at y = 314 or lower has near = 1 and w = 19.
        const float w = 3.0f + 16.0f * near;
        c.Fill(
            [=](vec2 q) {
                // Height grows far more slowly than width, from about 0.5 to 1.25 as w goes from 4
                // to 19, which keeps even the closest caps as flat streaks.
                return SdEllipse(q, p, {w, 0.05f * w + 0.3f});
            },
            vec4(colour, alpha * (0.5f + 0.5f * near)), p - vec2(w + 2.0f), p + vec2(w + 2.0f));
    }
}

// How far into the fog a thing at `distance` (0 near, 1 far) fades.
vec4 Fogged(uint32_t colour, uint32_t fog, float distance) {
    // The fade is mixed into the colour and alpha stays 1, so nothing drawn earlier shows through
    // a fogged shape. glm::mix does not clamp, so distance has to stay within 0 to 1.
    return {glm::mix(Hex(colour), Hex(fog), distance), 1.0f};
}

}  // namespace

// Depth comes from painting order and from how much fog is mixed into each colour. Hills and
// lighthouse go down before the sea, the boats after the reflection, and the mist over all of
// them.
void SeaFog(Canvas& c) {
    constexpr float horizon = 190.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0xC8CED6}, {0.6f, 0xE4E6EA}, {1.0f, 0xF2F0EC}}};
    c.Sky(sky, 0.0f, horizon);
    // The light field works in pixels while the canvas calls take scene units, so both position
    // and radius are multiplied by the scale. The small strong dot is the sun's disc and the wide
    // weak one its halo.
    c.light().Dot(vec2(330.0f, 90.0f) * c.scale(), 14.0f * c.scale(), Hex(0xFFF6E0), 0.5f);
    c.light().Dot(vec2(330.0f, 90.0f) * c.scale(), 60.0f * c.scale(), Hex(0xFFF0D8), 0.12f);
    c.Below(c.Hills(horizon, 20.0f, 140.0f, 9),
            [](vec2, float) { return Fogged(0x8A929E, 0xE4E6EA, 0.75f); });
    // The tower takes 55 to 60 % of the same fog colour that the hills take at 75 %, so it reads
    // as standing in front of them.
    Lighthouse(c, {420.0f, horizon - 6.0f}, 62.0f, glm::mix(Hex(0x7A808E), Hex(0xE4E6EA), 0.55f),
               glm::mix(Hex(0x8A6A70), Hex(0xE4E6EA), 0.6f), true, std::numeric_limits<float>::quiet_NaN());
    Sea(c, horizon, 0xD8DCE0, 0x9AA2AE);
    c.Reflect(horizon, vec3(0.95f), 0.5f, 9);
    // The far boat is smaller, higher and half fog. The near one keeps its full dark colour, and
    // that contrast gives the water its depth.
    Boat(c, {190.0f, 222.0f}, 40.0f, glm::mix(Hex(0x4A505E), Hex(0xE0E2E6), 0.5f), Hex(0xFFD8A0), 0.5f, true);
    Boat(c, {300.0f, 262.0f}, 70.0f, Hex(0x3A4050), Hex(0xFFD8A0), 0.7f, true);
    // The two bands overlap between 200 and 220, so no clear strip is left between them. They have
    // to follow the boats in order to veil them.
    c.Mist(120.0f, 220.0f, Hex(0xF2F2F0), 0.75f, 1);
    c.Mist(200.0f, 320.0f, Hex(0xE8EAEC), 0.45f, 2);
    Bird(c, {120.0f, 110.0f}, 12.0f, vec4(Hex(0x6A707E), 0.7f), 0.4f);
    Bird(c, {140.0f, 100.0f}, 9.0f, vec4(Hex(0x6A707E), 0.6f), -0.2f);
}

void SummerStorm(Canvas& c) {
    constexpr float horizon = 214.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x14182A}, {0.6f, 0x2A3048}, {1.0f, 0x4A4A66}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, -20.0f, 150.0f, Hex(0x5A5E7A), Hex(0x181A2A), 0.85f, 120.0f, 10);
    // The lightning: a jagged bolt of white-violet with a branch, lighting the clouds around it.
    Rng& rng = c.rng();
    // The points are kept in scene units, where the horizon test is simple, and converted to
    // pixels only when the trails are drawn.
    std::vector<vec2> bolt{{300.0f, 40.0f}};
    // Each step goes down by at least 10 units, so the loop must end. From y = 40 it takes 8 to 17
    // steps to reach 210, and the sideways range of -14 to 10 makes the bolt lean left on average.
    while (bolt.back().y < horizon - 4.0f) {
        bolt.push_back(bolt.back() + vec2(rng.Range(-14.0f, 10.0f), rng.Range(10.0f, 22.0f)));
    }
    // The last step may overshoot to almost 232, below the waterline, so the end is pinned 2 units
    // above the horizon. The point before it lies above 210, so the bolt still ends going down.
    bolt.back().y = horizon - 2.0f;
    // Index 3 exists because the loop above adds at least eight points. A lower horizon value or
    // longer steps would have to keep at least three. The branch moves only to the right, away
    // from the bolt's general lean.
    std::vector<vec2> branch{bolt[3]};
    for (int k = 0; k < 4; ++k) {
        branch.push_back(branch.back() + vec2(rng.Range(6.0f, 16.0f), rng.Range(8.0f, 16.0f)));
    }
    const float s = c.scale();
    std::vector<vec2> px;
    for (const vec2& p : bolt) {
        px.push_back(p * s);
    }
    // Two passes over the same points make the glow: a thin, strong, almost white core here, then
    // a line several times wider in weak violet.
    c.light().Trail(px, 1.0f * s, 1.4f * s, vec3(0.9f, 0.9f, 1.0f), vec3(0.85f, 0.8f, 1.0f), 2.5f, 2.0f);
    c.light().Trail(px, 5.0f * s, 6.0f * s, vec3(0.6f, 0.5f, 1.0f), vec3(0.6f, 0.5f, 1.0f), 0.4f, 0.3f);
    std::vector<vec2> bx;
    for (const vec2& p : branch) {
        bx.push_back(p * s);
    }
    // The second width and strength are lower than the first, so the branch thins and dims towards
    // its tip.
    c.light().Trail(bx, 0.7f * s, 0.5f * s, vec3(0.9f, 0.9f, 1.0f), vec3(0.8f, 0.8f, 1.0f), 1.5f, 0.6f);
    c.light().Dot(vec2(300.0f, 60.0f) * s, 90.0f * s, vec3(0.45f, 0.42f, 0.7f), 0.35f);
    // Rain curtains hanging from the clouds on the left.
    const GradientNoise& n = c.noise();
    // The box is wider than the fades inside it on the left picture's open sides: the rain is
    // already zero at x = 260 and at y = 90, so the cuts at 280 and 80 leave no visible edge.
    c.Wash(
        [&](vec2 q) {
            // The second noise coordinate is constant, so the curtain varies only along one
            // slanted direction: a band shifts 1 unit to the right for every 5 units down.
            const float curtain = Smoothstep(
                0.1f, 0.6f, 0.5f + 0.5f * Fbm(n, {q.x / 40.0f - q.y / 200.0f, 3.0f}, {3, 2.0f, 0.5f}));
            // The noise changes quickly across and slowly downwards, which draws it out into thin,
            // nearly upright strands. They vary the curtain's strength around 0.6.
            const float streaks =
                0.6f + 0.4f * Fbm(n, {q.x / 1.5f + q.y / 9.0f, q.y / 40.0f}, {2, 2.0f, 0.5f});
            // Smoothstep is given its edges in falling order here, so the value drops as x grows:
            // full rain up to x = 80, none from x = 260.
            return vec4(Hex(0x6A7090), 0.5f * curtain * streaks * Smoothstep(260.0f, 80.0f, q.x) *
                                           Smoothstep(90.0f, 140.0f, q.y));
        },
        {0.0f, 80.0f}, {280.0f, horizon});
    // A low coast with a few lit windows, then the rough sea.
    c.Below(
        [](float x) {
            // Since y grows downwards, subtracting raises the land. Beyond x = 200 both terms
            // vanish and the profile lies 1 unit under the horizon, where the sea drawn later
            // covers it.
            return horizon + 1.0f - 16.0f * Smoothstep(200.0f, 40.0f, x) -
                   4.0f * std::sin(x * 0.07f) * Smoothstep(200.0f, 40.0f, x);
        },
        [](vec2, float) { return Solid(0x0E1020); });
    for (int i = 0; i < 6; ++i) {
        c.Window({20.0f + static_cast<float>(i) * 24.0f, horizon - 10.0f},
                 {23.0f + static_cast<float>(i) * 24.0f, horizon - 7.0f}, kLampWarm, 0.9f);
    }
    Sea(c, horizon, 0x3A3E58, 0x0A0C18);
    c.Reflect(horizon, vec3(0.8f, 0.8f, 1.0f), 0.55f, 10);
    // Foam goes on after the reflection so that it stays on top of the mirrored sky, and the rain
    // comes last to fall across the whole scene.
    WhiteCaps(c, horizon, 70, Hex(0xB8BED8), 0.35f);
    Rain(c, 500, -0.12f, vec3(0.7f, 0.72f, 0.9f), 0.12f, 10);
}

void HarvestMoon(Canvas& c) {
    constexpr float horizon = 206.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x0A0C2A}, {0.5f, 0x1E1E52}, {0.85f, 0x4A3266}, {1.0f, 0x7A4A6A}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(120, 150.0f, 0.8f, 11);
    // The disc reaches from y = 104 to y = 236, past the horizon at 206. The sea painted later
    // cuts off the lowest 30 units, which makes the moon appear to be rising.
    const vec2 moon{300.0f, 170.0f};
    const float r = 66.0f;
    const GradientNoise& n = c.noise();
    c.light().Dot(moon * c.scale(), 1.6f * r * c.scale(), Hex(0xFF8A3A), 0.22f);
    c.Fill([=](vec2 q) { return SdCircle(q, moon, r); },
           [&](vec2 q, float) {
               // m is the position within the disc as a fraction of its radius, so the edge lies
               // at length 1 and the shading below does not depend on r.
               const vec2 m = (q - moon) / r;
               const float maria = Smoothstep(0.1f, 0.5f, Fbm(n, m * 1.4f + vec2(4.0f), {4, 2.0f, 0.5f}));
               // The square root is the height of a unit sphere above the disc, so brightness
               // falls from 1 at the centre to 0.75 at the rim; at 0.8 of the radius it is 0.9.
               // Saturate keeps edge samples just outside the disc from taking the root of a
               // negative number, which would give NaN.
               const float limb = 1.0f - 0.25f * (1.0f - std::sqrt(Saturate(1.0f - glm::dot(m, m))));
               vec3 col = glm::mix(Hex(0xFFB860), Hex(0xE8702A), Saturate(0.5f + 0.5f * m.y));
               col *= limb * (1.0f - 0.22f * maria);
               return vec4(col, 1.0f);
           },
           moon - vec2(r + 2.0f), moon + vec2(r + 2.0f));
    // The headland and its lighthouse stand in front of the moon.
    const auto land = [](float x) {
        // A bell curve with its peak at x = 220 raises the headland by up to 34 units. Far from
        // the peak the ground returns to about the horizon, where the sea hides it.
        const float u = (x - 220.0f) / 170.0f;
        return horizon + 2.0f - 34.0f * std::exp(-u * u * 1.8f) - 3.0f * std::sin(x * 0.09f);
    };
    c.Below(land, [](vec2, float) { return Solid(0x0C0A1C); });
    // The base is looked up from the land profile and sunk 2 units into it, so moving the tower or
    // reshaping the headland leaves no gap beneath it.
    Lighthouse(c, {268.0f, land(268.0f) + 2.0f}, 86.0f, Hex(0x16122A), Hex(0x100C20), true,
               std::numeric_limits<float>::quiet_NaN());
    c.Fill(
        [&](vec2 q) {
            return SdRoundBox(q, {236.0f, land(236.0f) - 5.0f}, {12.0f, 7.0f}, 0.5f);
        },
        Solid(0x100C20));
    // Both corners use the ground height at x = 236, the centre of the hut, so the window keeps
    // its height and place in the wall although the ground slopes.
    c.Window({232.0f, land(236.0f) - 8.0f}, {236.0f, land(236.0f) - 4.0f}, kLampWarm, 0.8f);
    Sea(c, horizon, 0x3A2A52, 0x0A0A1E);
    c.Reflect(horizon, vec3(0.85f, 0.7f, 0.75f), 0.75f, 11);
    // The moon's orange road on the water.
    LightField& light = c.light();
    // This loop writes straight into the light field, so it runs over pixels. It has to follow the
    // scale in its starting row and convert each position back.
    for (int y = static_cast<int>(horizon * c.scale()); y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            // The pixel's centre is turned into scene units, so the pattern keeps its size when
            // the picture is rendered at another scale.
            const vec2 q = vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / c.scale();
            const float depth = q.y - horizon;
            // Glints are stretched sideways with depth, from 4 units at the horizon to 14 at a
            // depth of 100, while their height stays the same. The threshold leaves gaps between
            // them.
            const float glint =
                Smoothstep(0.2f, 0.65f, Fbm(n, {q.x / (4.0f + 0.1f * depth), q.y / 1.4f}, {3, 2.0f, 0.5f}));
            // The road widens towards the viewer: light falls to about 37 % at 30 units from the
            // moon's x on the horizon, and at 80 units at a depth of 100. pow accepts the negative
            // base left of the moon because the exponent is a whole number.
            const float road = std::exp(-std::pow((q.x - moon.x) / (30.0f + 0.5f * depth), 2.0f));
            // Light is added, not assigned, so glow already stored in these pixels is kept.
            light.At(x, y) += Hex(0xFFA050) * (glint * road * 0.8f);
        }
    }
}

// The view outside is painted across the full width first, and the frame then covers what the
// window would not show. Sill, cup and pot come after the frame because they stand in front of it.
void TeaHouseWindow(Canvas& c) {
    // Outside: the evening over the bay and the lighthouse.
    constexpr float horizon = 196.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x3A4A8A}, {0.5f, 0x8A7AB0}, {0.85f, 0xF0A890}, {1.0f, 0xFFD4A8}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, 40.0f, 140.0f, Hex(0xFFC8B0), Hex(0x7A6A9A), 0.35f, 100.0f, 12);
    Sea(c, horizon, 0xC89AA8, 0x4A4070);
    // The hill's crest is at y = 175 for x = 330. The lighthouse uses the same x and a base at
    // 176, so the two have to be moved together.
    c.Below([](float x) { return horizon + 1.0f - 22.0f * std::exp(-std::pow((x - 330.0f) / 40.0f, 2.0f)); },
            [](vec2, float) { return Solid(0x3A2E50); });
    Lighthouse(c, {330.0f, horizon - 20.0f}, 50.0f, Hex(0xE8E0E8) * 0.6f, Hex(0xA83A4A) * 0.6f, true,
               std::numeric_limits<float>::quiet_NaN());
    c.Reflect(horizon, vec3(0.85f, 0.75f, 0.85f), 0.7f, 12);
    // Inside: the wooden frame with its cross of mullions, the sill, the cup and the teapot.
    const vec3 wood = Hex(0x3A2418);
    const vec3 woodLit = Hex(0x8A5A32);
    auto frame = [](vec2 q) {
        // The outer box extends beyond the picture on all four sides, so only the inner edge of
        // the wall can be seen. The opening spans x 56 to 456 and y 22 to 258.
        const float outer = SdRoundBox(q, {256.0f, 160.0f}, {300.0f, 200.0f}, 0.0f);
        float d = Subtract(outer, SdRoundBox(q, {256.0f, 140.0f}, {200.0f, 118.0f}, 4.0f));
        // Taking the minimum of distances joins shapes, so the mullions become part of the frame
        // and share its grain and edge highlight.
        d = std::min(d, SdRoundBox(q, {256.0f, 140.0f}, {4.5f, 118.0f}, 0.0f));
        d = std::min(d, SdRoundBox(q, {256.0f, 118.0f}, {200.0f, 4.5f}, 0.0f));
        return d;
    };
    // The same distance function goes to BlockLight and Fill, so the light mask and the painted
    // wood keep one outline when the frame is changed.
    c.BlockLight(frame);
    c.Fill(frame, [&](vec2 q, float d) {
        const float grain = 0.5f + 0.5f * Fbm(c.noise(), {q.x / 40.0f, q.y / 2.5f}, {3, 2.0f, 0.5f});
        vec3 col = glm::mix(wood, woodLit, 0.25f + 0.3f * grain);
        // d is negative inside the wood and 0 at its edge, so this brightens a rim 3 units wide.
        col = glm::mix(col, woodLit * 1.3f, Smoothstep(-3.0f, 0.0f, d) * 0.4f);
        // Warm lamplight from inside on the left.
        col *= 0.7f + 0.6f * Saturate(1.0f - q.x / 512.0f);
        return vec4(col, 1.0f);
    });
    c.Fill(
        [](vec2 q) {
            // The top of the sill is at 258, exactly the lower edge of the window opening, and the
            // gradient below starts from the same value.
            return SdRoundBox(q, {256.0f, 268.0f}, {240.0f, 10.0f}, 2.0f);
        },
        [&](vec2 q, float) {
            return vec4(glm::mix(woodLit * 1.2f, wood, Saturate((q.y - 258.0f) / 20.0f)), 1.0f);
        });
    const vec2 cup{190.0f, 252.0f};
    c.Fill([=](vec2 q) { return SdEllipse(q, cup + vec2(0.0f, 5.0f), {26.0f, 5.0f}); }, Solid(0xE8E4EE));
    c.Fill(
        [=](vec2 q) {
            // The first two radii belong to the top corners and the last two to the bottom ones,
            // which gives the cup a nearly square rim and a round base.
            return SdRoundBox4(q, cup - vec2(0.0f, 8.0f), {16.0f, 12.0f}, {2.0f, 2.0f, 12.0f, 12.0f});
        },
        [=](vec2 q, float) {
            return vec4(glm::mix(Hex(0xFFFFFF), Hex(0xB8B4C8), Saturate((q.x - cup.x + 16.0f) / 32.0f)),
                        1.0f);
        });
    c.Fill([=](vec2 q) { return Shell(SdCircle(q, cup + vec2(18.0f, -9.0f), 6.0f), 1.6f); }, Solid(0xD8D4E4));
    c.Fill([=](vec2 q) { return SdEllipse(q, cup - vec2(0.0f, 19.0f), {15.0f, 3.0f}); }, Solid(0xC8A84A));
    // Steam rising in two soft wisps.
    for (int k = 0; k < 2; ++k) {
        std::vector<vec2> wisp;
        for (int i = 0; i <= 12; ++i) {
            // t runs from 0 at the cup to 1 at the top, 46 units higher. The sway covers a little
            // less than one full wave, and the offset of 2 radians keeps the second wisp from
            // copying the first.
            const float t = static_cast<float>(i) / 12.0f;
            wisp.push_back((cup + vec2(-5.0f + 10.0f * static_cast<float>(k) +
                                           6.0f * std::sin(t * 6.0f + static_cast<float>(k) * 2.0f),
                                       -24.0f - 46.0f * t)) *
                           c.scale());
        }
        // The strength ends at 0, so each wisp dissolves instead of stopping at a visible tip.
        c.light().Trail(wisp, 1.5f * c.scale(), 3.0f * c.scale(), vec3(0.6f), vec3(0.25f), 0.35f, 0.0f);
    }
    const vec2 pot{330.0f, 240.0f};
    c.Fill(
        [=](vec2 q) {
            const float body = SdEllipse(q, pot, {26.0f, 20.0f});
            const float spout = SdTaper(q, pot + vec2(20.0f, 4.0f), pot + vec2(40.0f, -12.0f), 5.0f, 2.5f);
            const float lid = SdEllipse(q, pot - vec2(0.0f, 20.0f), {12.0f, 4.0f});
            const float knob = SdCircle(q, pot - vec2(0.0f, 25.0f), 3.5f);
            const float handle = Shell(SdEllipse(q, pot - vec2(22.0f, 0.0f), {11.0f, 11.0f}), 2.0f);
            // All parts are joined into one shape before filling, so a single gradient runs across
            // the pot and no seams show where spout, lid and handle meet the body.
            return std::min(std::min(std::min(body, spout), std::min(lid, knob)), handle);
        },
        [=](vec2 q, float) {
            return vec4(glm::mix(Hex(0x4A6A5A), Hex(0x1E2E28), Saturate((q.x - pot.x + 26.0f) / 60.0f)),
                        1.0f);
        });
    c.light().Dot(vec2(60.0f, 200.0f) * c.scale(), 120.0f * c.scale(), Hex(0xFFB060), 0.12f);
}

void SandDunes(Canvas& c) {
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x1A1A48}, {0.5f, 0x3A2E6A}, {0.82f, 0xB86A78}, {1.0f, 0xF0A87A}}};
    c.Sky(sky, 0.0f, 170.0f);
    c.Stars(110, 120.0f, 0.8f, 13);
    const vec2 moon{390.0f, 50.0f};
    c.Fill(
        [=](vec2 q) {
            // The cutting circle is smaller but shifted up and to the right, past the moon's rim,
            // which leaves a crescent about 8 units thick at the lower left.
            return Subtract(SdCircle(q, moon, 12.0f), SdCircle(q, moon + vec2(5.0f, -3.0f), 10.0f));
        },
        Solid(0xFFF0C8));
    c.light().Dot(moon * c.scale(), 24.0f * c.scale(), Hex(0xFFD8A0), 0.15f);
    // Dune after dune, far ones hazy; wind ripples run across each face.
    const std::array<std::array<uint32_t, 2>, 4> tones{
        {{0xA06A6A, 0xC88A78}, {0xB8784A, 0xE8A868}, {0x9A5A3A, 0xD89058}, {0x6A3A2A, 0xB8703E}}};
    const GradientNoise& n = c.noise();
    // A dune's profile along the wind: a long windward slope up to the crest at 70 % of its length,
    // then a short, steep lee face. `phase` says where in its dune a point lies (0 to 1).
    auto profile = [](float t) {
        // Both branches reach 1 at t = 0.7, so the crest has no step. The power 1.3 hollows the
        // windward foot, while 0.7 holds the lee side high before it drops: halfway along each,
        // the heights are about 0.64 and 0.78.
        return t < 0.7f ? std::pow(std::sin(t / 0.7f * 1.5708f), 1.3f)
                        : std::pow(std::cos((t - 0.7f) / 0.3f * 1.5708f), 0.7f);
    };
    // Rows go from far to near so that each covers the foot of the one behind. Base, height and
    // width grow together: 178, 14 and 150 for the first row, 298, 50 and 360 for the last.
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        const float base = 178.0f + 40.0f * fi;
        const float height = 14.0f + 12.0f * fi;
        const float width = 150.0f + 70.0f * fi;
        const float offset = 0.37f * fi;
        auto phase = [=, &n](float x) {
            // The noise bends the spacing of the dunes so they do not repeat evenly, and the
            // row-dependent second coordinate gives each row its own bends.
            const float u = x / width + offset + 0.12f * Fbm(n, {x / 200.0f, fi * 3.0f}, {2, 2.0f, 0.5f});
            // Subtracting the floor leaves the fraction even where u is negative, which a plain
            // cast to int would not do.
            return u - std::floor(u);
        };
        auto top = [=](float x) {
            const float u = x / width + offset;
            const float size = 0.75f + 0.25f * std::sin(std::floor(u) * 2.3f + fi);
            return base - height * size * profile(phase(x));
        };
        const auto colours = tones[static_cast<size_t>(i)];
        c.Below(top, [=, &n](vec2 q, float d) {
            // The windward slope faces the afterglow and is lit; the lee face is in shade.
            const float t = phase(q.x);
            // (Deeper below the surface the sand keeps a middle tone, so no face reads as a wall.)
            const float lee = Smoothstep(0.66f, 0.76f, t) * (1.0f - Smoothstep(0.94f, 1.0f, t));
            // Brightness climbs from 0.55 at the windward foot to 1 at t = 0.6 and is pulled to
            // 0.15 on the lee face. At t = 0.85, for example, lee is 1 and the surface gets 0.15.
            float lit = glm::mix(0.55f + 0.45f * Smoothstep(0.0f, 0.6f, t), 0.15f, lee);
            lit = glm::mix(lit, 0.5f, Smoothstep(-3.0f, -22.0f, d));
            vec3 col = glm::mix(Hex(colours[0]) * 0.8f, Hex(colours[1]), lit);
            // The x term slants the ripples and the noise makes them waver. Their spacing grows
            // from about 7 units on the farthest row to about 12 on the nearest.
            const float ripple =
                0.5f + 0.5f * std::sin((q.y + 0.3f * q.x + 6.0f * Fbm(n, q / 30.0f, {2, 2.0f, 0.5f})) *
                                       (0.9f - 0.12f * fi));
            col *= 0.93f + 0.08f * ripple;
            col *= 0.8f + 0.2f * Smoothstep(-60.0f, -3.0f, d);
            // The bright line along the crest is scaled by lit, so it stays weak on the shaded
            // face, and the min keeps the boosted colour from passing 1.
            col = glm::mix(col, glm::min(col * 1.3f, vec3(1.0f)), Smoothstep(-2.5f, 0.0f, d) * lit);
            return vec4(col, 1.0f);
        });
    }
    // Sand blowing off the nearest crest.
    c.Wash(
        [&](vec2 q) {
            const float streak = 0.5f + 0.5f * Fbm(n, {q.x / 80.0f, q.y / 4.0f}, {3, 2.0f, 0.5f});
            // The two fades open the layer between y = 200 and 240 and close it between 250 and
            // 300, inside the box, so its borders do not show.
            return vec4(Hex(0xF0C090),
                        0.22f * streak * Smoothstep(200.0f, 240.0f, q.y) * Smoothstep(300.0f, 250.0f, q.y));
        },
        {0.0f, 190.0f}, {512.0f, 310.0f});
    Person(c, {150.0f, 196.0f}, 10.0f, Solid(0x2A1A22));
}

void FishermensChapel(Canvas& c) {
    constexpr float horizon = 190.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x4A6AB0}, {0.55f, 0x8AA0D0}, {0.85f, 0xF0B8B8}, {1.0f, 0xFFD8B0}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, 30.0f, 130.0f, Hex(0xFFF0F0), Hex(0x8A90C0), 0.38f, 120.0f, 14);
    Sea(c, horizon, 0xC0B0C8, 0x3A4A7A);
    c.Reflect(horizon, vec3(0.85f, 0.85f, 0.95f), 0.6f, 14);
    // Rocks and grass the chapel stands on.
    const GradientNoise& n = c.noise();
    const auto ground = [](float x) {
        return 236.0f - 30.0f * std::exp(-std::pow((x - 250.0f) / 170.0f, 2.0f)) + 4.0f * std::sin(x * 0.05f);
    };
    c.Below(ground, [&](vec2 q, float d) {
        const float v = 0.5f + 0.5f * Fbm(n, q / 10.0f, {4, 2.0f, 0.5f});
        // Grass over the top, rock breaking through it and along the shore below.
        const vec3 grass = glm::mix(Hex(0x3E6A34), Hex(0x6A9A4A), v);
        const vec3 stone = glm::mix(Hex(0x4A4A58), Hex(0x8A8290), v);
        const float outcrop =
            Smoothstep(0.58f, 0.72f, 0.5f + 0.5f * Fbm(n, q / 26.0f + vec2(5.0f), {3, 2.0f, 0.5f}));
        // Rock takes over gradually from y = 250 and is complete at 300. It is added to the
        // outcrops, so the sum needs the clamp in the next line.
        const float shore = Smoothstep(250.0f, 300.0f, q.y);
        vec3 col = glm::mix(grass, stone, Saturate(outcrop + shore));
        col = glm::mix(col, Hex(0x8AB06A), 0.4f * Smoothstep(-4.0f, 0.0f, d));
        return vec4(col, 1.0f);
    });
    const vec3 blue = Hex(0x3A6AC0);
    const vec3 white = Hex(0xF4F2F0);
    // The walls' base is 4 units below the ground at the hill's centre, so they stay bedded where
    // the ground dips. The chapel's parts are all measured from this value. The name hides the
    // library's unqualified floor function in this scope.
    const float floor = ground(250.0f) + 4.0f;
    // Nave with a pitched roof, and the bell tower with an open arch holding two brass bells.
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox(q, {230.0f, floor - 28.0f}, {46.0f, 28.0f}, 0.5f);
        },
        [=](vec2 q, float) { return vec4(blue * (0.85f + 0.2f * Saturate((230.0f - q.x) / 60.0f)), 1.0f); });
    // The roof's base overlaps the wall by 1 unit and its eaves stick out 4 on each side. The
    // tower is painted afterwards and covers the right-hand tip.
    const std::array<vec2, 3> roof{
        {{180.0f, floor - 55.0f}, {230.0f, floor - 84.0f}, {280.0f, floor - 55.0f}}};
    c.Polygon(roof, vec4(white, 1.0f));
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox(q, {298.0f, floor - 48.0f}, {20.0f, 48.0f}, 0.5f);
        },
        [=](vec2, float) { return vec4(blue * 0.9f, 1.0f); });
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox4(q, {298.0f, floor - 98.0f}, {13.0f, 12.0f}, {12.0f, 12.0f, 0.0f, 0.0f});
        },
        vec4(Hex(0x20304A), 1.0f));
    const std::array<vec2, 3> spire{
        {{274.0f, floor - 110.0f}, {298.0f, floor - 140.0f}, {322.0f, floor - 110.0f}}};
    c.Polygon(spire, vec4(white, 1.0f));
    c.Fill(
        [=](vec2 q) {
            // This ledge spans the line where spire and arch meet, 110 units above the floor, so
            // it has to be painted after both.
            return SdRoundBox(q, {298.0f, floor - 108.0f}, {24.0f, 3.0f}, 0.5f);
        },
        vec4(white, 1.0f));
    // The lips of the two bells together span 285.5 to 310.5, just inside the dark arch from 285
    // to 311. Wider bells or other positions would spill over its sides.
    for (const float bx : {292.0f, 304.0f}) {
        const vec2 b{bx, floor - 100.0f};
        c.Fill(
            [=](vec2 q) {
                const float bell = SdRoundBox4(q, b, {5.0f, 6.0f}, {4.5f, 4.5f, 1.0f, 1.0f});
                return std::min(bell, SdRoundBox(q, b + vec2(0.0f, 6.0f), {6.5f, 1.2f}, 0.6f));
            },
            [=](vec2 q, float) {
                return vec4(glm::mix(Hex(0xFFE08A), Hex(0xB8802A), Saturate((q.x - b.x + 5.0f) / 10.0f)),
                            1.0f);
            });
    }
    for (const float wx : {205.0f, 230.0f, 255.0f}) {
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox4(q, {wx, floor - 30.0f}, {5.0f, 10.0f}, {5.0f, 5.0f, 0.0f, 0.0f});
            },
            vec4(white, 1.0f));
        // The lit pane is smaller than the white arch on every side, which leaves the arch visible
        // as a surround.
        c.Window({wx - 3.5f, floor - 36.0f}, {wx + 3.5f, floor - 22.0f}, Hex(0xFFC870), 0.9f);
    }
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox4(q, {298.0f, floor - 12.0f}, {7.0f, 12.0f}, {7.0f, 7.0f, 0.0f, 0.0f});
        },
        vec4(Hex(0x6A3A2A), 1.0f));
    // Boats pulled up below, gulls over the bay.
    Boat(c, {110.0f, 262.0f}, 54.0f, Hex(0xC8463A) * 0.8f, Hex(0xFFD8A0), 0.0f, false);
    Boat(c, {420.0f, 250.0f}, 44.0f, Hex(0x3A8AC8) * 0.8f, Hex(0xFFD8A0), 0.0f, false);
    for (int i = 0; i < 4; ++i) {
        Bird(c, {90.0f + 40.0f * static_cast<float>(i), 70.0f + 14.0f * static_cast<float>(i % 2)}, 12.0f,
             Solid(0xF4F4F8), 0.35f);
    }
    c.Wash([](vec2 q) { return vec4(Hex(0xFFE0C0), 0.1f * Saturate(1.0f - q.y / 320.0f)); });
}

void WorkshopYard(Canvas& c) {
    const std::array<ColourStop, 3> sky{{{0.0f, 0x5AA0E0}, {0.7f, 0xA8D4F0}, {1.0f, 0xE4F2F6}}};
    c.Sky(sky, 0.0f, 150.0f);
    Clouds(c, 10.0f, 70.0f, Hex(0xFFFFFF), Hex(0xC0D8EC), 0.3f, 90.0f, 15);
    c.light().Dot(vec2(60.0f, 30.0f) * c.scale(), 50.0f * c.scale(), Hex(0xFFF8E0), 0.4f);
    // The workshop: a long shed with a wide door and a roof of corrugated sheets.
    c.Fill(
        [](vec2 q) {
            return SdRoundBox(q, {300.0f, 140.0f}, {220.0f, 40.0f}, 0.5f);
        },
        [](vec2 q, float) {
            const float boards = 0.9f + 0.1f * std::sin(q.x * 0.9f);
            return vec4(Hex(0xC89A6A) * boards, 1.0f);
        });
    // The right end lies beyond the picture's edge at 512, so the roof appears to continue out of
    // view.
    const std::array<vec2, 4> roof{{{70.0f, 102.0f}, {530.0f, 102.0f}, {530.0f, 84.0f}, {90.0f, 84.0f}}};
    c.Polygon(roof, Solid(0x8A4A3A));
    c.Fill([](vec2 q) { return SdRoundBox(q, {240.0f, 150.0f}, {34.0f, 30.0f}, 0.5f); }, Solid(0x3A2A22));
    c.Fill([](vec2 q) { return SdRoundBox(q, {390.0f, 128.0f}, {20.0f, 12.0f}, 0.5f); }, Solid(0x5A7A9A));
    // The yard in sun, shadows of the racks on it.
    c.Below([](float) { return 180.0f; },
            [](vec2 q, float) {
                return vec4(glm::mix(Hex(0xE0C8A0), Hex(0xB89A78), Saturate((q.y - 180.0f) / 140.0f)), 1.0f);
            });
    // Racks: trays on legs, each tray a row of coloured stars drying like sweets.
    Rng& rng = c.rng();
    const std::array<uint32_t, 6> sweets{0xFF4A5A, 0x4AC86A, 0x4A8AF0, 0xFFC83A, 0xB05AE8, 0xFF8A3A};
    for (int r = 0; r < 3; ++r) {
        // near goes 0, 0.5, 1 over the three racks and drives their width, depth, spacing and
        // sweet size. Far racks are painted first so nearer ones can overlap them.
        const float near = static_cast<float>(r) / 2.0f;
        const float y = 200.0f + 48.0f * static_cast<float>(r);
        const float x0 = 40.0f - 20.0f * near;
        const float x1 = 470.0f + 20.0f * near;
        const float depth = 10.0f + 8.0f * near;
        c.Fill(
            [=](vec2 q) {
                // The shadow is shifted 6 units to the right because the sun's glow is at the
                // upper left, and it lies just below the feet of the legs.
                return SdRoundBox(q, {0.5f * (x0 + x1) + 6.0f, y + 24.0f}, {0.5f * (x1 - x0), 3.0f}, 2.0f);
            },
            vec4(Hex(0x5A4030), 0.3f));
        for (const float lx : {x0 + 4.0f, x1 - 4.0f, 0.5f * (x0 + x1)}) {
            c.Fill([=](vec2 q) { return SdCapsule(q, {lx, y}, {lx, y + 22.0f}, 1.6f); }, Solid(0x6A4A30));
        }
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox(q, {0.5f * (x0 + x1), y}, {0.5f * (x1 - x0), 0.5f * depth}, 1.0f);
            },
            [=](vec2 q, float) {
                // The tray is only half as tall as this gradient, so the visible part runs from a
                // quarter to three quarters of the way between the two browns.
                return vec4(
                    glm::mix(Hex(0xB8865A), Hex(0x8A5A3A), Saturate((q.y - y + depth) / (2.0f * depth))),
                    1.0f);
            });
        const float pitch = 9.0f + 4.0f * near;
        // The spacing comes to 9, 11 and 13, which floats hold exactly, so the additions do not
        // drift. The far rack gets 47 positions, from 48 to 462.
        for (float x = x0 + 8.0f; x < x1 - 6.0f; x += pitch) {
            for (int k = 0; k < 2; ++k) {
                // The second row is shifted by half a spacing and lies further forward, so the
                // sweets are staggered and the front ones are painted over the back ones.
                const vec2 p{x + (k == 1 ? 0.5f * pitch : 0.0f),
                             y - 0.25f * depth + static_cast<float>(k) * 0.45f * depth};
                // The upper bound has to remain the last index of sweets; change both when adding
                // a colour.
                const vec3 col = Hex(sweets[static_cast<size_t>(rng.RangeInt(0, 5))]);
                const float rad = 2.8f + 1.6f * near;
                c.Fill([=](vec2 q) { return SdCircle(q, p, rad); },
                       [=](vec2 q, float) {
                           // Light comes from the upper left: the value is 0.6 at the centre,
                           // reaches 1 at the top and falls to 0.1 at the bottom.
                           const float lit = Saturate(0.6f - (q.y - p.y + 0.4f * (q.x - p.x)) / (2.0f * rad));
                           return vec4(glm::mix(col * 0.6f, glm::mix(col, vec3(1.0f), 0.35f), lit), 1.0f);
                       },
                       p - vec2(rad + 1.0f), p + vec2(rad + 1.0f));
            }
        }
    }
    Person(c, {500.0f, 230.0f}, 40.0f, Solid(0x3A3A5A));
}

void KitesOnSunday(Canvas& c) {
    const std::array<ColourStop, 5> sky{
        {{0.0f, 0x2A3A7A}, {0.4f, 0x5A7AB8}, {0.75f, 0xC8B0C0}, {0.92f, 0xFFC8A0}, {1.0f, 0xFFE0B0}}};
    c.Sky(sky, 0.0f, 250.0f);
    c.light().Twinkle(vec2(70.0f, 34.0f) * c.scale(), 7.0f * c.scale(), vec3(1.0f, 0.97f, 0.9f), 1.4f);
    Clouds(c, 120.0f, 220.0f, Hex(0xFFD8C0), Hex(0x9A8AB0), 0.3f, 130.0f, 16);
    // The hill where the children stand.
    const auto hill = [](float x) {
        return 250.0f - 44.0f * std::exp(-std::pow((x - 300.0f) / 200.0f, 2.0f)) + 3.0f * std::sin(x * 0.04f);
    };
    c.Below(c.Hills(236.0f, 20.0f, 100.0f, 16), [](vec2, float) { return Solid(0x4A4A78); });
    c.Below(hill, [&](vec2 q, float d) {
        const float v = 0.5f + 0.5f * Fbm(c.noise(), q / 12.0f, {3, 2.0f, 0.5f});
        vec3 col = glm::mix(Hex(0x243A2A), Hex(0x3A5A36), v);
        col = glm::mix(col, Hex(0x8A8A5A), 0.4f * Smoothstep(-4.0f, 0.0f, d));
        return vec4(col, 1.0f);
    });
    Rng& rng = c.rng();
    const std::array<uint32_t, 7> colours{0xE8404A, 0xFFC030, 0x3AA8E8, 0x8A4AE0,
                                          0x4AC870, 0xFF7A3A, 0xF05AA8};
    std::vector<vec2> children;
    for (int i = 0; i < 6; ++i) {
        // Children stand 40 units apart and shift by at most 8, so at least 24 units remain
        // between neighbours and their left-to-right order holds.
        const float x = 170.0f + static_cast<float>(i) * 40.0f + rng.Range(-8.0f, 8.0f);
        children.push_back({x, hill(x) + 1.0f});
        Person(c, children.back(), 11.0f, Solid(0x1A2018));
    }
    for (int i = 0; i < 11; ++i) {
        const vec2 at{rng.Range(30.0f, 490.0f), rng.Range(30.0f, 160.0f)};
        // Lower kites are drawn smaller, as if farther off: at y = 160 the size is cut by 30 %, at
        // y = 30 by about 6 %.
        const float size = rng.Range(10.0f, 20.0f) * (1.0f - 0.3f * at.y / 160.0f);
        // Each kite is flown by the child nearest below it.
        vec2 anchor = children.front();
        for (const vec2& child : children) {
            // Only the horizontal distance counts. The strict comparison lets the child further
            // left keep the kite on a tie.
            if (std::fabs(child.x - at.x) < std::fabs(anchor.x - at.x)) {
                anchor = child;
            }
        }
        // The stored points are the children's feet, so the string is raised 9 units to end near
        // the upper part of an 11-unit figure.
        anchor -= vec2(0.0f, 9.0f);
        // The second colour is three places further on in the list of seven, so it differs from
        // the first for every kite; i = 9 takes entries 2 and 5.
        Kite(c, at, size, Hex(colours[static_cast<size_t>(i) % colours.size()]),
             Hex(colours[static_cast<size_t>(i + 3) % colours.size()]), rng.Range(-0.4f, 0.4f), anchor);
    }
}

}  // namespace art::scenes
