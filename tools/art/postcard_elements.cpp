/*
 * Paints the scenery that postcard scenes are put together from: water, buildings, boats, plants,
 * figures and weather. Each function draws over what the canvas already holds, so a scene has to
 * call them from far to near. Shapes are given in card units with y growing downwards, while
 * direct work on the canvas's light field is in pixels and multiplies by canvas.scale() first.
 * Random details come from generators seeded with the canvas seed and a salt, so a card looks the
 * same each time it is made.
 */
#include "tools/art/postcard_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

const glm::vec3 kLampWarm = Hex(0xFFB45A);

glm::vec4 Solid(uint32_t rgb) {
    return {Hex(rgb), 1.0f};
}

// Blends from the far colour at the horizon to the near one at the card's bottom edge, so the
// horizon must lie above that edge. The power 0.6 brings the near colour in early: a quarter of
// the way down, the mix is already about 0.44.
void Sea(Canvas& canvas, float horizon, uint32_t far, uint32_t near) {
    canvas.Below([horizon](float) { return horizon; },
                 [=](glm::vec2 q, float) {
                     const float t = Saturate((q.y - horizon) / (kCardHeight - horizon));
                     return glm::vec4(glm::mix(Hex(far), Hex(near), std::pow(t, 0.6f)), 1.0f);
                 });
}

// Walks from x0 to x1, drawing one house per step and overshooting x1 by at most 4 units. minWidth
// must be above 2, because the next house may start 2 units before this one's right side and x
// still has to advance.
void Houses(Canvas& canvas, const HouseRow& row) {
    // Each kind of element adds its own thousand to the salt (houses 1000, trees 2000, clouds
    // 3000, rain 4000, snow 5000), so salts below 1000 keep their random sequences apart.
    Rng rng(SubSeed(canvas.seed(), 1000 + row.salt));
    float x = row.x0;
    int index = 0;
    while (x < row.x1) {
        const float width = rng.Range(row.minWidth, row.maxWidth);
        const float left = x;
        const float right = std::min(row.x1 + 4.0f, x + width);
        // On a slope the walls reach 3 units below the lower end, which leaves no gap under them,
        // while the height is measured from the higher end.
        const float ground = std::max(row.ground(left), row.ground(right)) + 3.0f;
        const float top =
            std::min(row.ground(left), row.ground(right)) - rng.Range(row.minHeight, row.maxHeight);
        const float pick = rng.Next01();
        const float shade = 0.85f + 0.3f * rng.Next01();
        const glm::vec4 wall(row.wall * shade, 1.0f);
        const glm::vec4 roof(row.roof * shade, 1.0f);
        const std::array<glm::vec2, 4> body{{{left, ground}, {left, top}, {right, top}, {right, ground}}};
        canvas.Polygon(body, wall);
        // Six houses in ten get a gable, two a low roof with a flat top, and the rest stay flat. A
        // gable on a house 20 units wide rises 6 to 11 units.
        if (pick < 0.6f) {
            const float rise = rng.Range(0.3f, 0.55f) * (right - left);
            const std::array<glm::vec2, 3> gable{
                {{left - 1.5f, top + 0.5f}, {0.5f * (left + right), top - rise}, {right + 1.5f, top + 0.5f}}};
            canvas.Polygon(gable, roof);
        } else if (pick < 0.8f) {
            const std::array<glm::vec2, 4> slope{{{left - 1.0f, top + 0.5f},
                                                  {left + 0.25f * (right - left), top - 6.0f},
                                                  {right - 0.25f * (right - left), top - 6.0f},
                                                  {right + 1.0f, top + 0.5f}}};
            canvas.Polygon(slope, roof);
        }
        const float slot = row.windowSize;
        // Windows sit on a grid scaled by their size: a size of 3 gives panes 3 wide and 3.9 high,
        // 6.6 apart across and 7.8 down. The size must be above 0, or neither loop advances.
        for (float wy = top + 4.0f; wy + slot * 1.3f < ground - 5.0f; wy += slot * 2.6f) {
            for (float wx = left + 3.0f; wx + slot < right - 2.5f; wx += slot * 2.2f) {
                // A lit window takes more random draws than a dark one, so changing litShare also
                // reshapes the houses further right.
                if (rng.Next01() < row.litShare) {
                    const float level = rng.Range(0.55f, 1.0f);
                    const glm::vec3 tone = rng.Next01() < 0.75f
                                               ? row.windowLight
                                               : glm::mix(row.windowLight, glm::vec3(1.0f), 0.4f);
                    canvas.Window({wx, wy}, {wx + slot, wy + slot * 1.3f}, tone, level);
                }
            }
        }
        // From a 2-unit overlap to a 3-unit gap, so the row does not look evenly spaced.
        x = right + rng.Range(-2.0f, 3.0f);
        ++index;
    }
}

