// Postcards 1-8: the harbour and the coast.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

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

constexpr float kPi = 3.14159265f;

}  // namespace

// The order decides what the water shows. Hills, town and sky are painted before Reflect and are
// mirrored; the pier and the boats come after it, so they cover the water without being mirrored,
// and bring their own streaks or reflection.
void HarbourAtDusk(Canvas& c) {
    constexpr float horizon = 188.0f;
    const std::array<ColourStop, 5> sky{
        {{0.0f, 0x1C1F50}, {0.35f, 0x47397A}, {0.62f, 0x985A88}, {0.86f, 0xF0906A}, {1.0f, 0xFFC890}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(50, 90.0f, 0.7f, 1);
    Clouds(c, 50.0f, 150.0f, Hex(0xFFB294), Hex(0x5E4276), 0.42f, 150.0f, 1);
    // The light field works in pixels, unlike Lamp and the other Canvas calls, so positions and
    // radii are multiplied by the scale by hand.
    c.light().Dot(vec2(300.0f, horizon) * c.scale(), 70.0f * c.scale(), Hex(0xFF9A50), 0.3f);
    // The base lies one unit under the horizon, so no strip of sky can open between hills and
    // water once the sea is painted over it.
    c.Below(c.Hills(horizon + 1.0f, 24.0f, 110.0f, 1), [](vec2, float) { return Solid(0x5C4272); });
    // The shore is at y = 140 on the left edge (188 + 2 - 44 - 6) and sinks to 190 by x = 250.
    // That is below the horizon, so the sea painted later swallows its end.
    const auto land = [](float x) {
        return horizon + 2.0f - 44.0f * Smoothstep(250.0f, 10.0f, x) - 6.0f * Smoothstep(120.0f, 0.0f, x);
    };
    c.Below(land, [](vec2, float) { return Solid(0x2A1E3C); });
    HouseRow town;
    town.x0 = 0.0f;
    town.x1 = 215.0f;
    // The houses stand on the same curve as the land, so a change to the shore moves both.
    town.ground = land;
    town.wall = Hex(0x30244A);
    town.roof = Hex(0x221838);
    town.minHeight = 12.0f;
    town.maxHeight = 24.0f;
    town.litShare = 0.45f;
    town.windowSize = 2.6f;
    town.salt = 1;
    Houses(c, town);
    Sea(c, horizon, 0x8A6A92, 0x221A3E);
    c.Reflect(horizon, vec3(0.8f, 0.72f, 0.9f), 0.85f, 1);
    // The pier on the right with its lamps.
    const std::array<vec2, 4> deck{{{350.0f, horizon + 16.0f},
                                    {512.0f, horizon + 8.0f},
                                    {512.0f, horizon + 13.0f},
                                    {350.0f, horizon + 20.0f}}};
    // The deck's top edge climbs from y = 204 at x = 350 to 196 at x = 512.
    c.Polygon(deck, Solid(0x1A1226));
    for (float x = 356.0f; x < 512.0f; x += 18.0f) {
        // Follows the deck's upper edge, 8 units of rise over its 162 units of length. It has to
        // match the polygon above, or the posts come away from the deck; the lamp posts use the
        // same line.
        const float top = horizon + 16.0f - (x - 350.0f) * 8.0f / 162.0f;
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {x, top}, {x, top + 16.0f}, 1.2f);
            },
            Solid(0x140E1E), {x - 3.0f, top}, {x + 3.0f, top + 18.0f});
    }
    // Three lamp posts, at x = 380, 424 and 468; the next step lands on 512 and ends the loop.
    for (float x = 380.0f; x < 512.0f; x += 44.0f) {
        const float top = horizon + 16.0f - (x - 350.0f) * 8.0f / 162.0f;
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {x, top}, {x, top - 18.0f}, 0.8f);
            },
            Solid(0x140E1E), {x - 3.0f, top - 22.0f}, {x + 3.0f, top});
        c.Lamp({x, top - 19.0f}, 2.5f, kLampWarm, 1.2f);
        // Reflect has already run, so the lamp's trail on the water is drawn by hand, fading from
        // 0.3 to nothing over 50 units.
        c.light().Streak(vec2(x, top + 20.0f) * c.scale(), vec2(x, top + 70.0f) * c.scale(), 1.2f * c.scale(),
                         kLampWarm, kLampWarm, 0.3f, 0.0f);
    }
    // Boats go from far to near: each is lower on the card, longer and brighter than the one
    // before, and may overlap it.
    Boat(c, {330.0f, 204.0f}, 26.0f, Hex(0x22182E), kLampWarm, 0.9f, true);
    Boat(c, {150.0f, 236.0f}, 48.0f, Hex(0x1A1226), kLampWarm, 1.2f, true);
    Boat(c, {262.0f, 276.0f}, 64.0f, Hex(0x140E1E), Hex(0xFFC070), 1.4f, true);
}

// Everything, from the stars to the lighthouse and its beam, is painted before the closing
// Reflect, so all of it that lies above the horizon takes part in the mirror image.
void LighthouseBeam(Canvas& c) {
    constexpr float horizon = 200.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x05071C}, {0.5f, 0x0E1640}, {0.85f, 0x1E2C5E}, {1.0f, 0x34407A}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(260, 180.0f, 1.0f, 2);
    c.Below(c.Hills(horizon + 1.0f, 10.0f, 90.0f, 2), [](vec2, float) { return Solid(0x141C40); });
    Sea(c, horizon, 0x1E2A58, 0x050818);
    // Far shore lights across the bay.
    Rng& rng = c.rng();
    for (int i = 0; i < 14; ++i) {
        // The lamps sit between 0.5 and 3 units above the horizon. They must stay above that line,
        // because Reflect takes light from above it only.
        c.Lamp({rng.Range(20.0f, 250.0f), horizon - rng.Range(0.5f, 3.0f)}, 1.0f, kLampWarm,
               rng.Range(0.3f, 0.8f));
    }
    // The headland begins at x = 300 and rises with a square root, steep at first and then
    // flattening: at x = 400 it reaches about y = 159. Left of 300 the other branch is used, and
    // the edge runs 4 to 12 units under the horizon line.
    const auto point = [](float x) {
        const float u = (x - 300.0f) / 212.0f;
        return horizon + 4.0f - (u > 0.0f ? 60.0f * std::sqrt(Saturate(u)) : -4.0f) -
               4.0f * std::sin(x * 0.05f);
    };
    c.Below(point, [](vec2, float d) {
        // d is 0 at the edge and negative inside, so the top 8 units brighten towards the lighter
        // tone, by half at most.
        return vec4(glm::mix(Hex(0x0C1026), Hex(0x1A2044), Smoothstep(-8.0f, 0.0f, d) * 0.5f), 1.0f);
    });
    c.Fill(
        [](vec2 q) {
            return SdRoundBox(q, {430.0f, 150.0f}, {14.0f, 8.0f}, 1.0f);
        },
        Solid(0x101430), {410.0f, 130.0f}, {450.0f, 170.0f});
    c.Window({425.0f, 149.0f}, {430.0f, 154.0f}, kLampWarm, 0.8f);
    // With y pointing down, an angle a little over pi sends the beam left and slightly upwards,
    // out over the bay.
    Lighthouse(c, {400.0f, 146.0f}, 96.0f, Hex(0xD8D8E8) * 0.5f, Hex(0x8A2A3A) * 0.55f, true, kPi + 0.28f);
    c.Reflect(horizon, vec3(0.7f, 0.75f, 0.95f), 0.8f, 2);
}

