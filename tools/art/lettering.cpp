/*
 * Draws the four rating words as sprites from capitals built of line strokes, without a font.
 * GlyphOf gives each letter as polylines in ems, and LayOutWord slants, spaces and scales them
 * into a Lettering in pixels. Calling that Lettering returns a signed distance to the word's edge,
 * negative inside, and DrawWord evaluates it once per layer, with offsets that grow, shrink or
 * shift the shape.
 */
#include "tools/art/lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSlant = 0.16f;   // forward lean, in ems per em of height
constexpr float kSpacing = 0.2f;  // between letters, in ems

using Polyline = std::vector<glm::vec2>;

// Points of an elliptical arc (angles in degrees, y down, so increasing angles turn clockwise).
Polyline Arc(glm::vec2 centre, glm::vec2 radii, float fromDeg, float toDeg) {
    Polyline out;
    // About one segment per 8 degrees, at least 4: a full circle gets 45, the 276 degrees of the C
    // get 34. Both end points are included, so arcs join neighbouring strokes exactly.
    const int steps = std::max(4, static_cast<int>(std::fabs(toDeg - fromDeg) / 8.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        out.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

Polyline Line(glm::vec2 a, glm::vec2 b) {
    return {a, b};
}

struct Glyph {
    float width;  // in ems
    std::vector<Polyline> strokes;
};

// The capitals in ems: x from 0 to the width, y from 0 (cap line) to 1 (base line).
Glyph GlyphOf(char c) {
    switch (c) {
        case 'A':
            return {0.72f,
                    {{{0.0f, 1.0f}, {0.36f, 0.0f}, {0.72f, 1.0f}}, Line({0.15f, 0.66f}, {0.57f, 0.66f})}};
        case 'C':
            // Falling angles run anticlockwise, from the upper right over the left side to the
            // lower right, which leaves the opening on the right.
            return {0.7f, {Arc({0.4f, 0.5f}, {0.4f, 0.5f}, -42.0f, -318.0f)}};
        case 'D': {
            Polyline d{{0.3f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.3f, 0.0f}};
            Polyline bowl = Arc({0.3f, 0.5f}, {0.42f, 0.5f}, -90.0f, 90.0f);
            return {0.72f, {d, bowl}};
        }
        case 'E':
            return {0.58f,
                    {{{0.58f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.6f, 1.0f}},
                     Line({0.0f, 0.5f}, {0.48f, 0.5f})}};
        case 'F':
            return {0.56f, {{{0.56f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}}, Line({0.0f, 0.5f}, {0.46f, 0.5f})}};
        case 'G': {
            Polyline arc = Arc({0.4f, 0.5f}, {0.4f, 0.5f}, -40.0f, -355.0f);
            // The arc ends at -355 degrees, slightly below mid-height; taking the bar's height
            // from that point keeps the two strokes joined.
            const glm::vec2 end = arc.back();
            return {0.8f, {arc, Line(end, {0.44f, end.y})}};
        }
        case 'I':
            return {0.0f, {Line({0.0f, 0.0f}, {0.0f, 1.0f})}};
        case 'M':
            return {0.84f, {{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.42f, 0.64f}, {0.84f, 0.0f}, {0.84f, 1.0f}}}};
        case 'O':
            return {0.82f, {Arc({0.41f, 0.5f}, {0.41f, 0.5f}, 0.0f, 360.0f)}};
        case 'P': {
            Polyline bowl{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.32f, 0.0f}};
            for (const glm::vec2& p : Arc({0.32f, 0.27f}, {0.27f, 0.27f}, -90.0f, 90.0f)) {
                bowl.push_back(p);
            }
            bowl.push_back({0.0f, 0.54f});
            return {0.6f, {bowl}};
        }
        case 'R': {
            Polyline bowl{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.32f, 0.0f}};
            for (const glm::vec2& p : Arc({0.32f, 0.27f}, {0.27f, 0.27f}, -90.0f, 90.0f)) {
                bowl.push_back(p);
            }
            bowl.push_back({0.0f, 0.54f});
            return {0.66f, {bowl, Line({0.3f, 0.54f}, {0.66f, 1.0f})}};
        }
        case 'S': {
            // The upper arc ends at its lowest point (0.31, 0.5), where the lower arc starts at
            // its highest, so both halves form one unbroken stroke.
            Polyline s = Arc({0.31f, 0.26f}, {0.29f, 0.24f}, -20.0f, -270.0f);
            for (const glm::vec2& p : Arc({0.31f, 0.75f}, {0.31f, 0.25f}, -90.0f, 160.0f)) {
                s.push_back(p);
            }
            return {0.62f, {s}};
        }
        case 'T':
            return {0.66f, {Line({0.0f, 0.0f}, {0.66f, 0.0f}), Line({0.33f, 0.0f}, {0.33f, 1.0f})}};
        default:
            // Any character without a case above, a space or a lower-case letter included, becomes
            // a blank half an em wide.
            return {0.5f, {}};
    }
}

struct WordStyle {
    const char* name;
    const char* capitals;
    uint32_t faceTop;
    uint32_t faceBottom;
    uint32_t outline;
    uint32_t glow;
    float glowStrength;
};