// The base is the middle of the tower's foot and the other parts are fractions of height: the
// tower takes 0.78, the lamp's centre sits at 0.87 and the cap's tip at 1.03. The beam is an angle
// in radians, 0 pointing right and positive turning towards the bottom of the card. It matters
// only when lit is true, and NaN gives a glowing lamp without beams.
void Lighthouse(Canvas& canvas, glm::vec2 base, float height, glm::vec3 body, glm::vec3 stripe, bool lit,
                float beam) {
    const float bottomHalf = 0.11f * height;
    const float topHalf = 0.07f * height;
    const float towerTop = base.y - 0.78f * height;
    const std::array<glm::vec2, 4> tower{{{base.x - bottomHalf, base.y},
                                          {base.x - topHalf, towerTop},
                                          {base.x + topHalf, towerTop},
                                          {base.x + bottomHalf, base.y}}};
    canvas.Polygon(tower, glm::vec4(body, 1.0f));
    // Stripes: bands across the tower, clipped to it by drawing them as trapezoids.
    for (int k = 1; k <= 3; k += 2) {
        // The tower is split into four equal bands and the second and fourth from the bottom are
        // painted. At height 100 the tower is 78 high, so the stripes span 19.5 to 39 and 58.5 to
        // 78 above the base.
        const float y0 = base.y - static_cast<float>(k) * 0.78f * height / 4.0f;
        const float y1 = y0 - 0.78f * height / 4.0f;
        auto halfAt = [&](float y) {
            return bottomHalf + (topHalf - bottomHalf) * (base.y - y) / (base.y - towerTop);
        };
        const std::array<glm::vec2, 4> band{{{base.x - halfAt(y0), y0},
                                             {base.x - halfAt(y1), y1},
                                             {base.x + halfAt(y1), y1},
                                             {base.x + halfAt(y0), y0}}};
        canvas.Polygon(band, glm::vec4(stripe, 1.0f));
    }
    // Shade the right side of the tower.
    const std::array<glm::vec2, 4> side{{{base.x + 0.2f * bottomHalf, base.y},
                                         {base.x + 0.2f * topHalf, towerTop},
                                         {base.x + topHalf, towerTop},
                                         {base.x + bottomHalf, base.y}}};
    canvas.Polygon(side, glm::vec4(0.0f, 0.0f, 0.02f, 0.35f));
    const float gallery = towerTop - 0.02f * height;
    canvas.Fill(
        [&](glm::vec2 q) {
            return SdRoundBox(q, {base.x, gallery}, {topHalf * 1.5f, 0.02f * height}, 0.3f);
        },
        glm::vec4(body * 0.5f, 1.0f), base - glm::vec2(height), base + glm::vec2(height));
    const glm::vec2 lamp{base.x, towerTop - 0.09f * height};
    canvas.Fill(
        [&](glm::vec2 q) {
            return SdRoundBox(q, lamp, {topHalf * 0.9f, 0.065f * height}, 0.3f);
        },
        glm::vec4(lit ? glm::vec3(1.0f, 0.85f, 0.55f) : body * 0.6f, 1.0f), base - glm::vec2(height),
        base + glm::vec2(height));
    const std::array<glm::vec2, 3> cap{{{base.x - topHalf * 1.2f, lamp.y - 0.06f * height},
                                        {base.x, lamp.y - 0.16f * height},
                                        {base.x + topHalf * 1.2f, lamp.y - 0.06f * height}}};
    canvas.Polygon(cap, glm::vec4(body * 0.45f, 1.0f));
    if (!lit) {
        return;
    }
    canvas.Lamp(lamp, 0.12f * height, glm::vec3(1.0f, 0.88f, 0.6f), 2.0f);
    if (std::isnan(beam)) {
        return;
    }
    LightField& light = canvas.light();
    const float s = canvas.scale();
    // The loop below visits light field pixels, so the lamp moves to pixels, and distances are
    // divided by s again to look the same at any scale.
    const glm::vec2 origin = lamp * s;
    for (int y = 0; y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            const glm::vec2 d =
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - origin;
            const float dist = glm::length(d) / s;
            // This close to the lamp the direction changes wildly from pixel to pixel, and the
            // lamp's own glow covers the spot.
            if (dist < 2.0f) {
                continue;
            }
            const float a = std::atan2(d.y, d.x);
            auto lobe = [&](float dir, float strength) {
                // Takes the shorter way round the circle. Angles 3.0 and -3.0 differ by 6.0, but
                // the second line turns that into about 0.28; without it the beam would be cut
                // where atan2 jumps from pi to -pi.
                float da = std::fmod(std::fabs(a - dir), 2.0f * kPi);
                da = std::min(da, 2.0f * kPi - da);
                // The angular width shrinks with distance, from 0.25 at the lamp to 0.1 at 180
                // units, so the beam starts with some body and does not fan out too far. Its
                // brightness falls to about 37% every 260 units.
                const float spread = 0.05f + 12.0f / (dist + 60.0f);
                return strength * std::exp(-(da * da) / (spread * spread)) * std::exp(-dist / 260.0f);
            };
            // The weaker second lobe points the opposite way, like the back of a turning light.
            const float v = lobe(beam, 0.55f) + lobe(beam + kPi, 0.18f);
            light.At(x, y) += glm::vec3(1.0f, 0.9f, 0.7f) * v;
        }
    }
}