void MorningMarket(Canvas& c) {
    const std::array<ColourStop, 3> sky{{{0.0f, 0x9CC8EC}, {0.7f, 0xDCEAF2}, {1.0f, 0xFCE6CC}}};
    // The sky ends at y = 150 and its last colour carries on below, behind the houses.
    c.Sky(sky, 0.0f, 150.0f);
    Clouds(c, 10.0f, 80.0f, Hex(0xFFFFFF), Hex(0xC8D4E8), 0.35f, 120.0f, 3);
    // Houses of the street behind the stalls, in warm plaster colours.
    Rng& rng = c.rng();
    const std::array<uint32_t, 5> walls{0xE8C49A, 0xD8A88A, 0xF0DAB0, 0xC8B0A0, 0xE0B890};
    float x = -10.0f;
    // Houses are laid side by side until one passes the right edge. The start at -10 lets the
    // first be cut by the card's left edge.
    for (int i = 0; x < kCardWidth; ++i) {
        const float w = rng.Range(70.0f, 110.0f);
        const float top = rng.Range(60.0f, 110.0f);
        const vec3 wall = Hex(walls[static_cast<size_t>(i) % walls.size()]);
        c.Fill(
            [=](vec2 q) {
                // The box is given by centre and half size and runs from top down to y = 230,
                // where the street begins. With top = 60 the centre is 145 and the half height 85.
                return SdRoundBox(q, {x + 0.5f * w, 0.5f * (top + 230.0f)}, {0.5f * w, 0.5f * (230.0f - top)},
                                  0.5f);
            },
            [=](vec2 q, float) {
                return vec4(wall * (0.92f + 0.08f * Saturate((q.y - top) / 150.0f)), 1.0f);
            });
        // The gable overhangs the walls by 4 units on both sides and starts one unit below their
        // top, so no gap shows between wall and roof.
        const std::array<vec2, 3> roof{
            {{x - 4.0f, top + 1.0f}, {x + 0.5f * w, top - 0.3f * w}, {x + w + 4.0f, top + 1.0f}}};
        c.Polygon(roof, Solid(i % 2 == 0 ? 0xA8523A : 0x8A4A3A));
        // Tall houses get more floors: a top of 60 gives rows at 74, 104 and 134, a top of 110
        // just one at 124.
        for (float wy = top + 14.0f; wy < 150.0f; wy += 30.0f) {
            // The limit keeps the 12-unit panes inside the wall. A house 70 wide gets two columns,
            // one 110 wide gets four.
            for (float wx = x + 12.0f; wx < x + w - 16.0f; wx += 26.0f) {
                c.Fill(
                    [=](vec2 q) {
                        return SdRoundBox(q, {wx + 6.0f, wy + 8.0f}, {6.0f, 8.0f}, 1.0f);
                    },
                    Solid(0x4A5A7A));
                c.Fill(
                    [=](vec2 q) {
                        return SdRoundBox(q, {wx + 6.0f, wy + 17.0f}, {8.0f, 1.2f}, 0.5f);
                    },
                    Solid(0xF6EEE0));
            }
        }
        x += w;
    }
    // The street in morning light.
    c.Below([](float) { return 230.0f; },
            [](vec2 q, float) {
                return vec4(glm::mix(Hex(0xC8A888), Hex(0x9A7A64), Saturate((q.y - 230.0f) / 90.0f)), 1.0f);
            });
    // Three stalls: striped awnings over tables of fish, oranges and kites.
    const std::array<std::array<uint32_t, 2>, 3> stripes{
        {{0xE04A3A, 0xFFF6EC}, {0x3A78C8, 0xFFF6EC}, {0xF0B030, 0xFFF6EC}}};
    for (int s = 0; s < 3; ++s) {
        // The stalls start at x = 24, 190 and 356 and are 140 wide, leaving gaps of 26 between
        // them.
        const float x0 = 24.0f + static_cast<float>(s) * 166.0f;
        const float x1 = x0 + 140.0f;
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox(q, {0.5f * (x0 + x1), 262.0f}, {70.0f, 26.0f}, 2.0f);
            },
            Solid(0x7A4A2A));
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox(q, {0.5f * (x0 + x1), 238.0f}, {74.0f, 3.0f}, 1.0f);
            },
            Solid(0xA8683A));
        // The posts reach up to y = 170, behind the awning that is painted over them next and
        // hides their tops.
        for (const float px : {x0 + 4.0f, x1 - 4.0f}) {
            c.Fill([=](vec2 q) { return SdCapsule(q, {px, 170.0f}, {px, 240.0f}, 1.8f); }, Solid(0x5A3A22));
        }
        const auto colours = stripes[static_cast<size_t>(s)];
        const std::array<vec2, 4> awning{
            {{x0 - 10.0f, 186.0f}, {x0 + 6.0f, 160.0f}, {x1 - 6.0f, 160.0f}, {x1 + 10.0f, 186.0f}}};
        const std::vector<vec2> shape(awning.begin(), awning.end());
        c.Fill([shape](vec2 q) { return SdPolygon(q, shape); },
               [=](vec2 q, float) {
                   // Stripes are 14 units wide, counted from x0. The awning overhangs to the left,
                   // where the index is -1 and the remainder is -1; comparing with 0 rather than 1
                   // keeps the stripes alternating there too.
                   const bool light = static_cast<int>(std::floor((q.x - x0) / 14.0f)) % 2 == 0;
                   return vec4(Hex(light ? colours[0] : colours[1]) *
                                   (0.9f + 0.1f * Saturate((q.y - 160.0f) / 26.0f)),
                               1.0f);
               });
        // Eleven half-round flaps along the awning's lower edge. The radius of 7 is half the step,
        // so neighbours just touch.
        for (float sx = x0 - 6.0f; sx < x1 + 8.0f; sx += 14.0f) {
            c.Fill(
                [=](vec2 q) {
                    return SdCircle(q, {sx + 7.0f, 186.0f}, 7.0f);
                },
                Solid(colours[0]), {sx, 180.0f}, {sx + 14.0f, 194.0f});
        }
        if (s == 0) {
            for (int k = 0; k < 7; ++k) {
                // Every other fish is raised by 4 units, so the row doesn't look ruled.
                const vec2 f{x0 + 18.0f + static_cast<float>(k) * 16.0f,
                             232.0f - static_cast<float>(k % 2) * 4.0f};
                c.Fill([=](vec2 q) { return SdEllipse(q, f, {8.0f, 3.0f}); }, Solid(0xB8C4D4));
                const std::array<vec2, 3> tail{
                    {f + vec2(7.0f, 0.0f), f + vec2(12.0f, -3.0f), f + vec2(12.0f, 3.0f)}};
                c.Polygon(tail, Solid(0x9AA6B8));
            }
        } else if (s == 1) {
            for (int k = 0; k < 14; ++k) {
                // Two rows of seven: k / 7 selects the row and lifts the second by 6 units. That
                // is less than an orange's diameter, so the rows overlap like a pile.
                const vec2 o{x0 + 16.0f + static_cast<float>(k % 7) * 17.0f,
                             230.0f - static_cast<float>(k / 7) * 6.0f};
                c.Fill([=](vec2 q) { return SdCircle(q, o, 5.5f); },
                       [=](vec2 q, float) {
                           // The shading is relative to the orange's own centre, light on top and
                           // deeper from 6 units below it.
                           return vec4(
                               glm::mix(Hex(0xFFB030), Hex(0xE06A10), Saturate((q.y - o.y + 5.0f) / 11.0f)),
                               1.0f);
                       });
            }
        } else {
            const std::array<uint32_t, 4> kites{0xE0405A, 0x3AA0E0, 0xF0C030, 0x8A4AD8};
            for (int k = 0; k < 4; ++k) {
                const vec2 at{x0 + 22.0f + static_cast<float>(k) * 32.0f,
                              204.0f + static_cast<float>(k % 2) * 8.0f};
                // The anchor is 40 units above the kite, at y = 164 or 172, which is within the
                // awning, so the string runs upwards and the kite hangs from the stall.
                Kite(c, at, 16.0f, Hex(kites[static_cast<size_t>(k)]), Hex(0xFFF0C0), 0.0f,
                     at + vec2(0.0f, -40.0f));
            }
        }
    }
    // Painted after the stalls, with the feet lower on the card than the tables, so both people
    // stand in front.
    Person(c, {196.0f, 300.0f}, 38.0f, Solid(0x3A2A3A));
    Person(c, {350.0f, 296.0f}, 34.0f, Solid(0x4A3040));
    // Morning light from the left: the warm tint has an alpha of 0.12 at the left edge, 0.06 in
    // the middle and none at the right.
    c.Wash([](vec2 q) { return vec4(Hex(0xFFE0B0), 0.12f * Saturate(1.0f - q.x / 512.0f)); });
}

