/*
 * Paints one round picture per firework kind, plus a greyed copy with a lock on it, and returns
 * them as named sprites. A table pairs each name with a painter function, and the painters add
 * light to an empty light field using a random generator seeded for that kind. The field is then
 * faded out at the rim of a night-sky disc and applied to it. Kinds are painted in parallel, each
 * with its own picture, light field and generator, and are gathered in table order. Positions are
 * fixed pixel coordinates for a square of kSize, so changing that size means reworking the
 * painters too.
 */
#include "tools/art/firework_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/light_field.h"
#include "tools/art/noise.h"
#include "tools/art/parallel.h"
#include "tools/art/rng.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"
#include "tools/art/ui_icons.h"

namespace art {
namespace {

constexpr int kSize = 160;
constexpr float kPi = 3.14159265f;
const glm::vec2 kCentre{80.0f, 80.0f};
// Around the centre at 80 this leaves an 8-pixel margin, so the disc spans 8 to 152 on both axes.
// The sky gradient in Disc relies on those numbers.
constexpr float kDisc = 72.0f;
const glm::vec2 kBurst{80.0f, 74.0f};  // bursts sit a little above the middle, like shells in the sky

// Picture y grows downwards, so angles turn clockwise on screen and -kPi / 2 points straight up.
glm::vec2 Dir(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// A star's flight: launched at `velocity` (pixels per second), pulled down by gravity, slowed by drag.
std::vector<glm::vec2> Flight(glm::vec2 from, glm::vec2 velocity, float gravity, float drag, float duration,
                              int steps = 24) {
    // The path includes the starting point, so it holds steps + 1 points and back() is where the
    // star ends.
    std::vector<glm::vec2> path{from};
    glm::vec2 p = from;
    glm::vec2 v = velocity;
    const float dt = duration / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // The position moves with the old velocity before gravity and drag change it, so the step
        // count slightly alters the curve. drag * dt must stay well below 1, or the star would
        // stop or reverse; Willow's 1.1 * 1.5 / 24 is about 0.07.
        p += v * dt;
        v.y += gravity * dt;
        v *= 1.0f - drag * dt;
        path.push_back(p);
    }
    return path;
}

// Points evenly spread over a sphere, seen from the front: (x, y) on the disc and depth z in [-1, 1].
std::vector<glm::vec3> SpherePoints(int count, float turn) {
    std::vector<glm::vec3> out;
    // The golden angle, about 2.4 radians or 137.5 degrees, keeps successive points from lining up
    // in columns. Equal steps in y cut the sphere into bands of equal area, which makes the spread
    // even.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = golden * static_cast<float>(i) + turn;
        out.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return out;
}

// Stars of a spherical burst streak outwards from the centre; each flies to its place on the shell.
void SphereBurst(LightField& light, Rng& rng, int count, float radius, glm::vec3 tail, glm::vec3 head,
                 float tailLength, float headSize, float strength) {
    // The generator is used once per burst, to turn the whole sphere. The stars themselves follow
    // from count and that turn.
    for (const glm::vec3& s : SpherePoints(count, rng.Range(0.0f, 6.28f))) {
        const glm::vec2 dir{s.x, s.y};
        // The factor runs from 0.1 at the far side (z = -1) to 1 at the near side (z = 1).
        const float depth = 0.55f + 0.45f * s.z;  // stars on the near side look brighter
        const glm::vec2 end = kBurst + dir * radius;
        // tailLength is the fraction of the flight that stays lit: 0.45 at radius 44 starts an
        // outermost streak 24.2 pixels from the centre. Stars flying towards the viewer have a
        // short dir and so a short streak.
        const glm::vec2 start = kBurst + dir * radius * (1.0f - tailLength);
        light.Streak(start, end, 1.1f, tail, head, 0.0f, 0.5f * strength * depth);
        light.Dot(end, headSize * (0.8f + 0.3f * depth), head, strength * depth);
    }
}

void Haze(LightField& light, glm::vec2 c, float radius, glm::vec3 colour, float strength) {
    light.Dot(c, radius, colour, strength);
}

using Painter = std::function<void(LightField&, Rng&)>;

// The name becomes part of the sprite's name, and paint adds that kind's light to an empty field.
struct Kind {
    const char* name;
    Painter paint;
};

// --- The kinds, in table order ---------------------------------------------------------------------

void Ember(LightField& l, Rng& rng) {
    // The hand-launched shell: a warm trail climbing to a small glowing burst of embers.
    std::vector<glm::vec2> rise;
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        // The trail starts at y = 150, near the disc's lower rim, and ends near (85, 68), close to
        // the burst centre at (84, 66). Moving one means moving the other.
        rise.push_back({78.0f + 6.0f * t * t + 2.0f * std::sin(t * 7.0f), 150.0f - 82.0f * t});
    }
    l.Trail(rise, 1.0f, 2.2f, Hex(0x8A2A0A), Hex(0xFFB060), 0.15f, 1.2f);
    const glm::vec2 c{84.0f, 66.0f};
    for (int i = 0; i < 11; ++i) {
        // Spokes are 2 * kPi / 11 = 0.57 radians apart and shift by at most 0.2 each way, so
        // neighbours never swap or coincide. The other jittered rings below follow the same
        // pattern.
        const float a = static_cast<float>(i) * 2.0f * kPi / 11.0f + rng.Range(-0.2f, 0.2f);
        const float r = rng.Range(22.0f, 30.0f);
        // Launching at r * 2 pixels per second for half a second makes r the reach before drag and
        // gravity, so the embers land a little short of 22 to 30 pixels.
        const auto path = Flight(c, Dir(a) * r * 2.0f, 30.0f, 0.8f, 0.5f, 10);
        l.Trail(path, 0.9f, 1.4f, Hex(0xC04010), Hex(0xFFA040), 0.2f, 1.4f);
        l.Dot(path.back(), 1.6f, Hex(0xFFD08A), 1.3f);
    }
    Haze(l, c, 10.0f, Hex(0xFF7A2A), 0.9f);
    l.Dot(c, 3.0f, Hex(0xFFE6B0), 2.0f);
    for (int i = 0; i < 9; ++i) {
        l.Dot({rng.Range(56.0f, 112.0f), rng.Range(80.0f, 118.0f)}, rng.Range(0.7f, 1.3f), Hex(0xFF8A3A),
              rng.Range(0.4f, 1.0f));
    }
}

void Peony(LightField& l, Rng& rng) {
    Haze(l, kBurst, 26.0f, Hex(0xA01030), 0.35f);
    // Two shells share a centre: 46 stars at radius 44 and a paler core of 18 at radius 22. Each
    // call draws its own turn, so the two patterns do not line up.
    SphereBurst(l, rng, 46, 44.0f, Hex(0x801020), Hex(0xFF5070), 0.45f, 2.0f, 1.6f);
    SphereBurst(l, rng, 18, 22.0f, Hex(0xA01838), Hex(0xFFB0C0), 0.4f, 1.5f, 1.0f);
}

void Willow(LightField& l, Rng& rng) {
    Haze(l, kBurst - glm::vec2(0.0f, 8.0f), 22.0f, Hex(0x8A5A10), 0.35f);
    // The centre is raised because the stars fall far: one launched sideways travels about 45
    // pixels across and drops about 60 in its 1.5 seconds, which has to fit inside the disc.
    const glm::vec2 c = kBurst - glm::vec2(0.0f, 12.0f);
    for (int i = 0; i < 18; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 18.0f + rng.Range(-0.1f, 0.1f);
        const auto path = Flight(c, Dir(a) * 60.0f, 95.0f, 1.1f, 1.5f);
        l.Trail(path, 0.8f, 1.3f, Hex(0x7A4A10), Hex(0xFFC860), 0.15f, 0.9f);
        l.Dot(path.back(), 1.5f, Hex(0xFFE2A0), 1.1f);
    }
    l.Dot(c, 2.5f, Hex(0xFFE8B0), 1.2f);
}

void Comet(LightField& l, Rng& rng) {
    const glm::vec2 head{106.0f, 48.0f};
    std::vector<glm::vec2> tail;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        // The points run from the head down to the lower left, ending at (36, 134), and the
        // squared term bends the path slightly.
        tail.push_back(head + glm::vec2(-70.0f * t, 78.0f * t + 8.0f * t * t));
    }
    // The path was built from the head backwards. Reversing it puts the head last, the order in
    // which the other trails list their points, so that widths and colours fall on the right ends.
    std::reverse(tail.begin(), tail.end());
    l.Trail(tail, 9.0f, 3.0f, Hex(0x1A3A8A), Hex(0x8AB8FF), 0.05f, 0.9f);
    l.Trail(tail, 2.5f, 1.2f, Hex(0x5A7AC8), Hex(0xE8F0FF), 0.1f, 1.4f);
    Haze(l, head, 9.0f, Hex(0x6A98FF), 0.8f);
    l.Dot(head, 4.0f, Hex(0xF0F6FF), 2.6f);
    for (int i = 0; i < 10; ++i) {
        const float t = rng.Range(0.15f, 0.9f);
        // The sparks follow the tail without its small bend, scattered a few pixels around it, and
        // dim with distance from the head through 1 - t.
        const glm::vec2 p = head + glm::vec2(-70.0f * t, 78.0f * t) +
                            glm::vec2(rng.Range(-7.0f, 7.0f), rng.Range(-5.0f, 5.0f));
        l.Dot(p, 0.9f, Hex(0xC8DCFF), rng.Range(0.5f, 1.2f) * (1.0f - t));
    }
}