// The point `at` lies on the waterline, with the hull reaching 0.03 of the length below it and the
// bow to the right. All parts scale with length.
void Boat(Canvas& canvas, glm::vec2 at, float length, glm::vec3 hull, glm::vec3 lamp, float lampStrength,
          bool reflection) {
    const float l = length;
    const std::array<glm::vec2, 5> shape{{{at.x - 0.5f * l, at.y - 0.13f * l},
                                          {at.x + 0.42f * l, at.y - 0.12f * l},
                                          {at.x + 0.56f * l, at.y - 0.2f * l},
                                          {at.x + 0.36f * l, at.y + 0.03f * l},
                                          {at.x - 0.44f * l, at.y + 0.03f * l}}};
    if (reflection) {
        std::array<glm::vec2, 5> flipped = shape;
        for (glm::vec2& p : flipped) {
            // Mirrors the hull about the waterline, squashed to 0.9 and moved slightly down. For a
            // length of 100, a deck corner 13 above the water lands 14.7 below it. It is drawn
            // before the hull, which then covers the overlap.
            p.y = at.y + (at.y - p.y) * 0.9f + 0.03f * l;
        }
        canvas.Polygon(flipped, glm::vec4(hull, 0.45f));
        canvas.light().Streak(glm::vec2(at.x - 0.08f * l, at.y + 0.05f * l) * canvas.scale(),
                              glm::vec2(at.x - 0.08f * l, at.y + 0.75f * l) * canvas.scale(),
                              0.6f * canvas.scale(), lamp, lamp * 0.3f, 0.35f * lampStrength, 0.0f);
    }
    canvas.Polygon(shape, glm::vec4(hull, 1.0f));
    canvas.Fill(
        [&](glm::vec2 q) {
            return SdRoundBox(q, {at.x - 0.18f * l, at.y - 0.2f * l}, {0.12f * l, 0.08f * l}, 0.3f);
        },
        glm::vec4(hull * 1.2f, 1.0f), at - glm::vec2(l), at + glm::vec2(l));
    canvas.Window({at.x - 0.24f * l, at.y - 0.24f * l}, {at.x - 0.18f * l, at.y - 0.18f * l}, lamp,
                  0.8f * lampStrength);
    // Mast, stay and lamp share this point. The fixed parts of the line radii keep the rigging
    // visible on small boats: at length 10 the mast's radius is 0.12 + 0.25 = 0.37.
    const glm::vec2 mastTop{at.x - 0.02f * l, at.y - 0.72f * l};
    canvas.Fill(
        [&](glm::vec2 q) {
            return SdCapsule(q, {at.x - 0.02f * l, at.y - 0.12f * l}, mastTop, 0.012f * l + 0.25f);
        },
        glm::vec4(hull, 1.0f), at - glm::vec2(l), at + glm::vec2(l));
    canvas.Fill(
        [&](glm::vec2 q) {
            return SdCapsule(q, mastTop, {at.x + 0.4f * l, at.y - 0.14f * l}, 0.005f * l + 0.2f);
        },
        glm::vec4(hull, 0.8f), at - glm::vec2(l), at + glm::vec2(l));
    canvas.Lamp(mastTop + glm::vec2(0.0f, 0.03f * l), 0.05f * l, lamp, lampStrength);
}