void CliffPath(Canvas& c) {
    constexpr float horizon = 118.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x6A8AB8}, {0.7f, 0xB8C8DC}, {1.0f, 0xE8E4DC}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, 0.0f, 90.0f, Hex(0xFFFFFF), Hex(0x9AAAC4), 0.45f, 110.0f, 4);
    c.light().Dot(vec2(360.0f, 40.0f) * c.scale(), 40.0f * c.scale(), Hex(0xFFF4E0), 0.35f);
    Sea(c, horizon, 0x9AA8C0, 0x3A4A6A);
    // Crumpled silver: glints where the ripple noise peaks, most under the sun.
    const GradientNoise& n = c.noise();
    LightField& light = c.light();
    // Writes straight into the light field, so the loop runs in pixels and converts each centre to
    // card units. It starts at the horizon's row and adds to what is there.
    for (int y = static_cast<int>(horizon * c.scale()); y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            const vec2 q = vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / c.scale();
            const float depth = q.y - horizon;
            // The noise is divided by cell sizes that grow with depth: about 6 x 1.2 units at the
            // horizon and 21 x 6.2 a hundred units below it. This makes near glints larger than
            // far ones.
            const float v =
                Fbm(n, {q.x / (6.0f + 0.15f * depth), q.y / (1.2f + 0.05f * depth)}, {3, 2.0f, 0.5f});
            // A bell curve around x = 360, where the sun's glow is; it widens from 120 units at
            // the horizon as the water comes closer.
            const float sun = std::exp(-std::pow((q.x - 360.0f) / (120.0f + depth), 2.0f));
            // Noise below 0.25 gives no glint at all. The factor runs from 0.15 far from the sun
            // to 0.95 beneath it.
            light.At(x, y) += vec3(0.95f, 0.97f, 1.0f) * (Smoothstep(0.25f, 0.6f, v) * (0.15f + 0.8f * sun));
        }
    }
    // The cliff in the foreground, the path winding down it, a fence along it.
    const std::vector<vec2> slope{{-5.0f, 130.0f},  {60.0f, 150.0f},  {150.0f, 185.0f}, {230.0f, 230.0f},
                                  {290.0f, 280.0f}, {320.0f, 330.0f}, {-5.0f, 330.0f}};
    // The outline runs past the card on the left and at the foot, so its rim highlight does not
    // appear along the card's edges.
    c.Fill([slope](vec2 q) { return SdPolygon(q, slope); },
           [&](vec2 q, float d) {
               const float grass = 0.5f + 0.5f * Fbm(n, q / 14.0f, {4, 2.0f, 0.5f});
               vec3 col = glm::mix(Hex(0x3A5A34), Hex(0x6A8A44), grass);
               // Lightens the last 6 units inside the outline, by at most half, to set the cliff's
               // edge off from the water.
               col = glm::mix(col, Hex(0x8A9A5A), 0.5f * Smoothstep(-6.0f, 0.0f, d));
               return vec4(col, 1.0f);
           });
    const std::vector<vec2> rock{
        {200.0f, 216.0f}, {240.0f, 232.0f}, {300.0f, 290.0f}, {330.0f, 330.0f}, {250.0f, 330.0f}};
    c.Fill([rock](vec2 q) { return SdPolygon(q, rock); },
           [&](vec2 q, float) {
               const float v = 0.5f + 0.5f * Fbm(n, q / 8.0f, {4, 2.0f, 0.5f});
               return vec4(glm::mix(Hex(0x4A4038), Hex(0x7A6A58), v), 1.0f);
           });
    std::vector<vec2> path;
    // Twenty-one points climb from (20, 330) to about (181, 155); the sine bends the line sideways
    // to make it wind.
    for (int k = 0; k <= 20; ++k) {
        const float t = static_cast<float>(k) / 20.0f;
        path.push_back({20.0f + 190.0f * t + 30.0f * std::sin(t * 5.0f), 330.0f - 175.0f * t});
    }
    for (size_t k = 1; k < path.size(); ++k) {
        // The path narrows with distance, from a radius of 8.64 on the first piece to 1.8 on the
        // last. Round capsule ends close the bends between pieces, and the 12-unit margin of the
        // box is wider than the thickest one.
        const float w = 9.0f * (1.0f - 0.8f * static_cast<float>(k) / 20.0f);
        const vec2 a = path[k - 1];
        const vec2 b = path[k];
        c.Fill([=](vec2 q) { return SdCapsule(q, a, b, w); }, Solid(0xD8C8A0), glm::min(a, b) - vec2(12.0f),
               glm::max(a, b) + vec2(12.0f));
    }
    for (int k = 2; k < 18; k += 2) {
        // Posts stand to the right of every second path point. Offset and height shrink along with
        // the path: 12.6 and 13 units at k = 2, 2.8 and about 6.2 at k = 16.
        const vec2 p =
            path[static_cast<size_t>(k)] + vec2(14.0f * (1.0f - static_cast<float>(k) / 20.0f), 0.0f);
        const float h = 14.0f * (1.0f - 0.7f * static_cast<float>(k) / 20.0f);
        c.Fill([=](vec2 q) { return SdCapsule(q, p, p - vec2(0.0f, h), 0.9f); }, Solid(0x3A2A20),
               p - vec2(3.0f, h + 2.0f), p + vec2(3.0f, 2.0f));
    }
    // Placed on one of the path's own points, so the walker stays on it if the curve is changed.
    Person(c, path[9] + vec2(0.0f, 1.0f), 16.0f, Solid(0x3A3050));
    for (int i = 0; i < 3; ++i) {
        Bird(c, {300.0f + 30.0f * static_cast<float>(i), 50.0f + 9.0f * static_cast<float>(i % 2)}, 10.0f,
             Solid(0x3A4258), 0.3f);
    }
}

