// Postcards 17-24: nights (and two mornings) at the end of the festival.
#include <algorithm>
#include <array>
#include <cmath>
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

// A lamp post standing at `foot`, `height` tall, its lamp lit and a pool of light below it.
void LampPost(Canvas& c, vec2 foot, float height, vec3 light, uint32_t post) {
    // Thin posts are held at 0.5 so distant ones do not vanish: a height of 48 gives 1.2, while a
    // height of 8 would give 0.2 and is raised to 0.5.
    const float w = std::max(0.5f, 0.025f * height);
    // y grows downwards, so subtracting the height goes up. The corner points leave 2 units below
    // the foot for the capsule's round end, which is enough while w stays at or under 2, that is
    // for heights up to 80; the tallest post asked for here is 70.
    c.Fill([=](vec2 q) { return SdCapsule(q, foot, foot - vec2(0.0f, height), w); }, Solid(post),
           foot - vec2(6.0f, height + 6.0f), foot + vec2(6.0f, 2.0f));
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox(q, foot - vec2(0.0f, height + 0.06f * height), {0.07f * height, 0.06f * height},
                              0.02f * height);
        },
        Solid(post), foot - vec2(height), foot + vec2(height));
    c.Lamp(foot - vec2(0.0f, height + 0.04f * height), 0.09f * height, light, 1.3f);
    // The light field is addressed in pixels while the drawing calls take card units, so both the
    // position and the radius are multiplied by the scale. Forgetting one of them would look right
    // at scale 1 and drift at other sizes.
    c.light().Dot(foot * c.scale(), 0.5f * height * c.scale(), light, 0.12f);
}

}  // namespace

// Painted back to front. Reflect runs once sky, stars, sea and smoke are down and before the
// promenade goes on, so the walk, its lamps and the people are laid over the finished water.
void MidnightPromenade(Canvas& c) {
    constexpr float horizon = 168.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x060820}, {0.7f, 0x141A40}, {1.0f, 0x2A2A52}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(90, 150.0f, 0.6f, 17);
    Sea(c, horizon, 0x1E2248, 0x06081A);
    // The smoke of the show drifting out to sea, lit from below by the town.
    Clouds(c, 70.0f, 190.0f, Hex(0x8A7A90), Hex(0x2A2440), 0.55f, 110.0f, 17);
    c.Reflect(horizon, vec3(0.7f, 0.7f, 0.9f), 0.7f, 17);
    // The promenade: a wide walk along the bottom, its rail and lamps running off to the right.
    const auto walkTop = [](float x) { return 236.0f - 0.06f * x; };
    // The shade follows the height on the card, not the distance from the walk's edge: y = 236
    // gives t = 0.3 and y = 320 gives 1, so the paving lightens towards the viewer.
    c.Below(walkTop, [](vec2 q, float) {
        const float t = Saturate((q.y - 200.0f) / 120.0f);
        return vec4(glm::mix(Hex(0x2A2634), Hex(0x4A3E48), t), 1.0f);
    });
    // Posts shorten to the right for perspective, from 10 units at x = 0 to about 6.9 at x = 513.
    // The same expression for the post top is used for the rail below, and the two must change
    // together or the rail will float off its posts.
    for (float x = 0.0f; x < 520.0f; x += 9.0f) {
        const float top = walkTop(x);
        c.Fill(
            [=](vec2 q) {
                return SdCapsule(q, {x, top}, {x, top - 10.0f + 0.006f * x}, 0.9f);
            },
            Solid(0x141220), {x - 3.0f, top - 14.0f}, {x + 3.0f, top + 1.0f});
    }
    // A band 2.4 units high around the line of post tops. It measures vertical distance, which is
    // close enough to true distance because the line slopes by only about 0.05 per unit.
    c.Fill([&](vec2 q) { return std::fabs(q.y - (walkTop(q.x) - 10.0f + 0.006f * q.x)) - 1.2f; },
           Solid(0x1C1828));
    // The gaps shrink by roughly a fifth each time (110, 88, 68, 54, 42, 34), in step with the 0.8
    // factor on the heights below. A lamp added to the list should keep that rhythm.
    const std::array<float, 7> lamps{40.0f, 150.0f, 238.0f, 306.0f, 360.0f, 402.0f, 436.0f};
    for (size_t i = 0; i < lamps.size(); ++i) {
        const float x = lamps[i];
        // Heights run 70, 56, 44.8 and so on down to about 18 for the seventh lamp.
        const float h = 70.0f * std::pow(0.8f, static_cast<float>(i));
        LampPost(c, {x, walkTop(x) - 1.0f}, h, kLampWarm, 0x100E18);
        // The lamp's gleam on the water: a vertical streak from just under the horizon to 12 units
        // above the walk, so it ends before reaching the paving.
        c.light().Streak(vec2(x, horizon + 10.0f) * c.scale(), vec2(x, walkTop(x) - 12.0f) * c.scale(),
                         1.5f * c.scale(), kLampWarm * 0.5f, kLampWarm * 0.5f, 0.0f, 0.1f);
    }
    // People walking slowly home.
    Rng& rng = c.rng();
    // Size follows y so that people lower on the card look nearer: y = 300 gives 34. The smallest
    // y possible here is about 222, which keeps the size above 14.
    for (int i = 0; i < 9; ++i) {
        const float x = rng.Range(20.0f, 470.0f);
        const float y = walkTop(x) + rng.Range(14.0f, 70.0f);
        Person(c, {x, y}, 14.0f + 0.25f * (y - 220.0f), Solid(0x0E0C16));
    }
}