// The trunk ends at 0.55 of the height, inside a crown centred at 0.68, so the crown must be
// painted second to hide the join. The salt decides the lean, the lobes and the flowers.
void Tree(Canvas& canvas, glm::vec2 base, float height, glm::vec3 crown, glm::vec3 crownLight,
          glm::vec3 trunk, float blossom, uint64_t salt) {
    Rng rng(SubSeed(canvas.seed(), 2000 + salt));
    const glm::vec2 top{base.x + rng.Range(-0.05f, 0.05f) * height, base.y - 0.55f * height};
    canvas.Fill([&](glm::vec2 q) { return SdTaper(q, base, top, 0.05f * height, 0.025f * height); },
                glm::vec4(trunk, 1.0f), base - glm::vec2(height), base + glm::vec2(height));
    std::vector<glm::vec3> lobes;  // centre x, y, radius
    const glm::vec2 c{top.x, base.y - 0.68f * height};
    for (int i = 0; i < 7; ++i) {
        const float a = rng.Range(0.0f, 2.0f * kPi);
        const float r = rng.Range(0.0f, 0.22f) * height;
        // A lobe reaches at most 0.22 * 1.3 + 0.24 = 0.526 of the height sideways. The crown's
        // fill stops at 0.6, which leaves a little room for blending and noise, so larger lobes
        // need larger bounds.
        lobes.emplace_back(c.x + std::cos(a) * r * 1.3f, c.y + std::sin(a) * r * 0.8f,
                           rng.Range(0.16f, 0.24f) * height);
    }
    const GradientNoise& noise = canvas.noise();
    auto crownSd = [&](glm::vec2 q) {
        float d = 1e9f;
        for (const glm::vec3& l : lobes) {
            d = SmoothUnion(d, glm::length(q - glm::vec2(l.x, l.y)) - l.z, 0.06f * height);
        }
        // The noise roughens the smooth outline into leafy bumps whose size follows the tree's
        // height.
        return d + 0.04f * height * Fbm(noise, q / (0.08f * height), {3, 2.0f, 0.5f});
    };
    canvas.Fill(
        crownSd,
        [&](glm::vec2 q, float d) {
            const glm::vec2 rel = (q - c) / (0.4f * height);
            // Light comes from the upper left: 0.5 at the crown's centre, full at its top and
            // falling towards the lower right. The rim is darkened by up to a quarter, but only as
            // far as it is unlit.
            const float lit = Saturate(0.5f - 0.6f * rel.y - 0.3f * rel.x);
            glm::vec3 col = glm::mix(crown, crownLight, lit);
            col *= 1.0f - 0.25f * Smoothstep(-0.1f * height, 0.0f, d) * (1.0f - lit);
            return glm::vec4(col, 1.0f);
        },
        c - glm::vec2(0.6f * height), c + glm::vec2(0.6f * height));
    if (blossom > 0.0f) {
        const int flowers = static_cast<int>(blossom * 60.0f);
        for (int i = 0; i < flowers; ++i) {
            const glm::vec3& l =
                lobes[static_cast<size_t>(rng.RangeInt(0, static_cast<int>(lobes.size()) - 1))];
            const float a = rng.Range(0.0f, 2.0f * kPi);
            // The square root spreads flowers evenly over the lobe's area; a plain random radius
            // would crowd them at its centre.
            const glm::vec2 p = glm::vec2(l.x, l.y) +
                                glm::vec2(std::cos(a), std::sin(a)) * l.z * std::sqrt(rng.Next01()) * 0.95f;
            const float r = rng.Range(0.012f, 0.028f) * height;
            const glm::vec3 petal = rng.Next01() < 0.7f ? Hex(0xFFF6F8) : Hex(0xFFD0DC);
            const float lit = Saturate(0.55f - 0.6f * (p.y - c.y) / (0.4f * height));
            canvas.Fill([p, r](glm::vec2 q) { return SdCircle(q, p, r); },
                        glm::vec4(petal * (0.65f + 0.45f * lit), 1.0f), p - glm::vec2(r + 1.0f),
                        p + glm::vec2(r + 1.0f));
        }
    }
}