void Palm(LightField& l, Rng& rng) {
    std::vector<glm::vec2> trunk;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        trunk.push_back({80.0f + 2.0f * std::sin(t * 5.0f), 150.0f - 86.0f * t});
    }
    l.Trail(trunk, 1.6f, 2.8f, Hex(0x4A5A10), Hex(0xC8D860), 0.1f, 1.0f);
    const glm::vec2 c{80.0f, 64.0f};
    for (int i = 0; i < 8; ++i) {
        // The eight fronds fan out around straight up. The outermost sit 3.5 * 0.42 = 1.47 radians
        // away, and even with the jitter that stays under a quarter turn, so none is launched
        // downwards.
        const float a = -kPi / 2.0f + (static_cast<float>(i) - 3.5f) * 0.42f + rng.Range(-0.06f, 0.06f);
        const auto path = Flight(c, Dir(a) * 95.0f, 150.0f, 1.2f, 0.75f);
        l.Trail(path, 3.2f, 1.4f, Hex(0xE8F08A), Hex(0x6AA028), 1.1f, 0.5f);
        l.Dot(path.back(), 2.0f, Hex(0xF0FFB0), 1.0f);
    }
    Haze(l, c, 12.0f, Hex(0xB8D050), 0.7f);
    l.Dot(c, 3.5f, Hex(0xFFFFD8), 1.8f);
}