void TidePools(Canvas& c) {
    constexpr float horizon = 92.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x5A6AA0}, {0.5f, 0xC89AB0}, {0.85f, 0xFFC0A0}, {1.0f, 0xFFE0B8}}};
    c.Sky(sky, 0.0f, horizon);
    // The sun is two dots on one centre, a small strong core and a wide weak glow. As light, it is
    // added over whatever is painted there later.
    c.light().Dot(vec2(150.0f, horizon - 6.0f) * c.scale(), 8.0f * c.scale(), Hex(0xFFF0C8), 1.4f);
    c.light().Dot(vec2(150.0f, horizon - 6.0f) * c.scale(), 60.0f * c.scale(), Hex(0xFFA070), 0.25f);
    Sea(c, horizon, 0xE8B8A8, 0x8A7A9A);
    // Wet sand: a mirror of the sky, broken by rocks and pools.
    const GradientNoise& n = c.noise();
    // The sand's edge waves between y = 122 and 134. The paint measures its depth from the middle
    // value, 128.
    c.Below([](float x) { return 128.0f + 6.0f * std::sin(x * 0.02f); },
            [&](vec2 q, float) {
                const float wet = 0.5f + 0.5f * Fbm(n, {q.x / 60.0f, q.y / 12.0f}, {4, 2.0f, 0.5f});
                const float t = Saturate((q.y - 128.0f) / 190.0f);
                vec3 sand = glm::mix(Hex(0xC8A08A), Hex(0x6A5048), t);
                // A mirror shows the low sky near the horizon and higher sky towards the viewer,
                // so the gradient is read backwards, from 1.0 at the far sand down to 0.4 at the
                // foot.
                const vec3 skyLook = Gradient(sky, 1.0f - 0.6f * t);
                // Just the wetter patches of the noise shine, and the effect fades out towards the
                // foot of the card.
                sand = glm::mix(sand, skyLook * 0.85f, 0.55f * Smoothstep(0.45f, 0.7f, wet) * (1.0f - t));
                return vec4(sand, 1.0f);
            });
    // Rocks lying on the sand, far ones first; some hold a pool that mirrors the sky.
    Rng& rng = c.rng();
    struct Rock {
        vec2 at;
        vec2 radii;
        uint32_t salt;
        bool pool;
    };
    std::vector<Rock> rocks;
    for (int i = 0; i < 15; ++i) {
        // The braces make the random draws happen from left to right, x before y. Reordering draws
        // here changes each rock that follows.
        const vec2 p{rng.Range(-20.0f, 530.0f), rng.Range(140.0f, 330.0f)};
        // Rocks grow towards the viewer: the base size is 10 at y = 140 and 46 from y = 320 on,
        // before the random factor.
        const float r = (8.0f + 38.0f * Saturate((p.y - 130.0f) / 190.0f)) * rng.Range(0.6f, 1.3f);
        // Half of r becomes the vertical radius, so rocks are much wider than high. Every third
        // one gets a pool, five in all, chosen before sorting so that they are spread over the
        // depth.
        rocks.push_back({p, r * vec2(rng.Range(1.3f, 2.3f), 0.5f), rng.NextU32(), i % 3 == 0});
    }
    // A lower position on the card is nearer, so sorting by y lets near rocks cover far ones.
    std::sort(rocks.begin(), rocks.end(), [](const Rock& a, const Rock& b) { return a.at.y < b.at.y; });
    for (const Rock& rock : rocks) {
        const GradientNoise rockNoise(rock.salt);
        const vec2 p = rock.at;
        const vec2 rr = rock.radii;
        // From here on r is the rock's half height, not the size it was drawn from above.
        const float r = rr.y;
        // A translucent ellipse, lowered a little and wider than the rock, goes down first as its
        // shadow.
        c.Fill([=](vec2 q) { return SdEllipse(q, p + vec2(0.0f, 0.35f * r), rr * vec2(1.1f, 0.7f)); },
               vec4(Hex(0x2A1E24), 0.35f), p - rr * 1.6f, p + rr * 1.6f);
        // The noise shifts the outline in or out, at full weight on the upper side and fading to
        // none half a radius below the centre. The maximum with the plane then cuts the rock flat
        // at 0.45 r. The noise is held by reference, so the shape must not be kept beyond this
        // iteration.
        auto shape = [=, &rockNoise](vec2 q) {
            // Flat below, lumpy on top.
            const float lump = 0.16f * r * Fbm(rockNoise, q / (0.9f * r), {3, 2.0f, 0.5f});
            return std::max(SdEllipse(q, p, rr) + lump * Saturate((p.y - q.y) / r + 0.5f),
                            q.y - p.y - 0.45f * r);
        };
        c.Fill(
            shape,
            [=, &rockNoise](vec2 q, float d) {
                const float v = 0.5f + 0.5f * Fbm(rockNoise, q / 4.0f, {3, 2.0f, 0.5f});
                vec3 col = glm::mix(Hex(0x231C24), Hex(0x4A3C42), v);
                // The rim facing the sky catches its glow.
                const float top = Saturate((p.y - q.y) / (0.8f * r));
                // Needs both conditions: near the outline, within 0.35 r, and above the centre.
                // The lower edge therefore stays dark.
                col = glm::mix(col, Hex(0xD89890), 0.5f * Smoothstep(-0.35f * r, 0.0f, d) * top);
                return vec4(col, 1.0f);
            },
            p - rr * 1.6f, p + rr * 1.6f);
        if (rock.pool) {
            // The pool is an ellipse slightly above the centre and well within the rock, so a rim
            // of stone surrounds it.
            const vec2 pool = p - vec2(0.0f, 0.1f * r);
            const vec2 pr = rr * vec2(0.6f, 0.45f);
            c.Fill([=](vec2 q) { return SdEllipse(q, pool, pr); },
                   [&, pool, pr](vec2 q, float d) {
                       // From the pool's top to its bottom the gradient position goes from 0.35 to
                       // 0.9, and the result is dimmed to 0.8.
                       vec3 col =
                           Gradient(sky, 0.35f + 0.55f * Saturate((q.y - pool.y) / pr.y * 0.5f + 0.5f)) *
                           0.8f;
                       // Darkens the outer 1.5 units of the water, which makes the pool look sunk
                       // into the stone.
                       col = glm::mix(col, Hex(0x1A1420), 0.6f * Smoothstep(-1.5f, 0.0f, d));
                       return vec4(col, 1.0f);
                   },
                   pool - pr * 1.5f, pool + pr * 1.5f);
        }
    }
    // Starfish and a crab: the town in a puddle.
    auto starfish = [&](vec2 at, float r, float turn) {
        std::array<vec2, 10> v{};
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.42 of it, giving
        // five arms. Heights are scaled by 0.7 because the star lies on the ground and is seen at
        // a slant.
        for (int k = 0; k < 10; ++k) {
            const float a = turn + static_cast<float>(k) * kPi / 5.0f;
            v[static_cast<size_t>(k)] =
                at + (k % 2 == 0 ? r : 0.42f * r) * vec2(std::cos(a), std::sin(a) * 0.7f);
        }
        const std::vector<vec2> pts(v.begin(), v.end());
        // Subtracting from the distance grows the shape by 0.12 r and rounds the tips; the box of
        // 1.3 r leaves room for that.
        c.Fill([pts, r](vec2 q) { return SdPolygon(q, pts) - 0.12f * r; },
               [=](vec2 q, float) {
                   return vec4(
                       glm::mix(Hex(0xFF8A4A), Hex(0xD8502A), Saturate((q.y - at.y + r) / (2.0f * r))), 1.0f);
               },
               at - vec2(r * 1.3f), at + vec2(r * 1.3f));
    };
    starfish({120.0f, 262.0f}, 12.0f, 0.3f);
    starfish({380.0f, 230.0f}, 8.0f, 1.1f);
    starfish({300.0f, 290.0f}, 10.0f, 2.0f);
    const vec2 crab{222.0f, 250.0f};
    // k is the side, -1 for left and 1 for right; each side gets three legs and a claw.
    for (int k = -1; k <= 1; k += 2) {
        for (int leg = 0; leg < 3; ++leg) {
            const vec2 a = crab + vec2(static_cast<float>(k) * 4.0f, 1.0f);
            // Each further leg reaches one unit wider and two units lower, so they fan out.
            const vec2 b = crab + vec2(static_cast<float>(k) * (9.0f + static_cast<float>(leg)),
                                       3.0f + static_cast<float>(leg) * 2.0f);
            c.Fill([=](vec2 q) { return SdCapsule(q, a, b, 0.8f); }, Solid(0xB02A20), crab - vec2(14.0f),
                   crab + vec2(14.0f));
        }
        c.Fill([=](vec2 q) { return SdCircle(q, crab + vec2(static_cast<float>(k) * 8.0f, -5.0f), 2.6f); },
               Solid(0xD8402A), crab - vec2(14.0f), crab + vec2(14.0f));
    }
    // The body comes last and covers the inner ends of the legs.
    c.Fill(
        [=](vec2 q) {
            return SdEllipse(q, crab, {7.0f, 4.5f});
        },
        Solid(0xD84A2A), crab - vec2(10.0f), crab + vec2(10.0f));
}