// Flap sets how far the wing tips rise above the body. With span 20, flap 0 leaves the tips level
// with the body and the elbows 4 above it, a gliding arch; flap 1 lifts the tips by 7 and drops
// the elbows to 0.5, a steep V.
void Bird(Canvas& canvas, glm::vec2 at, float span, glm::vec4 colour, float flap) {
    const float half = 0.5f * span;
    const float lift = flap * 0.35f * span;
    const glm::vec2 leftTip{at.x - half, at.y - lift};
    const glm::vec2 rightTip{at.x + half, at.y - lift};
    const glm::vec2 leftElbow{at.x - 0.45f * half, at.y - 0.2f * span + 0.5f * lift};
    const glm::vec2 rightElbow{at.x + 0.45f * half, at.y - 0.2f * span + 0.5f * lift};
    // The lower limit keeps distant birds from thinning away to nothing.
    const float w = std::max(0.35f, 0.05f * span);
    canvas.Fill(
        [&](glm::vec2 q) {
            return std::min(
                std::min(SdTaper(q, at, leftElbow, 1.4f * w, w), SdTaper(q, leftElbow, leftTip, w, 0.3f * w)),
                std::min(SdTaper(q, at, rightElbow, 1.4f * w, w),
                         SdTaper(q, rightElbow, rightTip, w, 0.3f * w)));
        },
        colour, at - glm::vec2(span), at + glm::vec2(span));
}

// Head, body and legs are merged into one distance and filled once, so a translucent colour does
// not darken where the parts overlap.
void Person(Canvas& canvas, glm::vec2 feet, float height, glm::vec4 colour) {
    const float h = height;
    canvas.Fill(
        [&](glm::vec2 q) {
            const float head = SdCircle(q, {feet.x, feet.y - 0.9f * h}, 0.09f * h);
            const float body =
                SdTaper(q, {feet.x, feet.y - 0.78f * h}, {feet.x, feet.y - 0.42f * h}, 0.1f * h, 0.12f * h);
            const float legL = SdCapsule(q, {feet.x - 0.03f * h, feet.y - 0.42f * h},
                                         {feet.x - 0.08f * h, feet.y}, 0.045f * h);
            const float legR = SdCapsule(q, {feet.x + 0.03f * h, feet.y - 0.42f * h},
                                         {feet.x + 0.07f * h, feet.y}, 0.045f * h);
            return std::min(std::min(head, body), std::min(legL, legR));
        },
        colour, feet - glm::vec2(h), feet + glm::vec2(h));
}