void Dahlia(LightField& l, Rng& rng) {
    Haze(l, kBurst, 28.0f, Hex(0x801070), 0.3f);
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 14.0f + rng.Range(-0.08f, 0.08f);
        const glm::vec2 d = Dir(a);
        // Each petal is a broad streak with a narrow, paler one over its outer part. Both end at
        // radius 50, so their tips coincide.
        l.Streak(kBurst + d * 20.0f, kBurst + d * 50.0f, 3.6f, Hex(0x7A0A6A), Hex(0xFF5AD8), 0.1f, 1.1f);
        l.Streak(kBurst + d * 30.0f, kBurst + d * 50.0f, 1.3f, Hex(0xFF8AE8), Hex(0xFFE0F8), 0.2f, 1.4f);
    }
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 10.0f + 0.3f;
        l.Dot(kBurst + Dir(a) * 11.0f, 1.6f, Hex(0xFFA0E8), 1.0f);
    }
}

void Crossette(LightField& l, Rng& rng) {
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 6.0f + 0.25f + rng.Range(-0.1f, 0.1f);
        const glm::vec2 d = Dir(a);
        const glm::vec2 split = kBurst + d * 26.0f;
        l.Streak(kBurst + d * 5.0f, split, 1.2f, Hex(0x3A6A10), Hex(0xC8FF6A), 0.2f, 1.0f);
        l.Dot(split, 2.2f, Hex(0xEFFFB0), 1.6f);
        for (int k = 0; k < 4; ++k) {
            // The four branches leave at 45, 135, 225 and 315 degrees to the arm, forming a cross
            // turned so that no branch runs along the arm itself.
            const glm::vec2 e = Dir(a + kPi / 4.0f + static_cast<float>(k) * kPi / 2.0f);
            const glm::vec2 tip = split + e * 14.0f;
            l.Streak(split, tip, 1.0f, Hex(0x6AC82A), Hex(0xB8FF4A), 0.5f, 1.0f);
            l.Dot(tip, 1.2f, Hex(0xD8FF9A), 1.0f);
        }
    }
    l.Dot(kBurst, 2.5f, Hex(0xE8FFC0), 1.0f);
}

void Strobe(LightField& l, Rng& rng) {
    Haze(l, kBurst, 36.0f, Hex(0x3A4A8A), 0.18f);
    for (int i = 0; i < 34; ++i) {
        const float a = rng.Range(0.0f, 2.0f * kPi);
        // The square root spreads the points evenly over the disc's area; a plain random radius
        // would crowd them at the centre.
        const float r = 48.0f * std::sqrt(rng.Next01());
        const glm::vec2 p = kBurst + Dir(a) * r;
        const float flash = rng.Next01();
        // About 28 percent of the 34 points pass this threshold and become large twinkles. The
        // rest are dots whose strength follows the same draw, from 0.5 to 1.22.
        if (flash > 0.72f) {
            l.Twinkle(p, rng.Range(7.0f, 12.0f), Hex(0xF4F8FF), 1.4f);
        } else {
            l.Dot(p, rng.Range(0.8f, 1.4f), Hex(0xE0E8FF), 0.5f + flash);
        }
    }
}

void Kamuro(LightField& l, Rng& rng) {
    Haze(l, kBurst - glm::vec2(0.0f, 10.0f), 26.0f, Hex(0x6A5020), 0.35f);
    const glm::vec2 c = kBurst - glm::vec2(0.0f, 14.0f);
    for (int i = 0; i < 30; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 30.0f + rng.Range(-0.05f, 0.05f);
        const auto path = Flight(c, Dir(a) * 70.0f, 110.0f, 1.6f, 1.4f);
        l.Trail(path, 1.4f, 2.0f, Hex(0xFFF0C0), Hex(0x8A6A2A), 0.7f, 0.15f);
        // A path has 25 points, so this picks 6, 10, 14, 18 and 22: five sparks per trail, with
        // none near the crowded centre.
        for (size_t k = 6; k < path.size(); k += 4) {
            l.Dot(path[k] + glm::vec2(rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f)), 0.7f, Hex(0xFFF4D0),
                  rng.Range(0.3f, 0.9f));
        }
    }
}