// The milky band is written straight into the light field, then stars, hills, sea and reflection
// follow. The near shore goes on last and is also given to BlockLight, before the town lamps are
// placed along it.
void WinterStars(Canvas& c) {
    constexpr float horizon = 230.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x02030E}, {0.7f, 0x0A1230}, {1.0f, 0x1A2A50}}};
    c.Sky(sky, 0.0f, horizon);
    // The milky band: a soft, clumpy glow across the sky, crowded with stars.
    const GradientNoise& n = c.noise();
    LightField& light = c.light();
    // Walks pixels, not card units, and bounds the rows by the horizon alone, so the light field
    // must be at least 230 times the scale high.
    for (int y = 0; y < static_cast<int>(horizon * c.scale()); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            // Samples at the pixel's centre and converts back to card units, so the band keeps its
            // place and width at any scale.
            const vec2 q = vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / c.scale();
            // Vertical distance from the sloping line y = 40 + 0.45x, in units of 70. At x = 200
            // the line is at y = 130: there the band is 1, and at y = 200 it has fallen to about
            // 0.37.
            const float across = (q.y - (40.0f + 0.45f * q.x)) / 70.0f;
            const float band = std::exp(-across * across);
            const float clump = 0.5f + 0.5f * WarpedFbm(n, q / 40.0f, {5, 2.0f, 0.55f}, 0.6f);
            // Adds to the light already there instead of replacing it. Squaring the clump deepens
            // the gaps, since a clump of 0.5 passes a quarter of the glow.
            light.At(x, y) += vec3(0.16f, 0.17f, 0.24f) * (band * clump * clump);
        }
    }
    // Two passes of stars, a dense stronger one and a fainter one, both stopping 10 units above
    // the horizon.
    c.Stars(900, horizon - 10.0f, 1.0f, 18);
    c.Stars(500, horizon - 10.0f, 0.5f, 19);
    c.light().Streak(vec2(380.0f, 40.0f) * c.scale(), vec2(430.0f, 64.0f) * c.scale(), 0.6f * c.scale(),
                     vec3(0.4f, 0.5f, 0.8f), vec3(1.0f), 0.0f, 1.2f);
    // The bay: hills all round, dark water in the middle holding the stars.
    c.Below(c.Hills(horizon + 2.0f, 36.0f, 120.0f, 18), [](vec2, float) { return Solid(0x070A1E); });
    // The water starts at 238, lower than the base line given to the hills, so it covers their
    // feet with a straight waterline.
    Sea(c, horizon + 8.0f, 0x101A3A, 0x02040E);
    c.Reflect(horizon + 8.0f, vec3(0.7f, 0.75f, 0.9f), 0.8f, 18);
    // The shore lies at 300 across the middle, from x = 160 to 330, and rises to 250 at the left
    // edge and 230 at the right. The first Smoothstep has its edges reversed so that it grows
    // towards the left.
    const auto shore = [](float x) {
        return 300.0f - 50.0f * Smoothstep(160.0f, 0.0f, x) - 70.0f * Smoothstep(330.0f, 512.0f, x);
    };
    c.Below(shore, [](vec2, float) { return Solid(0x04050F); });
    // Takes the same curve as the fill above, so the light mask and the painted land agree. The
    // lamps come afterwards so that they are not masked along with the sky.
    c.BlockLight(shore);
    Rng& rng = c.rng();
    for (int i = 0; i < 10; ++i) {
        const float x = rng.Range(360.0f, 500.0f);
        c.Lamp({x, shore(x) - rng.Range(2.0f, 12.0f)}, 1.0f, kLampWarm, rng.Range(0.4f, 0.9f));
    }
}