void StoneBridge(Canvas& c) {
    constexpr float water = 200.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x2E3A5A}, {0.7f, 0x55637E}, {1.0f, 0x7A8698}}};
    c.Sky(sky, 0.0f, water);
    Clouds(c, 0.0f, 120.0f, Hex(0x7A869C), Hex(0x3A4460), 0.65f, 130.0f, 6);
    // Houses on both banks, blurred by rain.
    HouseRow bank;
    bank.x0 = -10.0f;
    bank.x1 = 520.0f;
    // The houses stand on a level line at y = 160, and the bank painted after them starts on that
    // same line.
    bank.ground = [](float) { return 160.0f; };
    bank.wall = Hex(0x3A4058);
    bank.roof = Hex(0x2E3448);
    bank.minHeight = 24.0f;
    bank.maxHeight = 46.0f;
    bank.minWidth = 24.0f;
    bank.maxWidth = 40.0f;
    bank.litShare = 0.3f;
    bank.windowSize = 3.2f;
    bank.salt = 6;
    Houses(c, bank);
    c.Below([](float) { return 160.0f; }, [](vec2, float) { return Solid(0x343A50); });
    Sea(c, water, 0x46506A, 0x1A1E2E);
    // Runs before the bridge is painted, so the river mirrors the houses and sky but not the
    // bridge, its lamps or the people.
    c.Reflect(water, vec3(0.75f, 0.8f, 0.9f), 0.7f, 6);
    // The bridge: a stone deck over three arches.
    const GradientNoise& n = c.noise();
    // A slab from y = 166 to 226 with three ellipses cut out of its lower side. The arches peak at
    // y = 184, and 30 units of stone are left between neighbouring ones.
    auto bridge = [](vec2 q) {
        float d = SdRoundBox(q, {256.0f, 196.0f}, {280.0f, 30.0f}, 0.0f);
        for (const float x : {110.0f, 256.0f, 402.0f}) {
            d = Subtract(d, SdEllipse(q, {x, 230.0f}, {58.0f, 46.0f}));
        }
        return d;
    };
    c.Fill(bridge,
           [&](vec2 q, float) {
               // Courses of stone: brick-like joints, and the wet sheen on the top.
               const float row = std::floor(q.y / 6.0f);
               // Distance to the closest joint line, horizontal or vertical; the colour falls to
               // 0.8 of its value on the line itself. Within the filled box the row number is at
               // least 26, so the argument of fmod stays positive even at x = -30.
               const float joint = std::min(std::fabs(std::fmod(q.y, 6.0f) - 3.0f),
                                            std::fabs(std::fmod(q.x + row * 7.0f, 14.0f) - 7.0f));
               const float v = 0.5f + 0.5f * Fbm(n, q / 6.0f, {3, 2.0f, 0.5f});
               vec3 col = glm::mix(Hex(0x585A6A), Hex(0x7A7A88), v);
               col *= 0.8f + 0.2f * Smoothstep(0.0f, 0.8f, joint);
               return vec4(col, 1.0f);
           },
           {-30.0f, 160.0f}, {540.0f, 230.0f});
    c.Fill([](vec2 q) { return SdRoundBox(q, {256.0f, 165.0f}, {280.0f, 3.0f}, 0.0f); }, Solid(0x8A8A98));
    for (float x = 20.0f; x < 512.0f; x += 12.0f) {
        c.Fill(
            [=](vec2 q) {
                // The balusters run from the handrail's line down into the ledge; the handrail is
                // drawn after them and covers their tops.
                return SdCapsule(q, {x, 152.0f}, {x, 164.0f}, 1.0f);
            },
            Solid(0x6A6A78), {x - 3.0f, 150.0f}, {x + 3.0f, 166.0f});
    }
    c.Fill([](vec2 q) { return SdCapsule(q, {0.0f, 152.0f}, {512.0f, 152.0f}, 1.4f); }, Solid(0x8A8A98));
    // Chalk names on the railing.
    Rng& rng = c.rng();
    for (int i = 0; i < 9; ++i) {
        // These heights put the writing on plain stone, between the ledge's foot at 168 and the
        // top of the arches at 184.
        const vec2 at{rng.Range(30.0f, 480.0f), rng.Range(170.0f, 182.0f)};
        for (int k = 0; k < 4; ++k) {
            // Four short strokes, 3 units apart, with random heights at both ends; together they
            // read as handwriting without spelling anything.
            const vec2 a = at + vec2(static_cast<float>(k) * 3.0f, rng.Range(-1.5f, 1.5f));
            const vec2 b = a + vec2(2.5f, rng.Range(-2.0f, 2.0f));
            c.Fill([=](vec2 q) { return SdCapsule(q, a, b, 0.45f); }, vec4(Hex(0xF4F0F8), 0.75f),
                   a - vec2(4.0f), a + vec2(6.0f));
        }
    }
    for (const float x : {60.0f, 200.0f, 320.0f, 460.0f}) {
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {x, 152.0f}, {x, 120.0f}, 1.1f);
            },
            Solid(0x22263A), {x - 4.0f, 116.0f}, {x + 4.0f, 154.0f});
        c.Lamp({x, 118.0f}, 3.2f, kLampWarm, 1.5f);
        // The bridge came after Reflect, so each lamp's trail on the river is drawn here, from
        // just under the waterline to y = 280.
        c.light().Streak(vec2(x, 206.0f) * c.scale(), vec2(x, 280.0f) * c.scale(), 2.0f * c.scale(),
                         kLampWarm, kLampWarm, 0.35f, 0.0f);
    }
    Person(c, {238.0f, 152.0f}, 15.0f, Solid(0x1E2234));
    Person(c, {246.0f, 152.0f}, 14.0f, Solid(0x262A3E));
    // Painted over the bridge and the people, which puts the rain in front of them; the rings
    // below come after it and are not streaked.
    Rain(c, 900, 0.18f, vec3(0.7f, 0.75f, 0.9f), 0.16f, 6);
    // Rain rings on the river.
    for (int i = 0; i < 60; ++i) {
        // The range starts at y = 232, just under the bridge's foot at 226, so no ring falls on
        // stone.
        const vec2 p{rng.Range(0.0f, 512.0f), rng.Range(232.0f, 320.0f)};
        const float r = 1.5f + 3.0f * Saturate((p.y - 230.0f) / 90.0f);
        c.Fill(
            [=](vec2 q) {
                // Shell keeps a thin outline of the ellipse. It is four times as wide as high, as
                // a circle on the water looks from a low viewpoint, and the radius grows from
                // about 1.5 to 4.5 towards the viewer.
                return Shell(SdEllipse(q, p, {r * 2.0f, r * 0.5f}), 0.35f);
            },
            vec4(Hex(0xA8B0C8), 0.35f), p - vec2(r * 3.0f), p + vec2(r * 3.0f));
    }
}