void Brocade(LightField& l, Rng& rng) {
    Haze(l, kBurst, 30.0f, Hex(0x7A3410), 0.3f);
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 20.0f + rng.Range(-0.1f, 0.1f);
        const auto path = Flight(kBurst, Dir(a) * 75.0f, 45.0f, 1.2f, 0.8f, 16);
        l.Trail(path, 0.8f, 1.2f, Hex(0xFFC080), Hex(0x8A3A10), 0.5f, 0.2f);
        // The first two points are skipped to keep the centre clear. On a 17-point path t reaches
        // 16 / 17, so the sparks lose up to about 38 percent of their strength towards the end.
        for (size_t k = 2; k < path.size(); ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(path.size());
            l.Dot(path[k] + glm::vec2(rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)), 0.8f, Hex(0xFFA060),
                  rng.Range(0.2f, 1.1f) * (1.0f - 0.4f * t));
        }
    }
}

void Crackle(LightField& l, Rng& rng) {
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 12.0f + rng.Range(-0.12f, 0.12f);
        const glm::vec2 d = Dir(a);
        const glm::vec2 end = kBurst + d * rng.Range(30.0f, 38.0f);
        l.Streak(kBurst + d * 6.0f, end, 0.9f, Hex(0x5A6080), Hex(0xE0E6F8), 0.2f, 0.8f);
        for (int k = 0; k < 6; ++k) {
            // Pops lie 2 to 10 pixels from a streak's end, and the ends are at most 38 from the
            // centre, so the crackle stays within 48 pixels of it.
            const glm::vec2 pop = end + Dir(rng.Range(0.0f, 2.0f * kPi)) * rng.Range(2.0f, 10.0f);
            l.Twinkle(pop, rng.Range(3.0f, 6.0f), Hex(0xF0F4FF), rng.Range(0.7f, 1.3f));
        }
    }
    l.Dot(kBurst, 2.0f, Hex(0xF0F4FF), 1.0f);
}

void Horsetail(LightField& l, Rng& rng) {
    const glm::vec2 top{80.0f, 36.0f};
    for (int i = 0; i < 22; ++i) {
        // Stars leave within 1.1 radians of straight up but slowly for a gravity of 140, so they
        // rise only a few pixels before pouring down together.
        const float a = -kPi / 2.0f + rng.Range(-1.1f, 1.1f);
        const auto path = Flight(top, Dir(a) * rng.Range(20.0f, 45.0f), 140.0f, 0.6f, 1.0f);
        l.Trail(path, 0.9f, 1.8f, Hex(0xFFE0A0), Hex(0x8A4A08), 0.9f, 0.1f);
        l.Dot(path.back(), 1.0f, Hex(0xFFB040), 0.5f);
    }
    Haze(l, top, 10.0f, Hex(0xFFA020), 0.8f);
    l.Dot(top, 3.0f, Hex(0xFFF0C0), 1.8f);
}

void Halo(LightField& l, Rng& rng) {
    Haze(l, kBurst, 40.0f, Hex(0x0A4A6A), 0.25f);
    const float turn = rng.Range(0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 40.0f + turn;
        // The ring is an ellipse 46 wide and 40 high in its half axes, which makes it look tilted.
        // The streaks cover its outer 14 percent, and the inner ring below is flattened in a
        // similar way.
        const glm::vec2 p = kBurst + glm::vec2(std::cos(a) * 46.0f, std::sin(a) * 40.0f);
        l.Streak(kBurst + (p - kBurst) * 0.86f, p, 1.0f, Hex(0x0A6A8A), Hex(0x4AF0FF), 0.0f, 0.6f);
        l.Dot(p, 1.8f, Hex(0xA8FAFF), 1.4f);
    }
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 20.0f;
        l.Dot(kBurst + glm::vec2(std::cos(a) * 20.0f, std::sin(a) * 17.0f), 1.0f, Hex(0x6AE8FF), 0.6f);
    }
}