// One perspective rule drives the pier: positions come from `out` and sizes from `scaleAt`, both
// with the same 1 / (1 + d). Pilings and side are painted first, then the deck top, posts, lamps
// and rails, the figure, and the snow over it all.
void SnowOnThePier(Canvas& c) {
    constexpr float horizon = 168.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x141A30}, {0.7f, 0x2A3452}, {1.0f, 0x46506E}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, -10.0f, 120.0f, Hex(0x4A5472), Hex(0x1E2438), 0.7f, 140.0f, 19);
    Sea(c, horizon, 0x3A4462, 0x0C1020);
    c.Reflect(horizon, vec3(0.8f), 0.5f, 19);
    // The pier runs from the bottom of the card out to a vanishing point on the horizon; `Out`
    // places a point `d` deck lengths out along an edge (0 at the near end), shrinking as 1 / (1 + d).
    const vec2 vanish{300.0f, horizon + 4.0f};
    const vec2 nearLeft{110.0f, 330.0f};
    const vec2 nearRight{370.0f, 330.0f};
    // d = 0 returns the near point itself, d = 1 lands halfway to the vanishing point and d = 3
    // three quarters of the way: the left edge goes from (110, 330) to (205, 251) to (252.5,
    // 211.5). d must stay above -1, where the divisor reaches zero.
    auto out = [=](vec2 near, float d) { return vanish + (near - vanish) / (1.0f + d); };
    auto scaleAt = [](float d) { return 1.0f / (1.0f + d); };
    // Pilings and the deck's dark side, then the snowy top with its trodden path.
    for (float d = 0.0f; d < 14.0f; d += 0.5f) {
        // This loop goes from near to far, yet the overlap does not matter because the pilings
        // share one flat colour.
        for (const vec2 edge : {nearLeft, nearRight}) {
            const vec2 top = out(edge, d);
            const float k = scaleAt(d);
            c.Fill([=](vec2 q) { return SdCapsule(q, top, top + vec2(0.0f, 60.0f * k), 2.6f * k + 0.3f); },
                   Solid(0x0E1220), top - vec2(6.0f), top + vec2(6.0f, 64.0f * k + 4.0f));
        }
    }
    // Corners go round the outline in order: near left, far left, far right, near right. Stopping
    // at d = 40 leaves the far end about 6 units wide instead of pinching it to a point.
    const std::array<vec2, 4> side{{nearLeft + vec2(-6.0f, 0.0f), out(nearLeft, 40.0f), out(nearRight, 40.0f),
                                    nearRight + vec2(6.0f, 0.0f)}};
    c.Polygon(side, Solid(0x1A1E30));
    // The top is raised by 8 units at the near end and 0.3 at the far end, close to 8 / 41, so the
    // strip of dark side left showing narrows with distance.
    const std::array<vec2, 4> deck{{nearLeft + vec2(0.0f, -8.0f), out(nearLeft, 40.0f) - vec2(0.0f, 0.3f),
                                    out(nearRight, 40.0f) - vec2(0.0f, 0.3f), nearRight + vec2(0.0f, -8.0f)}};
    const GradientNoise& n = c.noise();
    c.Fill([&](vec2 q) { return SdPolygon(q, deck); },
           [&](vec2 q, float) {
               // Across the deck: 0 at the left edge, 1 at the right, whatever the distance.
               const float depth = Saturate((q.y - vanish.y) / (330.0f - vanish.y));
               // Half the deck's width at this height on the card: 130 at y = 330 and 65 at y =
               // 251. The centre line likewise slides from x = 240 towards 300.
               const float halfWidth = 0.5f * (nearRight.x - nearLeft.x) * depth;
               const float centre = vanish.x + (0.5f * (nearLeft.x + nearRight.x) - vanish.x) * depth;
               // Runs from -1 at the left edge through 0 in the middle to 1 at the right: at y =
               // 330, x = 110 gives -1 and x = 240 gives 0. The floor of 1 on the divisor avoids
               // dividing by zero at the vanishing line.
               const float across = (q.x - centre) / std::max(1.0f, halfWidth);
               // Seven full waves fit between the two edges, and as they depend on `across` they
               // converge with the deck.
               const float planks = 0.5f + 0.5f * std::cos(across * 3.14159f * 7.0f);
               const float v = 0.5f + 0.5f * Fbm(n, q / 5.0f, {3, 2.0f, 0.5f});
               vec3 col = glm::mix(Hex(0xB8BECC), Hex(0xEEF1F6), v);
               col *= 0.93f + 0.07f * planks;
               // The trodden path: strongest along the middle with a 35% tint, and down to about a
               // third of that a quarter of the way out.
               col = glm::mix(col, Hex(0x7A7488), 0.35f * std::exp(-across * across * 18.0f));
               col *= 0.75f + 0.25f * depth;
               return vec4(col, 1.0f);
           });
    // Rail posts along both edges, every third one a lamp; the rails join their tops.
    for (const vec2 edge : {nearLeft, nearRight}) {
        std::vector<vec2> tops;
        int k = 0;
        for (float d = 0.0f; d < 14.0f; d += 0.5f, ++k) {
            // The edge is lifted by the same 8 units as the deck's near corners, so the posts
            // stand on the snowy top and not on the side below it.
            const vec2 foot = out(edge + vec2(0.0f, -8.0f), d);
            const float h = 30.0f * scaleAt(d);
            const float w = 1.6f * scaleAt(d) + 0.25f;
            c.Fill([=](vec2 q) { return SdCapsule(q, foot, foot - vec2(0.0f, h), w); }, Solid(0x4A5068),
                   foot - vec2(h), foot + vec2(h));
            tops.push_back(foot - vec2(0.0f, h));
            // Picks posts 1, 4, 7, 10, 13 and 16 on each edge; the distance limit drops the later
            // ones, which would be tiny. A lamp is 2.4 times as tall as its rail post, so the
            // first is 48 high.
            if (k % 3 == 1 && d < 9.0f) {
                LampPost(c, foot, 2.4f * h, kLampWarm, 0x4A5068);
            }
        }
        for (size_t i = 1; i < tops.size(); ++i) {
            const vec2 a = tops[i - 1];
            const vec2 b = tops[i];
            // Recovers the distance from the index, so the 0.5 must match the step of the loop
            // that filled `tops`.
            const float w = 1.4f * scaleAt(0.5f * static_cast<float>(i)) + 0.3f;
            // The right-hand edge runs leftwards as it recedes, so min and max are needed to put
            // the corners in order for both edges.
            c.Fill([=](vec2 q) { return SdCapsule(q, a, b, w); }, Solid(0xDDE2EC),
                   glm::min(a, b) - vec2(4.0f), glm::max(a, b) + vec2(4.0f));
        }
    }
    // Placed and sized with the same distance, 2.2, which keeps the figure in proportion: the feet
    // land near (284, 219) and the size is about 15.6.
    Person(c, out(vec2(250.0f, 322.0f), 2.2f), 50.0f * scaleAt(2.2f), Solid(0x2A2438));
    Snow(c, 420, 0.7f, 0.6f, 19);
}