void NightFerry(Canvas& c) {
    constexpr float horizon = 176.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x04061A}, {0.55f, 0x0C1438}, {0.9f, 0x1E2A58}, {1.0f, 0x2A3666}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(220, 160.0f, 0.9f, 7);
    const vec2 moon{110.0f, 44.0f};
    // The disc belongs to the picture and the glow to the light field; Reflect later handles each
    // in its own way.
    c.Fill([=](vec2 q) { return SdCircle(q, moon, 14.0f); }, Solid(0xF4EED8));
    c.light().Dot(moon * c.scale(), 30.0f * c.scale(), Hex(0x8A9AD0), 0.3f);
    // Islands ahead, the town far behind as a handful of lights.
    c.Below(
        [&](float x) {
            // Two bell-shaped islands on a base one unit under the horizon. The larger peaks at
            // about y = 151 near x = 380, the smaller adds a second hump near x = 470.
            return horizon + 1.0f - 26.0f * std::exp(-std::pow((x - 380.0f) / 60.0f, 2.0f)) -
                   14.0f * std::exp(-std::pow((x - 470.0f) / 30.0f, 2.0f));
        },
        [](vec2, float) { return Solid(0x0C1230); });
    Rng& rng = c.rng();
    for (int i = 0; i < 9; ++i) {
        c.Lamp({rng.Range(20.0f, 200.0f), horizon - rng.Range(0.0f, 2.0f)}, 0.9f, kLampWarm,
               rng.Range(0.5f, 1.0f));
    }
    // A single light on the larger island, 7 units below its top.
    c.Lamp({380.0f, horizon - 18.0f}, 1.2f, kLampWarm, 0.7f);
    Sea(c, horizon, 0x1A2450, 0x04061A);
    c.Reflect(horizon, vec3(0.7f, 0.75f, 0.95f), 0.8f, 7);
    // The moon's path and the ferry's wake.
    const GradientNoise& n = c.noise();
    LightField& light = c.light();
    // Runs over pixels from the horizon down and adds to the light field, on top of the streaks
    // Reflect has left there.
    for (int y = static_cast<int>(horizon * c.scale()); y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            const vec2 q = vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / c.scale();
            const float depth = q.y - horizon;
            const float glint =
                Smoothstep(0.3f, 0.7f, Fbm(n, {q.x / (5.0f + 0.1f * depth), q.y / 1.5f}, {3, 2.0f, 0.5f}));
            // The moon's path is centred under the moon and widens with depth: its half width is
            // 10 units at the horizon and 60 a hundred units below.
            const float path = std::exp(-std::pow((q.x - moon.x) / (10.0f + 0.5f * depth), 2.0f));
            // The wake slants to the right as it nears, with its middle at x = 300 at depth 60 and
            // 345 at depth 110. It fades in between depths 40 and 80, so it does not reach the
            // horizon.
            const float wake =
                std::exp(-std::pow((q.x - 300.0f - 0.9f * (depth - 60.0f)) / (6.0f + 0.25f * depth), 2.0f)) *
                Smoothstep(40.0f, 80.0f, depth);
            // Both are multiplied by the glints, so they appear as broken sparkles and not as
            // solid bands.
            light.At(x, y) += vec3(0.8f, 0.85f, 1.0f) * (glint * (0.6f * path + 0.35f * wake));
        }
    }
    // The ferry's deck and rail in the foreground frame the view.
    const std::array<vec2, 4> deck{{{-10.0f, 292.0f}, {530.0f, 276.0f}, {530.0f, 330.0f}, {-10.0f, 330.0f}}};
    c.Polygon(deck, Solid(0x07070F));
    // Tilts a height by the deck's own slope, 16 units over 540, so that rails and posts run
    // parallel to the deck's edge.
    auto railY = [](float x, float y) { return y - x * 16.0f / 540.0f; };
    for (const float y : {256.0f, 276.0f}) {
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {-10.0f, railY(-10.0f, y)}, {530.0f, railY(530.0f, y)}, 2.2f);
            },
            Solid(0x1C1E34));
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {-10.0f, railY(-10.0f, y) - 1.6f}, {530.0f, railY(530.0f, y) - 1.6f},
                                 0.6f);
            },
            vec4(Hex(0x7A80B0), 0.8f));
    }
    for (float x = 10.0f; x < 520.0f; x += 64.0f) {
        c.Fill(
            [=](vec2 q) {
                // Posts go from the upper rail to about 8 units below the deck's edge, so their
                // feet are set into the deck.
                return SdCapsule(q, {x, railY(x, 256.0f)}, {x, railY(x, 300.0f)}, 2.6f);
            },
            Solid(0x1C1E34), {x - 5.0f, 230.0f}, {x + 5.0f, 320.0f});
    }
    c.Fill([](vec2 q) { return SdCapsule(q, {470.0f, 224.0f}, {470.0f, 262.0f}, 1.4f); }, Solid(0x1C1E34));
    c.Lamp({470.0f, 222.0f}, 3.0f, kLampWarm, 1.2f);
}