void Aurora(LightField& l, Rng& rng) {
    // A single draw seeds the noise. The curtains depend on that seed and the pixel position, and
    // the generator is not used again until the stars are scattered.
    const GradientNoise noise(rng.NextU32());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            float sum = 0.0f;
            glm::vec3 colour{0.0f};
            for (int band = 0; band < 3; ++band) {
                const float b = static_cast<float>(band);
                // The lower hem of each curtain: bands start at heights 104, 88 and 72 and wave by
                // 9 pixels plus a little noise. The band number shifts both the sine and the
                // noise, so the hems differ.
                const float base = 104.0f - 16.0f * b + 9.0f * std::sin(fx * 0.055f + b * 1.7f) +
                                   4.0f * Fbm(noise, {fx * 0.03f, b * 3.0f}, {3, 2.0f, 0.5f});
                // Positive above the hem, since y grows downwards. Below it the light fades within
                // a few pixels; at the cut-off of 3 it is already down to exp(-2), about 0.14.
                const float above = base - fy;
                if (above < -3.0f) {
                    continue;
                }
                const float edge = std::exp(-std::max(0.0f, -above) / 1.5f);
                // Above the hem the light fades slowly, over 22, 28 and 34 pixels for the three
                // bands, so the higher curtains are taller but also weaker through the factor 0.9
                // - 0.2 * b.
                const float rise = std::exp(-std::max(0.0f, above) / (22.0f + 6.0f * b));
                const float rays = 0.55f + 0.45f * std::sin(fx * 0.35f + 3.0f * Fbm(noise, {fx * 0.08f, b},
                                                                                    {2, 2.0f, 0.5f}));
                const float v = edge * rise * rays * (0.9f - 0.2f * b);
                // The colour goes from green at the hem to violet 46 pixels above it and stays
                // violet beyond.
                const float up = Saturate(above / 46.0f);
                colour += glm::mix(Hex(0x3AFF9A), Hex(0xA05AFF), up) * v;
                sum += v;
            }
            if (sum > 0.0f) {
                l.At(x, y) += colour * 0.9f;
            }
        }
    }
    for (int i = 0; i < 12; ++i) {
        l.Dot({rng.Range(20.0f, 140.0f), rng.Range(20.0f, 60.0f)}, 0.6f, Hex(0xE8F0FF),
              rng.Range(0.4f, 1.0f));
    }
}

void Pistil(LightField& l, Rng& rng) {
    Haze(l, kBurst, 30.0f, Hex(0x7A3008), 0.3f);
    for (int i = 0; i < 26; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 26.0f + rng.Range(-0.06f, 0.06f);
        const glm::vec2 d = Dir(a);
        l.Streak(kBurst + d * 24.0f, kBurst + d * 50.0f, 1.1f, Hex(0x6A2A08), Hex(0xFF8A2A), 0.1f, 1.0f);
        l.Dot(kBurst + d * 50.0f, 1.5f, Hex(0xFFC080), 1.0f);
    }
    // The blue core fills the gap inside the orange streaks: they begin at radius 24, while the
    // inner burst ends at 15, so the two colours stay apart.
    Haze(l, kBurst, 13.0f, Hex(0x2A5AFF), 1.0f);
    SphereBurst(l, rng, 22, 15.0f, Hex(0x1A3AA0), Hex(0x8AB8FF), 0.5f, 1.3f, 1.2f);
    l.Dot(kBurst, 3.0f, Hex(0xD8E8FF), 1.5f);
}

void Glitter(LightField& l, Rng& rng) {
    Haze(l, kBurst, 34.0f, Hex(0x6A5A3A), 0.3f);
    for (int i = 0; i < 150; ++i) {
        const float a = rng.Range(0.0f, 2.0f * kPi);
        // An exponent below 1 pushes points outwards: a draw of 0.5 gives 50 * 0.78, about 39
        // pixels, so half of the sparks lie in the outermost 11. The extra 0.1 * r lets the ball
        // sag by up to 5 pixels.
        const float r = 50.0f * std::pow(rng.Next01(), 0.35f);
        const glm::vec2 p = kBurst + Dir(a) * r + glm::vec2(0.0f, 0.1f * r);
        if (rng.Next01() > 0.9f) {
            l.Twinkle(p, rng.Range(4.0f, 7.0f), Hex(0xFFF2D8), 1.0f);
        } else {
            l.Dot(p, rng.Range(0.5f, 0.9f), Hex(0xFFE8C0), rng.Range(0.5f, 1.4f));
        }
    }
}

void Meteor(LightField& l, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        const glm::vec2 head{rng.Range(60.0f, 120.0f), rng.Range(40.0f, 110.0f)};
        const float length = rng.Range(40.0f, 80.0f);
        // The factors 0.6 and 0.8 form a unit vector, so the tail is exactly length pixels long,
        // up and to the right of the head. All meteors therefore fall in parallel, and the second
        // streak brightens the half nearest the head.
        const glm::vec2 tail = head + glm::vec2(length * 0.6f, -length * 0.8f);
        l.Streak(tail, head, 1.6f, Hex(0x0A2A6A), Hex(0x9AC8FF), 0.0f, 1.0f);
        l.Streak(tail + (head - tail) * 0.5f, head, 0.7f, Hex(0x6A9AE8), Hex(0xF0F6FF), 0.0f, 1.2f);
        l.Dot(head, 2.2f, Hex(0xE8F2FF), 1.8f);
    }
}