// The view outside is painted complete, with its reflection, before the window is laid over it.
// Frame and curtains are each passed to BlockLight as well as filled, so the star and the glow
// stay within the opening.
void DawnFromTheWindow(Canvas& c) {
    constexpr float horizon = 200.0f;
    const std::array<ColourStop, 5> sky{
        {{0.0f, 0x0C1038}, {0.35f, 0x2A2A6A}, {0.65f, 0x8A5A8A}, {0.88f, 0xF0A080}, {1.0f, 0xFFD0A0}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(40, 80.0f, 0.8f, 20);
    c.light().Twinkle(vec2(330.0f, 70.0f) * c.scale(), 6.0f * c.scale(), vec3(1.0f, 0.95f, 0.85f), 1.2f);
    c.light().Dot(vec2(250.0f, horizon) * c.scale(), 80.0f * c.scale(), Hex(0xFFA060), 0.3f);
    Sea(c, horizon, 0xE8A890, 0x5A4A7A);
    c.Reflect(horizon, vec3(0.9f, 0.8f, 0.85f), 0.7f, 20);
    HouseRow roofs;
    // The row overruns both sides of the 512-wide card so that no gap shows at the edges.
    roofs.x0 = -10.0f;
    roofs.x1 = 520.0f;
    roofs.ground = [](float x) { return 240.0f + 10.0f * std::sin(x * 0.01f); };
    roofs.wall = Hex(0x2A2038);
    roofs.roof = Hex(0x3A2A44);
    roofs.minHeight = 10.0f;
    roofs.maxHeight = 24.0f;
    roofs.minWidth = 26.0f;
    roofs.maxWidth = 44.0f;
    roofs.litShare = 0.12f;
    roofs.salt = 20;
    Houses(c, roofs);
    // The same wave as the roofs' ground line, 4 units lower. Change both together or the houses
    // will part from the dark land in front.
    c.Below([](float x) { return 244.0f + 10.0f * std::sin(x * 0.01f); },
            [](vec2, float) { return Solid(0x241C30); });
    // The window: plaster reveal, curtains drawn back, a plant on the sill.
    auto frame = [](vec2 q) {
        // A slab reaching past the card on all sides, minus the opening, so the distance is
        // negative in the plaster and positive in the view. The opening spans x from 86 to 426 and
        // y from 18 to 282.
        return Subtract(SdRoundBox(q, {256.0f, 160.0f}, {300.0f, 200.0f}, 0.0f),
                        SdRoundBox4(q, {256.0f, 150.0f}, {170.0f, 132.0f}, {60.0f, 60.0f, 2.0f, 2.0f}));
    };
    c.BlockLight(frame);
    c.Fill(frame, [](vec2 q, float d) {
        // The plaster lightens over the last 12 units before the opening, where d rises to 0. The
        // second factor weakens this downwards: full at y = 0, half at y = 150, none from y = 300.
        vec3 col = glm::mix(Hex(0x5A4A6A), Hex(0x9A7A8A),
                            Smoothstep(-12.0f, 0.0f, d) * Saturate(1.0f - q.y / 300.0f));
        return vec4(col, 1.0f);
    });
    // Thin glazing bars: the opening reads as a window, not a hole.
    const vec4 bar(Hex(0x3A2C44), 1.0f);
    // Both bars reuse the opening's centre line and half sizes, 132 and 170, so they meet its
    // edges; resizing the opening means resizing them.
    c.Fill([](vec2 q) { return SdRoundBox(q, {256.0f, 150.0f}, {2.2f, 132.0f}, 0.5f); }, bar);
    c.Fill([](vec2 q) { return SdRoundBox(q, {256.0f, 118.0f}, {170.0f, 2.2f}, 0.5f); }, bar);
    // The sign mirrors one curtain into two, hung from x = 106 and x = 406.
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = 256.0f + side * 150.0f;
        const auto curtain = [=](vec2 q) {
            const float t = Saturate((q.y - 20.0f) / 280.0f);
            // The inner edge swells towards the middle of the window and returns: on the left it
            // is at 136 at the top, about 170 halfway down and 141 at the bottom.
            const float edge = x0 - side * (30.0f + 34.0f * std::sin(t * 3.0f));
            // Cloth lies outwards of the edge, so the sign of the distance flips between the
            // sides. The max below then cuts it to y between 16 and 300.
            const float d = side > 0.0f ? edge - q.x : q.x - edge;
            return std::max(d, std::max(q.y - 300.0f, 16.0f - q.y));
        };
        c.BlockLight(curtain);
        c.Fill(curtain, [=](vec2 q, float) {
            // Folds repeat about every 18 units across, and the inner sine sways them sideways by
            // up to 2.3 units as they fall.
            const float folds = 0.5f + 0.5f * std::sin(q.x * 0.35f + 0.8f * std::sin(q.y * 0.03f));
            vec3 col = glm::mix(Hex(0x6A3A5A), Hex(0xC87A8A), 0.3f + 0.5f * folds);
            // Cloth near the middle of the window is brightest, at 1.1, fading to 0.75 at 260
            // units away.
            col *= 0.75f + 0.35f * Saturate(1.0f - std::fabs(q.x - 256.0f) / 260.0f);
            return vec4(col, 1.0f);
        });
    }
    c.Fill([](vec2 q) { return SdRoundBox(q, {256.0f, 288.0f}, {200.0f, 8.0f}, 2.0f); }, Solid(0xB8A0A8));
    // The pot's base, at y = 282, sits 2 units below the sill's top edge, so no gap shows beneath
    // it.
    c.Fill(
        [](vec2 q) {
            return SdRoundBox4(q, {370.0f, 268.0f}, {14.0f, 14.0f}, {1.0f, 1.0f, 5.0f, 5.0f});
        },
        Solid(0xB8603A));
    for (int k = 0; k < 7; ++k) {
        // Angles run from -1.9 to 0.8. With y growing downwards this fans the leaves from nearly
        // upright, over to the right, and down past level, all rooted just inside the pot's rim.
        const float a = -1.9f + 0.45f * static_cast<float>(k);
        const vec2 tip = vec2(370.0f, 256.0f) + 26.0f * vec2(std::cos(a), std::sin(a));
        c.Fill(
            [=](vec2 q) {
                return SdTaper(q, {370.0f, 256.0f}, tip, 1.5f, 4.0f);
            },
            Solid(k % 2 == 0 ? 0x2A5A3A : 0x3A7A4A));
    }
}

void OrchardInBlossom(Canvas& c) {
    const std::array<ColourStop, 3> sky{{{0.0f, 0x6AA8E0}, {0.7f, 0xB8DCF0}, {1.0f, 0xEAF2F0}}};
    c.Sky(sky, 0.0f, 200.0f);
    Clouds(c, 10.0f, 110.0f, Hex(0xFFFFFF), Hex(0xC8D8EA), 0.42f, 110.0f, 21);
    c.Below(c.Hills(188.0f, 30.0f, 130.0f, 21), [](vec2, float) { return Solid(0x8AA8B8); });
    // The crest is at x = 200, where y is 176; 220 units to either side it has dropped to about
    // 208.
    const auto hill = [](float x) {
        return 226.0f - 50.0f * std::exp(-std::pow((x - 200.0f) / 220.0f, 2.0f));
    };
    const GradientNoise& n = c.noise();
    c.Below(hill, [&](vec2 q, float d) {
        const float v = 0.5f + 0.5f * Fbm(n, q / 14.0f, {4, 2.0f, 0.5f});
        vec3 col = glm::mix(Hex(0x5A8A3A), Hex(0x9AC05A), v);
        // A lighter rim on the 10 units just under the skyline, where d approaches 0 from below.
        col = glm::mix(col, Hex(0xC8D88A), 0.35f * Smoothstep(-10.0f, 0.0f, d));
        return vec4(col, 1.0f);
    });
    // Rows of trees climbing the hill, far ones small and soft.
    Rng& rng = c.rng();
    // Rows go from far to near so that nearer trees overlap the ones behind. Their sizes are 40,
    // 70 and 100.
    for (int row = 0; row < 3; ++row) {
        const float near = static_cast<float>(row) / 2.0f;
        const float size = 40.0f + 60.0f * near;
        // Spacing scales with tree size, so near rows hold fewer trees. Starting around the left
        // edge and running on to 540 lets crowns spill off the card.
        for (float x = rng.Range(-20.0f, 10.0f); x < 540.0f; x += size * rng.Range(0.9f, 1.3f)) {
            // The squared term opens the rows out towards the viewer: they sit 8, 30.5 and 88
            // units below the hill's line.
            const float y = hill(x) + 8.0f + 70.0f * near * near + 10.0f * near;
            Tree(c, {x, y}, size, Hex(0xD8C8D0) * (0.85f + 0.1f * near), Hex(0xFFF6F8), Hex(0x4A3028),
                 0.6f + 0.6f * near, static_cast<uint64_t>(row * 100) + static_cast<uint64_t>(x));
        }
    }
    for (int i = 0; i < 90; ++i) {
        // Values in braces are evaluated left to right, so x is drawn before y. The petals come
        // after the trees and drift in front of them.
        const vec2 p{rng.Range(0.0f, 512.0f), rng.Range(60.0f, 320.0f)};
        const float r = rng.Range(0.8f, 2.0f);
        c.Fill(
            [=](vec2 q) {
                return SdEllipse(q, p, {r * 1.5f, r});
            },
            vec4(Hex(rng.Next01() < 0.6f ? 0xFFF4F6 : 0xFFC8D8), 0.9f), p - vec2(4.0f), p + vec2(4.0f));
    }
    // Small insects in three layers, each covering the last: yellow body, dark mark, then a
    // translucent wing 2.5 units above. The wing needs the wider margin because it is off centre.
    for (int i = 0; i < 5; ++i) {
        const vec2 p{rng.Range(80.0f, 440.0f), rng.Range(180.0f, 290.0f)};
        c.Fill(
            [=](vec2 q) {
                return SdEllipse(q, p, {2.6f, 1.8f});
            },
            Solid(0xF0C030), p - vec2(4.0f), p + vec2(4.0f));
        c.Fill([=](vec2 q) { return SdCapsule(q, p, p + vec2(0.4f, 0.0f), 0.6f); }, Solid(0x2A2018),
               p - vec2(4.0f), p + vec2(4.0f));
        c.Fill(
            [=](vec2 q) {
                return SdEllipse(q, p - vec2(0.0f, 2.5f), {2.0f, 1.4f});
            },
            vec4(1.0f, 1.0f, 1.0f, 0.7f), p - vec2(5.0f), p + vec2(5.0f));
    }
}

// The sea is painted twice, once behind the rock and once in front to cut its waterline.
// Reflection, foam and birds follow, so neither foam nor birds are part of what is on the card
// when Reflect runs.
void IslandOfSeabirds(Canvas& c) {
    constexpr float horizon = 188.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x6A7A8E}, {0.6f, 0xA8B2BE}, {1.0f, 0xCCD2D6}}};
    c.Sky(sky, 0.0f, horizon);
    Clouds(c, -10.0f, 140.0f, Hex(0xDCE0E4), Hex(0x7A8494), 0.6f, 140.0f, 22);
    Sea(c, horizon, 0x8A9A9E, 0x2E3E44);
    // The island: a steep rock, streaked white where the birds nest.
    const auto rock = c.Hills(horizon + 4.0f, 90.0f, 70.0f, 22, true);
    // Blends a jagged hill line into flat ground with a bell centred on x = 330. Far out the mask
    // is 0 and the line rests at 194; at the centre it is 1 and the line stands 28 units above the
    // rock curve, so a rock value of 120 becomes 92.
    const auto island = [&](float x) {
        const float u = (x - 330.0f) / 130.0f;
        const float mask = std::exp(-u * u * 2.0f);
        return horizon + 6.0f - (horizon + 4.0f - rock(x)) * mask - 30.0f * mask;
    };
    const GradientNoise& n = c.noise();
    c.Below(island, [&](vec2 q, float d) {
        const float v = 0.5f + 0.5f * Fbm(n, {q.x / 9.0f, q.y / 5.0f}, {4, 2.0f, 0.5f});
        vec3 col = glm::mix(Hex(0x2E3238), Hex(0x5A5E66), v);
        // The noise is stretched ten times further down than across, which turns blotches into
        // vertical runs.
        const float streak =
            Smoothstep(0.55f, 0.8f, 0.5f + 0.5f * Fbm(n, {q.x / 3.0f, q.y / 30.0f}, {3, 2.0f, 0.5f}));
        // White is strongest within 10 units of the skyline and gone 60 units below it.
        col = glm::mix(col, Hex(0xE8E8E4), 0.7f * streak * Smoothstep(-60.0f, -10.0f, d));
        return vec4(col, 1.0f);
    });
    Sea(c, horizon + 8.0f, 0x7A8A90, 0x2E3E44);
    c.Reflect(horizon + 8.0f, vec3(0.8f, 0.85f, 0.85f), 0.5f, 22);
    Rng& rng = c.rng();
    for (int i = 0; i < 50; ++i) {
        const vec2 p{rng.Range(0.0f, 512.0f), rng.Range(horizon + 12.0f, 320.0f)};
        // Foam lower on the card counts as nearer and gets wider and more opaque: the width value
        // is about 4.5 at y = 200 and 19 close to the bottom.
        const float near = Saturate((p.y - horizon) / 130.0f);
        const float w = 3.0f + 16.0f * near;
        c.Fill(
            [=](vec2 q) {
                return SdEllipse(q, p, {w, 0.05f * w + 0.3f});
            },
            vec4(Hex(0xE8ECEC), 0.2f + 0.25f * near), p - vec2(w + 2.0f), p + vec2(w + 2.0f));
    }
    // Thousands of wings, each a different grey: denser near the rock.
    for (int i = 0; i < 170; ++i) {
        // The first 110 birds gather around x = 330 and are small; the other 60 roam the whole
        // width with larger spans, which makes them look closer.
        const bool nearRock = i < 110;
        const vec2 p = nearRock ? vec2(330.0f + rng.Range(-120.0f, 120.0f), rng.Range(30.0f, 170.0f))
                                : vec2(rng.Range(0.0f, 512.0f), rng.Range(20.0f, 260.0f));
        const float span = nearRock ? rng.Range(3.0f, 8.0f) : rng.Range(6.0f, 18.0f);
        const float grey = rng.Range(0.12f, 0.95f);
        // Squaring the grey favours dark birds: 0.5 becomes 0.25, while 0.95 stays near 0.9.
        Bird(c, p, span, vec4(vec3(grey * grey), 1.0f), rng.Range(-0.5f, 0.6f));
    }
}