// The point `at` is where the four panels meet, and the tilt in radians turns the corners about
// it. String and tail are painted first so that the sail covers their ends.
void Kite(Canvas& canvas, glm::vec2 at, float size, glm::vec3 colour, glm::vec3 accent, float tilt,
          glm::vec2 anchor) {
    const float s = size;
    auto corner = [&](float x, float y) { return Rotate(at + glm::vec2(x, y) * s, at, -tilt); };
    const glm::vec2 top = corner(0.0f, -0.6f);
    const glm::vec2 right = corner(0.45f, -0.1f);
    const glm::vec2 bottom = corner(0.0f, 0.75f);
    const glm::vec2 left = corner(-0.45f, -0.1f);
    canvas.Fill([&](glm::vec2 q) { return SdCapsule(q, bottom, anchor, 0.25f); },
                glm::vec4(0.9f, 0.9f, 0.9f, 0.25f), glm::min(bottom, anchor), glm::max(bottom, anchor));
    // Tail: a wavy line with little bows.
    std::vector<glm::vec2> tail;
    // Eleven points make ten segments. The tail hangs straight down whatever the tilt, which only
    // shifts the phase of its wave.
    for (int k = 0; k <= 10; ++k) {
        const float t = static_cast<float>(k) / 10.0f;
        tail.push_back(bottom + glm::vec2(0.35f * s * std::sin(t * 6.0f + tilt * 3.0f), 1.6f * s * t));
    }
    for (size_t k = 1; k < tail.size(); ++k) {
        const glm::vec2 a = tail[k - 1];
        const glm::vec2 b = tail[k];
        canvas.Fill([&](glm::vec2 q) { return SdCapsule(q, a, b, 0.03f * s + 0.2f); },
                    glm::vec4(accent, 0.9f), glm::min(a, b) - glm::vec2(2.0f),
                    glm::max(a, b) + glm::vec2(2.0f));
    }
    for (size_t k = 3; k < tail.size(); k += 3) {
        const glm::vec2 p = tail[k];
        // The corner order crosses over itself on purpose: it makes two triangles touching at p,
        // where going round in order would give a plain rectangle.
        const std::array<glm::vec2, 4> bow{{p + glm::vec2(-0.14f, -0.07f) * s,
                                            p + glm::vec2(0.14f, 0.07f) * s, p + glm::vec2(0.14f, -0.07f) * s,
                                            p + glm::vec2(-0.14f, 0.07f) * s}};
        canvas.Polygon(bow, glm::vec4(accent, 1.0f));
    }
    // Opposite panels share a colour, and the lower two are darkened to 0.8 to give the sail some
    // shape.
    const std::array<glm::vec2, 3> upperLeft{{top, left, at}};
    const std::array<glm::vec2, 3> upperRight{{top, right, at}};
    const std::array<glm::vec2, 3> lowerLeft{{left, bottom, at}};
    const std::array<glm::vec2, 3> lowerRight{{right, bottom, at}};
    canvas.Polygon(upperLeft, glm::vec4(colour, 1.0f));
    canvas.Polygon(lowerRight, glm::vec4(colour * 0.8f, 1.0f));
    canvas.Polygon(upperRight, glm::vec4(accent, 1.0f));
    canvas.Polygon(lowerLeft, glm::vec4(accent * 0.8f, 1.0f));
}