void Nebula(LightField& l, Rng& rng) {
    const GradientNoise noise(rng.NextU32());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
            const float r = glm::length(p - kBurst) / 56.0f;
            // Skipping here saves the costly noise. At r = 1.4, about 78 pixels out, the falloff
            // is down to roughly 0.04, so the cut hardly shows.
            if (r > 1.4f) {
                continue;
            }
            const float n = 0.5f + 0.5f * WarpedFbm(noise, p / 34.0f, {4, 2.0f, 0.55f}, 0.9f);
            // The offset of 7 and the different scale read another part of the same noise, so the
            // colour mix does not simply follow the brightness.
            const float m = 0.5f + 0.5f * Fbm(noise, p / 20.0f + glm::vec2(7.0f), {3, 2.0f, 0.5f});
            const float v = std::pow(n, 2.2f) * std::exp(-r * r * 1.6f);
            l.At(x, y) += glm::mix(Hex(0x7A2AE0), Hex(0xE05AC8), m) * (v * 1.6f);
        }
    }
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 p = kBurst + Dir(rng.Range(0.0f, 2.0f * kPi)) * rng.Range(0.0f, 40.0f);
        l.Twinkle(p, rng.Range(3.0f, 6.0f), Hex(0xF0E0FF), rng.Range(0.6f, 1.2f));
    }
}

void Lantern(LightField& l, Rng& rng) {
    // A round paper lantern of light with ribs, caps and a tassel, two small ones drifting behind.
    auto lantern = [&](glm::vec2 c, float s, float strength) {
        for (int y = static_cast<int>(c.y - 30.0f * s); y < static_cast<int>(c.y + 30.0f * s); ++y) {
            for (int x = static_cast<int>(c.x - 30.0f * s); x < static_cast<int>(c.x + 30.0f * s); ++x) {
                if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
                    continue;
                }
                // q is the pixel centre in the lantern's own units, so one set of proportions
                // serves all sizes.
                const glm::vec2 q = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - c) / s;
                const float body = SdEllipse(q, {0.0f, 0.0f}, {22.0f, 18.0f});
                // The distance is in lantern units and is multiplied by s to get back to pixels.
                // Without that the edge of a small lantern would be blurred over several pixels.
                const float inside = Coverage(body * s);
                // The ribs vary the brightness between 0.5 and 1 across the body.
                const float ribs = 0.75f + 0.25f * std::cos(q.x / 22.0f * kPi * 3.5f);
                const float glow = std::exp(-std::max(0.0f, body) / 5.0f);
                const float heart = std::exp(-glm::dot(q, q) / 300.0f);
                const glm::vec3 colour = glm::mix(Hex(0xFF3A2A), Hex(0xFFC070), heart);
                l.At(x, y) +=
                    colour *
                    (strength * (inside * ribs * (0.7f + 0.8f * heart) + 0.35f * glow * (1.0f - inside)));
            }
        }
        l.Streak(c + glm::vec2(-8.0f, -18.0f) * s, c + glm::vec2(8.0f, -18.0f) * s, 1.5f * s, Hex(0xFFD070),
                 Hex(0xFFD070), strength, strength);
        l.Streak(c + glm::vec2(-8.0f, 18.0f) * s, c + glm::vec2(8.0f, 18.0f) * s, 1.5f * s, Hex(0xFFD070),
                 Hex(0xFFD070), strength, strength);
        l.Streak(c + glm::vec2(0.0f, 19.0f) * s, c + glm::vec2(0.0f, 30.0f) * s, 1.0f * s, Hex(0xFFB050),
                 Hex(0x8A2010), 0.8f * strength, 0.2f * strength);
    };
    lantern({54.0f, 54.0f}, 0.45f, 0.5f);
    lantern({112.0f, 62.0f}, 0.38f, 0.45f);
    lantern({80.0f, 84.0f}, 1.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        l.Dot({rng.Range(30.0f, 130.0f), rng.Range(30.0f, 130.0f)}, 0.8f, Hex(0xFFB080),
              rng.Range(0.3f, 0.8f));
    }
}

void Cascade(LightField& l, Rng& rng) {
    const float top = 52.0f;
    l.Streak({34.0f, top}, {126.0f, top}, 1.6f, Hex(0xFFE0A0), Hex(0xFFE0A0), 1.0f, 1.0f);
    for (int i = 0; i < 34; ++i) {
        // 34 strands run from x = 36 to 124, 88 / 33 = 2.67 pixels apart. The shift of at most 1
        // pixel roughens the spacing without changing their order, and all of them hang from the
        // bar drawn above.
        const float x = 36.0f + static_cast<float>(i) * 88.0f / 33.0f + rng.Range(-1.0f, 1.0f);
        const float length = rng.Range(40.0f, 78.0f);
        std::vector<glm::vec2> fall;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            fall.push_back({x + 2.5f * std::sin(t * 3.0f + static_cast<float>(i)), top + length * t});
        }
        l.Trail(fall, 0.8f, 1.2f, Hex(0xFFE8B0), Hex(0x8A5A10), 0.9f, 0.05f);
        if (rng.Next01() > 0.6f) {
            // fall holds nine points, so indices up to 8 are valid. Starting at 3 keeps the sparks
            // away from the bar.
            l.Dot(fall[static_cast<size_t>(rng.RangeInt(3, 8))], 0.8f, Hex(0xFFF0C0), 0.8f);
        }
    }
    Haze(l, {80.0f, top + 10.0f}, 20.0f, Hex(0x8A6010), 0.3f);
}