Image DrawWord(const WordStyle& style) {
    const float em = 50.0f;
    const float weight = 0.115f;
    const float margin = 28.0f;
    // Laid out once at the origin just to learn the width that sizes the image; the second layout
    // puts the word inside the margin.
    const Lettering probe = LayOutWord(style.capitals, {0.0f, 0.0f}, em, weight);
    const int w = static_cast<int>(std::ceil(probe.width + 2.0f * margin));
    const int h = static_cast<int>(std::ceil(em + 2.0f * margin));
    Image image(w, h);
    const Lettering word = LayOutWord(style.capitals, {margin, margin}, em, weight);
    // Glow, outline, face, and a light line along the top of every stroke.
    DrawSource(image, [&](glm::vec2 p) {
        // Subtracting 5 grows the shape to the outline's edge, where the glow starts. With a half
        // stroke of 5.75 pixels, 17.25 of the 28-pixel margin remain above the cap line, and the
        // glow has dropped to about 3 percent of its strength at the border.
        const float d = word(p) - 5.0f;
        return glm::vec4(Hex(style.glow), d > 0.0f ? style.glowStrength * std::exp(-d / 5.0f) : 0.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return word(p) - 5.0f; }, Hex(style.outline, 1.0f));
    DrawShape(
        image, [&](glm::vec2 p) { return word(p - glm::vec2(0.0f, 3.0f)) - 1.5f; }, Hex(style.outline, 0.8f),
        Blend::Atop, {}, 2.0f);
    DrawShape(image, word, [&](glm::vec2 p, float) {
        // The gradient spans 4 pixels more than the letters at either end, so t is about 0.07 at
        // the cap line and 0.93 at the base line.
        const float t = Saturate((p.y - margin + 4.0f) / (em + 8.0f));
        return glm::vec4(glm::mix(Hex(style.faceTop), Hex(style.faceBottom), Smoothstep(0.1f, 0.95f, t)),
                         1.0f);
    });
    // Adding to p.y moves the shape up by 1.5 pixels, and adding 2.2 thins the half stroke from
    // 5.75 to 3.55. The light therefore stays within the face: 3.55 + 1.5 is 5.05. It fades to
    // nothing at the base line.
    DrawShape(
        image, [&](glm::vec2 p) { return word(p + glm::vec2(0.0f, 1.5f)) + 2.2f; },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - margin) / em);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.55f * (1.0f - t));
        },
        Blend::Atop, {}, 1.5f);
    return image;
}

}  // namespace

float Lettering::operator()(glm::vec2 p) const {
    // Holds the distance to the nearest centre line; the half stroke, common to all strokes, comes
    // off once at the end. A word without strokes returns a huge distance, meaning far outside.
    float best = 1e9f;
    for (size_t s = 0; s < strokes.size(); ++s) {
        // A stroke whose bounding box lies farther than the nearest stroke so far cannot be nearer.
        const glm::vec4 b = bounds[s];
        // Per axis, how far p lies beyond the box, 0 within it. The box encloses the centre line
        // only, so its distance compares directly with best.
        const glm::vec2 outside = glm::max(glm::max(glm::vec2(b.x, b.y) - p, p - glm::vec2(b.z, b.w)), 0.0f);
        if (glm::length(outside) >= best) {
            continue;
        }
        const auto& stroke = strokes[s];
        for (size_t i = 1; i < stroke.size(); ++i) {
            best = std::min(best, DistSegment(p, stroke[i - 1], stroke[i]));
        }
    }
    return best - halfWidth;
}

Lettering LayOutWord(const std::string& capitals, glm::vec2 origin, float em, float weight) {
    Lettering out;
    out.halfWidth = weight * em;
    // The cursor counts in ems, so em must not be 0.
    float cursor = out.halfWidth / em;  // the first stem's stroke starts at the origin
    for (size_t i = 0; i < capitals.size(); ++i) {
        const Glyph g = GlyphOf(capitals[i]);
        for (const auto& stroke : g.strokes) {
            std::vector<glm::vec2> placed;
            for (const glm::vec2& q : stroke) {
                // The lean grows with height above the base line: at em 50 a point on the cap line
                // moves 8 pixels right, one on the base line stays put.
                placed.push_back(origin + em * glm::vec2(cursor + q.x + kSlant * (1.0f - q.y), q.y));
            }
            // Every stroke needs at least one point here, and two to be visible, since distances
            // are taken to segments.
            glm::vec4 box{placed[0], placed[0]};
            for (const glm::vec2& p : placed) {
                box = glm::vec4(glm::min(glm::vec2(box.x, box.y), p), glm::max(glm::vec2(box.z, box.w), p));
            }
            // bounds and strokes are read by the same index, so they must grow together.
            out.bounds.push_back(box);
            out.strokes.push_back(std::move(placed));
        }
        // Adding two half strokes to the spacing leaves a clear 0.2 em between upright stems: 0.43
        // em between centre lines, less 0.23 of thickness. The last letter gets no gap, which
        // would widen the word.
        cursor += g.width + (i + 1 < capitals.size() ? kSpacing + 2.0f * weight : 0.0f);
    }
    out.width = em * (cursor + kSlant) + out.halfWidth;
    return out;
}

std::vector<UiSprite> MakeRatingWords() {
    // Letters used here need a case in GlyphOf, otherwise they show up as gaps. Every picture is
    // 106 pixels high, while the width follows the word.
    const std::vector<WordStyle> words{
        {"perfect", "PERFECT", 0xFFF8C0, 0xFFA818, 0x4A0C52, 0xFF5AD0, 0.55f},
        {"great", "GREAT", 0xE0FCFF, 0x3A9AFF, 0x0C2462, 0x4AC0FF, 0.5f},
        {"good", "GOOD", 0xF0FFC8, 0x3EC05A, 0x0C3E22, 0x5AF080, 0.45f},
        {"miss", "MISS", 0xF0EEF8, 0x8A86A8, 0x24223A, 0x5A5880, 0.25f},
    };
    std::vector<UiSprite> out;
    for (const WordStyle& w : words) {
        out.push_back({w.name, kGroupUi, DrawWord(w), glm::vec4(0.0f), glm::vec2(0.5f)});
    }
    return out;
}

}  // namespace art