// Reflect is the last call here, unlike in the other scenes, because the bridge and the lit train
// stand over the water and belong in the mirror image. Anything new that should be mirrored must
// go before it.
void RailwayBridge(Canvas& c) {
    constexpr float water = 214.0f;
    const std::array<ColourStop, 4> sky{
        {{0.0f, 0x0A0C2C}, {0.5f, 0x20225A}, {0.85f, 0x5A3A70}, {1.0f, 0x9A5A6A}}};
    c.Sky(sky, 0.0f, water);
    c.Stars(80, 150.0f, 0.6f, 23);
    c.Burst({300.0f, 62.0f}, 46.0f, Hex(0xFFC860), 28, 23, 1.2f);
    c.Burst({300.0f, 62.0f}, 22.0f, Hex(0xFF7A50), 14, 24, 0.8f);
    c.Below(c.Hills(water - 2.0f, 18.0f, 100.0f, 23), [](vec2, float) { return Solid(0x1A1434); });
    Sea(c, water, 0x3A2E58, 0x08081A);
    // The bridge: deck, stone piers into the water, and a truss of girders above the deck.
    constexpr float deck = 168.0f;
    const vec3 iron = Hex(0x120E20);
    c.Fill(
        [=](vec2 q) {
            return SdRoundBox(q, {256.0f, deck + 4.0f}, {300.0f, 4.0f}, 0.0f);
        },
        vec4(iron, 1.0f));
    // Each pier spans y from 174 to 224: it starts inside the deck slab, which ends at 176, and
    // runs 10 units below the waterline.
    for (const float x : {40.0f, 190.0f, 340.0f, 490.0f}) {
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox(q, {x, 0.5f * (deck + water) + 8.0f}, {9.0f, 0.5f * (water - deck) + 2.0f},
                                  0.5f);
            },
            vec4(iron, 1.0f));
    }
    constexpr float top = deck - 30.0f;
    c.Fill([=](vec2 q) { return SdCapsule(q, {-10.0f, top}, {530.0f, top}, 1.6f); }, vec4(iron, 1.0f));
    // One bay is 30 wide: a diagonal up, a diagonal down and an upright at the peak, joined by
    // min. Each bay ends where the next begins, and the last ends at 530 with the top girder.
    for (float x = -10.0f; x < 520.0f; x += 30.0f) {
        c.Fill(
            [=](vec2 q) {
                return std::min(std::min(SdCapsule(q, {x, deck}, {x + 15.0f, top}, 1.2f),
                                         SdCapsule(q, {x + 15.0f, top}, {x + 30.0f, deck}, 1.2f)),
                                SdCapsule(q, {x + 15.0f, top}, {x + 15.0f, deck}, 0.7f));
            },
            vec4(iron, 1.0f), {x - 3.0f, top - 3.0f}, {x + 33.0f, deck + 3.0f});
    }
    // The last train: carriages with lit windows, the engine's lamp leading.
    constexpr float carriageTop = deck - 17.0f;
    for (int k = 0; k < 5; ++k) {
        // Carriages are 54 wide on a pitch of 58, leaving 4 units between them: the first covers
        // 60 to 114 and the next starts at 118.
        const float x0 = 60.0f + static_cast<float>(k) * 58.0f;
        c.Fill(
            [=](vec2 q) {
                return SdRoundBox(q, {x0 + 27.0f, carriageTop + 8.0f}, {27.0f, 8.0f}, 1.5f);
            },
            Solid(0x1A1628));
        // Gives six windows per carriage, the last starting at x0 + 46.
        for (float wx = x0 + 6.0f; wx < x0 + 50.0f; wx += 8.0f) {
            c.Window({wx, carriageTop + 3.0f}, {wx + 4.5f, carriageTop + 8.0f}, Hex(0xFFC878), 1.0f);
        }
    }
    // The engine covers x from 352 to 392, 6 units ahead of the last carriage, and is taller than
    // the carriages. Its lamp sits exactly on the front edge, so the two move together.
    c.Fill(
        [](vec2 q) {
            return SdRoundBox4(q, {372.0f, deck - 11.0f}, {20.0f, 11.0f}, {2.0f, 8.0f, 1.0f, 1.0f});
        },
        Solid(0x1A1628));
    c.Lamp({392.0f, deck - 8.0f}, 3.0f, Hex(0xFFF0C8), 1.8f);
    c.light().Streak(vec2(392.0f, deck - 8.0f) * c.scale(), vec2(470.0f, deck - 4.0f) * c.scale(),
                     3.0f * c.scale(), Hex(0xFFE0A0), Hex(0xFFE0A0), 0.35f, 0.0f);
    c.Reflect(water, vec3(0.8f, 0.75f, 0.9f), 0.8f, 23);
}