void Tourbillon(LightField& l, Rng& rng) {
    const float turn = rng.Range(0.0f, 2.0f * kPi);
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<glm::vec2> spiral;
        for (int k = 0; k <= 40; ++k) {
            const float t = static_cast<float>(k) / 40.0f;
            // The arms are a third of a turn apart, and each winds through 3.4 radians, a little
            // over half a turn, while its radius grows from 6 to 50.
            const float a = turn + static_cast<float>(arm) * 2.0f * kPi / 3.0f + t * 3.4f;
            spiral.push_back(kBurst + Dir(a) * (6.0f + 44.0f * t));
        }
        l.Trail(spiral, 0.8f, 2.0f, Hex(0x6A5020), Hex(0xFFF4D8), 0.1f, 1.2f);
        l.Dot(spiral.back(), 2.4f, Hex(0xFFFFF0), 1.8f);
    }
    l.Dot(kBurst, 3.0f, Hex(0xFFE8B0), 1.0f);
}

// A five-pointed star of light (sharp, not rounded).
void StarShape(LightField& l, glm::vec2 c, float r, glm::vec3 colour, float strength) {
    std::array<glm::vec2, 10> v{};
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        // Even corners are tips at r and odd ones notches at 0.45 * r, 36 degrees apart and
        // starting straight up, so the corners go round the outline in order as a polygon needs.
        v[static_cast<size_t>(i)] = c + (i % 2 == 0 ? r : 0.45f * r) * Dir(a);
    }
    // The box reaches 4 pixels past the tips to hold the glow, which is down to 0.35 * exp(-2),
    // about 0.05, at that distance.
    const int reach = static_cast<int>(r) + 4;
    for (int y = static_cast<int>(c.y) - reach; y <= static_cast<int>(c.y) + reach; ++y) {
        for (int x = static_cast<int>(c.x) - reach; x <= static_cast<int>(c.x) + reach; ++x) {
            if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
                continue;
            }
            const float d = SdPolygon(glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f, v);
            l.At(x, y) += colour * (strength * (Coverage(d) + 0.35f * std::exp(-std::max(0.0f, d) / 2.0f)));
        }
    }
}

void Starfall(LightField& l, Rng& rng) {
    for (int i = 0; i < 7; ++i) {
        const glm::vec2 c{rng.Range(40.0f, 120.0f), rng.Range(38.0f, 124.0f)};
        const float r = rng.Range(5.0f, 11.0f);
        l.Streak(c - glm::vec2(r * 0.4f, r * 3.0f), c, 0.9f, Hex(0x2A3A6A), Hex(0xA8C0FF), 0.0f, 0.5f);
        StarShape(l, c, r, Hex(0xD0DEFF), 0.9f);
    }
    for (int i = 0; i < 14; ++i) {
        l.Dot({rng.Range(30.0f, 130.0f), rng.Range(30.0f, 130.0f)}, 0.7f, Hex(0xC8D8FF),
              rng.Range(0.3f, 0.9f));
    }
}

void Crown(LightField& l, Rng& rng) {
    const glm::vec2 base{80.0f, 96.0f};
    for (int i = 0; i < 9; ++i) {
        const float k = static_cast<float>(i) - 4.0f;
        // The launch speed falls off as a parabola from the middle: k = 0 gives the full 120,
        // while k = 4 gives 1 - 0.05 * 16 = 0.2 of it, or 24. That shapes the crown's outline.
        const float tall = 1.0f - 0.05f * k * k;
        const float a = -kPi / 2.0f + k * 0.2f + rng.Range(-0.03f, 0.03f);
        const auto path =
            Flight(base + glm::vec2(k * 4.0f, 0.0f), Dir(a) * 120.0f * tall, 110.0f, 0.4f, 0.55f, 16);
        l.Trail(path, 1.0f, 1.8f, Hex(0x8A6A2A), Hex(0xFFE8A0), 0.2f, 1.2f);
        // Even indices include the middle and both outer spikes, so five tips twinkle and the four
        // between them carry plain dots.
        if (i % 2 == 0) {
            l.Twinkle(path.back(), 8.0f, Hex(0xFFFFF0), 1.2f);
        } else {
            l.Dot(path.back(), 2.0f, Hex(0xFFF4D0), 1.4f);
        }
    }
    for (int i = 0; i < 15; ++i) {
        const float x = 46.0f + static_cast<float>(i) * 68.0f / 14.0f;
        l.Dot({x, base.y + 2.0f * std::cos(static_cast<float>(i))}, 1.3f, Hex(0xFFE8A0), 1.0f);
    }
    Haze(l, base, 18.0f, Hex(0x8A6A20), 0.4f);
}