// Each salt builds its own noise, so several layers on one card do not repeat each other. The band
// needs y1 greater than y0, since its height is a divisor.
void Clouds(Canvas& canvas, float y0, float y1, glm::vec3 lit, glm::vec3 shade, float cover,
            float featureWidth, uint64_t salt) {
    const GradientNoise noise(SubSeed(canvas.seed(), 3000 + salt));
    const float band = y1 - y0;
    canvas.Wash(
        [&](glm::vec2 q) {
            // Fades the clouds in over the top 35% of the band and out over the bottom 35%, so no
            // straight edge shows at y0 or y1.
            const float inBand =
                Smoothstep(y0, y0 + 0.35f * band, q.y) * Smoothstep(y1, y1 - 0.35f * band, q.y);
            // Cells are 2.5 times as wide as they are high, which stretches the clouds sideways.
            const glm::vec2 p{q.x / featureWidth, q.y / (0.4f * featureWidth)};
            const float n = 0.5f + 0.5f * WarpedFbm(noise, p, {5, 2.0f, 0.5f}, 0.7f);
            // Cover lowers the threshold: at 0.4 cloud starts where the sum passes 0.6 and is
            // solid from 0.82. Mid-band noise of 0.6 gives 0.7, a half-transparent edge.
            const float density = Smoothstep(1.0f - cover, 1.0f - cover + 0.22f, n * inBand + 0.1f * inBand);
            // Higher density reads as the cloud's lit top; the thin parts below stay in shade.
            const float up =
                Fbm(noise, p + glm::vec2(0.0f, 0.15f), {3, 2.0f, 0.5f}) - Fbm(noise, p, {3, 2.0f, 0.5f});
            // The difference `up` compares the noise slightly lower down with the noise here, so
            // it is positive on the upper side of a clump. At 0.1 in mid-band the light is 0.5 +
            // 0.3 + 0.15 = 0.95.
            const float light = Saturate(0.5f + 3.0f * up + 0.3f * (y1 - q.y) / band);
            return glm::vec4(glm::mix(shade, lit, light), density);
        },
        {0.0f, y0}, {kCardWidth, y1});
}

// The angle is measured from straight down, and positive values slant the drops to the right.
// Drops go into the light field, so they brighten the picture instead of covering it.
void Rain(Canvas& canvas, int count, float angle, glm::vec3 colour, float strength, uint64_t salt) {
    Rng rng(SubSeed(canvas.seed(), 4000 + salt));
    const float s = canvas.scale();
    const glm::vec2 dir{std::sin(angle), std::cos(angle)};
    for (int i = 0; i < count; ++i) {
        // Starting up to 20 units outside the sides lets slanted drops cross the edges. The braces
        // also fix the order of the two draws, x before y, which parentheses would leave to the
        // compiler.
        const glm::vec2 p{rng.Range(-20.0f, kCardWidth + 20.0f), rng.Range(-10.0f, kCardHeight)};
        const float len = rng.Range(6.0f, 16.0f);
        // Below scale 1.4 the width stays at 0.35 pixels, so drops do not vanish in small renders.
        canvas.light().Streak(p * s, (p + dir * len) * s, std::max(0.35f, 0.25f * s), colour, colour, 0.0f,
                              strength * rng.Range(0.3f, 1.0f));
    }
}

void Snow(Canvas& canvas, int count, float size, float strength, uint64_t salt) {
    Rng rng(SubSeed(canvas.seed(), 5000 + salt));
    const float s = canvas.scale();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p{rng.Range(0.0f, kCardWidth), rng.Range(0.0f, kCardHeight)};
        // Cubing makes most flakes small and a few large: a draw of 0.5 gives 0.125 and a radius
        // of 0.55 times size, while a draw near 1 gives 1.95 times. Larger flakes are brighter
        // too, so they seem closer.
        const float near = std::pow(rng.Next01(), 3.0f);
        const float r = size * (0.35f + 1.6f * near);
        canvas.light().Dot(p * s, std::max(0.45f, r * s), glm::vec3(0.9f, 0.93f, 1.0f),
                           strength * (0.35f + 0.4f * near));
    }
}

}  // namespace art