// Each row of roofs is painted over the one behind it, and within a row each roof over its left
// neighbour, so the loops must run from far to near.
void RooftopsAfterRain(Canvas& c) {
    const std::array<ColourStop, 5> sky{
        {{0.0f, 0x0E1848}, {0.4f, 0x1E3A78}, {0.7f, 0x3A6A98}, {0.9f, 0x8AB0B8}, {1.0f, 0xF0D8A0}}};
    c.Sky(sky, 0.0f, 160.0f);
    c.Stars(40, 80.0f, 0.9f, 8);
    c.light().Twinkle(vec2(420.0f, 40.0f) * c.scale(), 6.0f * c.scale(), vec3(1.0f, 0.97f, 0.9f), 1.2f);
    // Rows of tiled roofs, far to near; every tile row carries a wet highlight of the sky.
    Rng& rng = c.rng();
    const std::array<float, 3> rows{150.0f, 196.0f, 250.0f};
    for (size_t r = 0; r < rows.size(); ++r) {
        const float base = rows[r];
        // 0 for the far row, 0.5 for the middle and 1 for the near one; it scales sizes, tile
        // spacing and colour.
        const float nearness = static_cast<float>(r) / 2.0f;
        float x = -40.0f + rng.Range(0.0f, 30.0f);
        while (x < kCardWidth + 20.0f) {
            // The far row's roofs are 72 to 120 units wide, the near row's 117 to 195.
            const float w = rng.Range(90.0f, 150.0f) * (0.8f + 0.5f * nearness);
            const float rise = rng.Range(0.22f, 0.32f) * w;
            const vec2 left{x, base + 10.0f + 30.0f * nearness};
            const vec2 peak{x + 0.5f * w, base - rise};
            const vec2 right{x + w, base + 10.0f + 30.0f * nearness};
            // The outline goes straight down from the eaves to below the card, so there is no gap
            // for the sky between rows.
            const std::vector<vec2> roof{
                left, peak, right, {right.x, kCardHeight + 10.0f}, {left.x, kCardHeight + 10.0f}};
            const vec3 tile = glm::mix(Hex(0x1A1E3A), Hex(0x3A2A3A), nearness);
            const float spacing = 4.0f + 3.0f * nearness;
            c.Fill([roof](vec2 q) { return SdPolygon(q, roof); },
                   [=](vec2 q, float) {
                       // Position within a tile row, from 0 at its top to 1 at its bottom. The
                       // added thousand rows keep the argument of fmod positive just above the
                       // peak, and being a whole number of rows they don't shift the pattern.
                       const float along = std::fmod(q.y - peak.y + 1000.0f * spacing, spacing) / spacing;
                       const float edge = Smoothstep(0.55f, 0.9f, along);
                       // The reflected colour comes from the lowest quarter of the sky gradient
                       // and moves to its warm end from left to right.
                       const vec3 sheen = Gradient(sky, Saturate(0.75f + 0.25f * (q.x / 512.0f))) * 0.55f;
                       // The wet sheen sits on the lower part of each tile row. Its weight is up
                       // to 0.4 at the peak and falls to 0.1 from 80 units below it.
                       vec3 col = glm::mix(tile, sheen,
                                           edge * (0.1f + 0.3f * Saturate(1.0f - (q.y - peak.y) / 80.0f)));
                       return vec4(col, 1.0f);
                   },
                   {left.x - 2.0f, peak.y - 2.0f}, {right.x + 2.0f, kCardHeight});
            // The eaves: a dark edge with a thin wet shine along the top.
            for (const auto& [from, to] : {std::pair{left, peak}, std::pair{peak, right}}) {
                c.Fill([=](vec2 q) { return SdCapsule(q, from, to, 1.3f + nearness); },
                       vec4(tile * 0.45f, 1.0f), glm::min(from, to) - vec2(4.0f),
                       glm::max(from, to) + vec2(4.0f));
                // Lifted by 1.2 units and thinner than the dark edge, so it shows as a line along
                // that edge's upper side.
                c.Fill(
                    [=](vec2 q) {
                        return SdCapsule(q, from - vec2(0.0f, 1.2f), to - vec2(0.0f, 1.2f), 0.5f);
                    },
                    vec4(Gradient(sky, 0.85f) * 0.7f, 0.7f), glm::min(from, to) - vec2(4.0f),
                    glm::max(from, to) + vec2(4.0f));
            }
            if (rng.Next01() < 0.5f) {
                const vec2 chimney{x + rng.Range(0.25f, 0.75f) * w, 0.0f};
                // The chimney is 20 units tall. With a rise of 24 its top is about 31 units above
                // the base line, so it stands some 7 units over the peak.
                const float top = base - rise * 0.8f - 12.0f;
                c.Fill(
                    [=](vec2 q) {
                        return SdRoundBox(q, {chimney.x, top + 10.0f}, {4.0f + 2.0f * nearness, 10.0f}, 0.5f);
                    },
                    vec4(tile * 0.8f, 1.0f));
            }
            // The far row gets no windows, and the short circuit means no random number is drawn
            // for it. Changing the order of the tests would change every later roof.
            if (r > 0 && rng.Next01() < 0.6f) {
                const vec2 lo{x + 0.3f * w, base + 18.0f + 30.0f * nearness};
                c.Window(lo, lo + vec2(6.0f + 3.0f * nearness, 8.0f + 4.0f * nearness), kLampWarm, 0.9f);
            }
            // The step is shorter than the roof's width, so neighbouring roofs always overlap.
            x += w * rng.Range(0.6f, 0.85f);
        }
    }
    // Puddles on a flat roof in front, mirroring the sky.
    c.Fill(
        [](vec2 q) {
            // The puddle spans y = 301 to 311, which reads the gradient from about 0.73 to 0.98,
            // from blue to the warm horizon colour.
            return SdEllipse(q, {150.0f, 306.0f}, {60.0f, 5.0f});
        },
        [&](vec2 q, float) { return vec4(Gradient(sky, 0.7f + (q.y - 300.0f) / 40.0f) * 0.8f, 1.0f); });
    // This puddle lies lower, so its gradient position starts at 0.95 and soon passes 1, where
    // Gradient holds the last colour.
    c.Fill(
        [](vec2 q) {
            return SdEllipse(q, {380.0f, 312.0f}, {40.0f, 4.0f});
        },
        [&](vec2 q, float) { return vec4(Gradient(sky, 0.75f + (q.y - 300.0f) / 40.0f) * 0.8f, 1.0f); });
}

}  // namespace art::scenes