const std::vector<Kind>& Kinds() {
    // The order matters: a kind's position sets its seed and its place in both returned lists.
    // Inserting an entry in the middle changes the random details of every kind after it;
    // appending leaves the others alone.
    static const std::vector<Kind> kinds{
        {"Ember", Ember},         {"Peony", Peony},     {"Willow", Willow},
        {"Comet", Comet},         {"Palm", Palm},       {"Dahlia", Dahlia},
        {"Crossette", Crossette}, {"Strobe", Strobe},   {"Kamuro", Kamuro},
        {"Brocade", Brocade},     {"Crackle", Crackle}, {"Horsetail", Horsetail},
        {"Halo", Halo},           {"Aurora", Aurora},   {"Pistil", Pistil},
        {"Glitter", Glitter},     {"Meteor", Meteor},   {"Nebula", Nebula},
        {"Lantern", Lantern},     {"Cascade", Cascade}, {"Tourbillon", Tourbillon},
        {"Starfall", Starfall},   {"Crown", Crown},
    };
    return kinds;
}

// The night-sky disc every picture is painted on.
Image Disc() {
    Image image(kSize, kSize);
    DrawShape(
        image, [](glm::vec2 p) { return SdCircle(p, kCentre, kDisc); },
        [](glm::vec2 p, float d) {
            // Runs from 0 at the disc's top, y = 8, to 1 at its bottom, y = 152.
            const float t = Saturate((p.y - 8.0f) / 144.0f);
            glm::vec3 c = glm::mix(Hex(0x07061C), Hex(0x2A1E52), Smoothstep(0.0f, 1.0f, t));
            c *= 1.0f - 0.35f * Smoothstep(-12.0f, 0.0f, d);  // a darker rim, so the disc reads as a window
            return glm::vec4(c, 1.0f);
        });
    return image;
}

Image PaintKind(const Kind& kind, uint64_t seed) {
    Image image = Disc();
    LightField light(kSize, kSize);
    Rng rng(seed);
    kind.paint(light, rng);
    // The light stays inside the disc.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d =
                SdCircle(glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f, kCentre, kDisc);
            // Adding 1 pulls the fade inwards: light is full up to 1.5 pixels inside the rim and
            // gone at 0.5 pixels inside, so it never brightens the soft edge. It must happen
            // before the light is applied to the picture.
            light.At(x, y) *= Coverage(d + 1.0f);
        }
    }
    ApplyLight(image, light);
    return image;
}

Image Locked(const Image& picture, const Image& lock) {
    Image out = picture;
    for (glm::vec4& p : out.pixels) {
        // The square root used with this brightness lifts faint parts: a luma of 0.25 gives 0.006
        // + 0.08 = 0.086, over half of the 0.166 that a luma of 1 gives. Alpha is kept, so the
        // disc's outline is unchanged.
        const float luma = 0.3f * p.r + 0.6f * p.g + 0.1f * p.b;
        // Light keeps only a dim blue-grey shadow of itself, so the burst still hints at its shape.
        const glm::vec3 grey = glm::vec3(0.5f, 0.55f, 0.85f) * (0.006f + 0.16f * std::sqrt(luma));
        p = glm::vec4(grey, p.a);
    }
    // The lock goes on after the greying so that it keeps its own colours, centred across and 4
    // pixels below the middle.
    Overlay(out, lock, (kSize - lock.width) / 2, (kSize - lock.height) / 2 + 4);
    return out;
}

}  // namespace

const std::vector<std::string>& FireworkKinds() {
    // Built once from the table on first use, so the names cannot drift from the painters, and the
    // returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Kind& k : Kinds()) {
            out.emplace_back(k.name);
        }
        return out;
    }();
    return names;
}

std::vector<UiSprite> MakeFireworkIcons(uint64_t seed) {
    const Image lock = MakeLockPicture();
    const std::vector<Kind>& kinds = Kinds();
    // Sized in advance so that each parallel call writes only its own slot and the vector never
    // reallocates.
    std::vector<Image> pictures(kinds.size());
    // Every kind gets its own seed from its index, so its picture depends neither on how much
    // randomness the others use nor on the order in which the threads run.
    ParallelRows(static_cast<int>(kinds.size()), [&](int i) {
        pictures[static_cast<size_t>(i)] =
            PaintKind(kinds[static_cast<size_t>(i)], SubSeed(seed, static_cast<uint64_t>(i + 1)));
    });
    std::vector<UiSprite> out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Each kind gives two neighbouring entries, for example emitter_Ember and
        // emitter_Ember_locked. The locked one is made from the finished picture, so both show the
        // same burst.
        const std::string name = std::string("emitter_") + kinds[i].name;
        out.push_back({name, kGroupFireworks, pictures[i], glm::vec4(0.0f), glm::vec2(0.5f)});
        out.push_back(
            {name + "_locked", kGroupFireworks, Locked(pictures[i], lock), glm::vec4(0.0f), glm::vec2(0.5f)});
    }
    return out;
}

}  // namespace art