// Fireworks and far hills are in place before the bay is painted and reflected; the near shore
// then covers the lower water. The town's lamps follow BlockLight so that those on the near side
// stay lit, and the road corner closes the foreground.
void BayOnTheLastNight(Canvas& c) {
    constexpr float horizon = 150.0f;
    const std::array<ColourStop, 3> sky{{{0.0f, 0x04061C}, {0.7f, 0x121A44}, {1.0f, 0x2A2A5A}}};
    c.Sky(sky, 0.0f, horizon);
    c.Stars(120, 140.0f, 0.5f, 24);
    Clouds(c, 40.0f, 140.0f, Hex(0x5A4A6A), Hex(0x1A1834), 0.3f, 100.0f, 24);
    // The whole sky in bloom.
    c.Burst({120.0f, 60.0f}, 38.0f, Hex(0xFF5A6A), 26, 1, 1.1f);
    c.Burst({260.0f, 42.0f}, 48.0f, Hex(0xFFC860), 32, 2, 1.2f);
    c.Burst({400.0f, 70.0f}, 36.0f, Hex(0x5AC8FF), 24, 3, 1.1f);
    c.Burst({330.0f, 110.0f}, 22.0f, Hex(0x8AFF8A), 18, 4, 1.0f);
    c.Burst({190.0f, 112.0f}, 20.0f, Hex(0xE07AFF), 16, 5, 1.0f);
    c.Burst({460.0f, 30.0f}, 18.0f, Hex(0xFFF0D0), 14, 6, 0.9f);
    c.Below(c.Hills(horizon + 2.0f, 30.0f, 90.0f, 24), [](vec2, float) { return Solid(0x0C0E26); });
    // The bay seen from the high road: a curve of water, the town's lights all along its shore.
    Sea(c, horizon + 6.0f, 0x2A2A58, 0x080A1C);
    c.Reflect(horizon + 6.0f, vec3(0.85f, 0.8f, 0.95f), 0.9f, 24);
    // The shore is lowest on the card at x = 280, y = 246, and climbs to 206 at the left edge and
    // about 228 at the right. The fabs keeps the base of pow from going negative, which with a
    // power of 1.5 would give NaN.
    const auto nearShore = [](float x) {
        return 246.0f + 40.0f * std::pow(std::fabs(x - 280.0f) / 280.0f, 1.5f) * (x < 280.0f ? -1.0f : -0.6f);
    };
    c.Below(nearShore, [](vec2, float) { return Solid(0x0A0A18); });
    c.BlockLight(nearShore);
    Rng& rng = c.rng();
    for (int i = 0; i < 60; ++i) {
        const float x = rng.Range(0.0f, 512.0f);
        // Even turns light the far shore, between y = 149 and 154, and odd ones the near shore, 1
        // to 8 units below its edge, so each side gets thirty. Near lamps are larger.
        const bool farSide = i % 2 == 0;
        const float y =
            farSide ? horizon + 4.0f - rng.Range(0.0f, 5.0f) : nearShore(x) + rng.Range(1.0f, 8.0f);
        c.Lamp({x, y}, farSide ? 1.0f : 1.6f, rng.Next01() < 0.8f ? kLampWarm : Hex(0xFFE8C8),
               rng.Range(0.5f, 1.0f));
    }
    // The road's rail in the corner, and someone standing at it.
    c.Fill(
        [](vec2 q) {
            return SdPolygon(q,
                             std::array<vec2, 4>{
                                 {{-10.0f, 300.0f}, {200.0f, 284.0f}, {210.0f, 330.0f}, {-10.0f, 330.0f}}});
        },
        Solid(0x06060E));
    c.Fill([](vec2 q) { return SdCapsule(q, {-10.0f, 284.0f}, {210.0f, 268.0f}, 1.8f); }, Solid(0x100E1A));
    for (float x = 0.0f; x < 210.0f; x += 24.0f) {
        c.Fill(
            [=](vec2 q) {
                // Post tops fall along the rail's own slope of 16 in 220, and the feet reach past
                // the road's edge: at x = 110 a post runs from 276 to 294 where the ground starts
                // near 291.
                return SdCapsule(q, {x, 284.0f - x * 16.0f / 220.0f}, {x, 302.0f - x * 16.0f / 220.0f}, 1.4f);
            },
            Solid(0x100E1A), {x - 4.0f, 260.0f}, {x + 4.0f, 310.0f});
    }
    // Drawn after the rail, so the figure stands in front of it, with y = 290 just inside the
    // road's dark corner.
    Person(c, {150.0f, 290.0f}, 26.0f, Solid(0x08080F));
}

}  // namespace art::scenes
