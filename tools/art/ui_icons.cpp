/*
 * Draws the UI icons from signed distance functions, which are negative inside a shape, and
 * returns them as named sprites. One-colour symbols are plain functions of a point that Glyph
 * turns into a picture with shadow, outline and face. The coin, lock, moon, hand and arrow paint
 * their own layers. Layers go from back to front, so the order of the draw calls decides what
 * covers what. MakeIconSprites is the list that ties each name to its picture.
 */
#include "tools/art/ui_icons.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"
#include "tools/art/ui_palette.h"

namespace art {
namespace {

namespace pal = palette;
// Shape functions give their coordinates in pixels of this canvas, so changing it means redrawing
// them all.
constexpr int kGlyph = 72;
const glm::vec2 kMid{36.0f, 36.0f};

// A glyph in the icon style: a soft shadow below, a dark outline and a cream face turning gold
// towards the bottom.
Image Glyph(const Sdf& shape) {
    // Shapes need a margin: the outline adds 2 pixels all round, and the shadow reaches 4 below
    // before its softening.
    Image image(kGlyph, kGlyph);
    // Subtracting from the point moves the shape the opposite way, here 2.5 pixels down.
    // Subtracting from the distance grows it, here by 1.5.
    DrawShape(
        image, [&](glm::vec2 p) { return shape(p - glm::vec2(0.0f, 2.5f)) - 1.5f; }, Hex(0x03020E, 0.5f),
        Blend::Over, {}, 3.5f);
    DrawShape(
        image, [&](glm::vec2 p) { return shape(p) - 2.0f; }, Hex(pal::kGoldShadow, 1.0f));
    DrawShape(image, shape, [](glm::vec2 p, float d) {
        const float t = Saturate((p.y - 8.0f) / 56.0f);
        glm::vec3 c = glm::mix(Hex(0xFFF8E8), Hex(pal::kGold), Smoothstep(0.15f, 1.0f, t));
        // A light rim just inside the edge: none deeper than 1.2 pixels, full from 0.2, and fading
        // out towards the bottom of the face.
        c = glm::mix(c, Hex(0xFFFFFF), 0.35f * Smoothstep(-1.2f, -0.2f, d) * (1.0f - t));
        return glm::vec4(c, 1.0f);
    });
    return image;
}

// Cuts a sector opening to the right of c. The angle past halfAngle is multiplied by radius to
// give an arc length, so the result is in pixels only near that radius: at radius 11, an angle of
// 1.0 against 0.75 gives 2.75.
float Wedge(glm::vec2 p, glm::vec2 c, float halfAngle, float radius) {
    const glm::vec2 d = p - c;
    return (std::fabs(std::atan2(d.y, d.x)) - halfAngle) * radius;
}

float Envelope(glm::vec2 p) {
    const float body = SdRoundBox(p, {36.0f, 37.0f}, {25.0f, 18.0f}, 4.0f);
    // Two strokes that meet at (36, 40) are cut out of the body and so read as the flap's fold.
    const float flap = std::min(SdCapsule(p, {14.0f, 22.0f}, {36.0f, 40.0f}, 1.8f),
                                SdCapsule(p, {58.0f, 22.0f}, {36.0f, 40.0f}, 1.8f));
    return Subtract(body, flap);
}

float Gear(glm::vec2 p) {
    const glm::vec2 d = p - kMid;
    const float a = std::atan2(d.y, d.x);
    // The cosine goes round eight times per turn, one for each tooth. Scaling by 2.5 and clamping
    // flattens the tips and gaps, so the radius runs between 16.5 and 25.5.
    const float teeth = std::clamp(std::cos(a * 8.0f) * 2.5f, -1.0f, 1.0f);
    const float outer = glm::length(d) - (21.0f + 4.5f * teeth);
    // On the flanks of the teeth the raw value changes faster than the true distance, as the
    // radius depends on the angle. The factor 0.8 tempers that a little before the hole is cut.
    return Subtract(outer * 0.8f, SdCircle(p, kMid, 8.5f));
}

float Speaker(glm::vec2 p) {
    const std::array<glm::vec2, 6> cone{
        {{12.0f, 29.0f}, {21.0f, 29.0f}, {33.0f, 18.0f}, {33.0f, 54.0f}, {21.0f, 43.0f}, {12.0f, 43.0f}}};
    // Subtracting 2 grows the polygon and rounds its corners, so the drawn cone is larger than the
    // points listed.
    return SdPolygon(p, cone) - 2.0f;
}

float SoundWaves(glm::vec2 p) {
    const glm::vec2 c{32.0f, 36.0f};
    // Taking the larger of ring and wedge keeps only the part inside both, an arc facing right.
    const float inner = std::max(Shell(SdCircle(p, c, 11.0f), 2.4f), Wedge(p, c, 0.75f, 11.0f));
    const float outer = std::max(Shell(SdCircle(p, c, 21.0f), 2.4f), Wedge(p, c, 0.8f, 21.0f));
    return std::min(inner, outer);
}

// reach is counted along each axis, so a reach of 15 makes strokes about 21 pixels long from the
// centre to either end.
float Cross(glm::vec2 p, glm::vec2 c, float reach, float width) {
    return std::min(SdCapsule(p, c - glm::vec2(reach), c + glm::vec2(reach), width),
                    SdCapsule(p, c + glm::vec2(-reach, reach), c + glm::vec2(reach, -reach), width));
}

float Bell(glm::vec2 p) {
    const std::array<glm::vec2, 4> skirt{{{24.0f, 26.0f}, {48.0f, 26.0f}, {55.0f, 48.0f}, {17.0f, 48.0f}}};
    const float dome = SdCircle(p, {36.0f, 28.0f}, 13.0f);
    // Only dome and skirt are blended into one curve; lip, knob and clapper join with a plain
    // minimum and keep crisp seams.
    const float body = SmoothUnion(dome, SdPolygon(p, skirt), 6.0f);
    const float lip = SdCapsule(p, {14.0f, 49.0f}, {58.0f, 49.0f}, 3.0f);
    const float knob = SdCircle(p, {36.0f, 13.5f}, 3.5f);
    const float clapper = SdCircle(p, {36.0f, 57.0f}, 5.0f);
    return std::min(std::min(body, lip), std::min(knob, clapper));
}

float Slash(glm::vec2 p) {
    return SdCapsule(p, {15.0f, 15.0f}, {57.0f, 57.0f}, 3.0f);
}

float PaperPlane(glm::vec2 p) {
    const std::array<glm::vec2, 4> plane{{{10.0f, 34.0f}, {62.0f, 12.0f}, {44.0f, 60.0f}, {33.0f, 43.0f}}};
    const float body = SdPolygon(p, plane) - 1.5f;
    const float fold = SdCapsule(p, {33.0f, 43.0f}, {62.0f, 12.0f}, 1.6f);
    return Subtract(body, fold);
}

float Collection(glm::vec2 p) {
    // Turns the point about the card's centre instead of turning the card, so the box itself can
    // stay upright.
    const float back = SdRoundBox(Rotate(p, {40.0f, 32.0f}, -0.22f), {40.0f, 32.0f}, {20.0f, 14.0f}, 3.0f);
    const glm::vec2 fc{32.0f, 42.0f};
    const float front = SdRoundBox(Rotate(p, fc, 0.12f), fc, {21.0f, 15.0f}, 3.0f);
    // The front card shows a tiny picture: a hill and a sun, cut out.
    const glm::vec2 q = Rotate(p, fc, 0.12f);
    const std::array<glm::vec2, 3> hill{{{16.0f, 53.0f}, {29.0f, 40.0f}, {44.0f, 53.0f}}};
    const float picture = std::min(SdPolygon(q, hill), SdCircle(q, {42.0f, 36.0f}, 3.5f));
    // The picture is limited to a smaller box before being cut out, which leaves a frame of about
    // 5 pixels at the sides and 4.5 above and below.
    const float frontCard = Subtract(front, std::max(picture, SdRoundBox(q, fc, {16.0f, 10.5f}, 1.0f)));
    // The front card, grown by 3, is removed from the back one. This leaves a gap between the
    // cards, without which they would merge into one blob.
    return std::min(Subtract(back, front - 3.0f), frontCard);
}

float Video(glm::vec2 p) {
    const float screen = SdRoundBox(p, kMid, {26.0f, 19.0f}, 6.0f);
    const std::array<glm::vec2, 3> play{{{30.0f, 25.0f}, {46.0f, 36.0f}, {30.0f, 47.0f}}};
    return Subtract(screen, SdPolygon(p, play) - 1.0f);
}

float FastForward(glm::vec2 p, int count) {
    const float w = count == 2 ? 22.0f : 16.0f;
    // Triangles advance by 0.8 of their width, overlapping by a fifth. For two, total is 39.6, so
    // they start at x = 16.2 and end at 55.8, centred on 36.
    const float total = w * static_cast<float>(count) * 0.8f + w * 0.2f;
    float d = 1e9f;
    for (int i = 0; i < count; ++i) {
        const float x0 = 36.0f - 0.5f * total + static_cast<float>(i) * w * 0.8f;
        const float hh = count == 2 ? 17.0f : 14.0f;
        const std::array<glm::vec2, 3> tri{{{x0, 36.0f - hh}, {x0 + w, 36.0f}, {x0, 36.0f + hh}}};
        d = std::min(d, SdPolygon(p, tri) - 2.0f);
    }
    return d;
}

// --- Pictures --------------------------------------------------------------------------------------

Image Coin() {
    const int size = 64;
    Image image(size, size);
    // One pixel above the middle, so the darker disc 3 pixels lower, which forms the coin's
    // thickness, ends at y = 61 inside the canvas.
    const glm::vec2 c{32.0f, 31.0f};
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, c + glm::vec2(0.0f, 3.0f), 27.0f); },
        Hex(0x7A4A10, 1.0f));
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, c, 27.0f); },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - 4.0f) / 54.0f);
            return glm::vec4(glm::mix(Hex(0xFFEFA0), Hex(0xE39A22), t), 1.0f);
        });
    // The gradient runs dark to light, opposite to the face around it, so the inner disc looks
    // sunken.
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, c, 20.0f); },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - 11.0f) / 40.0f);
            return glm::vec4(glm::mix(Hex(0xE8A530), Hex(0xFFD86A), t), 1.0f);
        });
    auto twinkle = [&](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c);
        // An exponent below 1 pulls the sides inwards and makes a four-pointed star. Its tips are
        // 13 pixels from the centre, but on the diagonal the edge is only about 4 pixels out along
        // each axis.
        const float k = std::pow(q.x / 13.0f, 0.6f) + std::pow(q.y / 13.0f, 0.6f);
        return (std::pow(k, 1.0f / 0.6f) - 1.0f) * 6.0f;
    };
    DrawShape(
        image, [&](glm::vec2 p) { return twinkle(p - glm::vec2(0.0f, 1.0f)); }, Hex(0x9A5A10, 0.8f));
    DrawShape(image, twinkle, Hex(0xFFF6C8, 1.0f));
    // Atop blending keeps this line within the pixels already painted, so it cannot widen the
    // coin. The gloss below relies on the same.
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(SdCircle(p, c, 27.0f) + 1.0f, 1.0f); }, Hex(0xFFF8D8, 0.7f),
        Blend::Atop);
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdEllipse(p, c + glm::vec2(-9.0f, -12.0f), {8.0f, 4.0f});
        },
        Hex(0xFFFFFF, 0.45f), Blend::Atop, {}, 3.0f);
    return image;
}

Image Lock() {
    Image image(kGlyph, kGlyph);
    auto shackle = [](glm::vec2 p) {
        const float ring = Shell(SdRoundBox(p, {36.0f, 26.0f}, {13.0f, 16.0f}, 13.0f), 3.6f);
        // Cuts the ring off at y = 32. The body starts at y = 30 and is painted later, so it hides
        // the cut ends.
        return std::max(ring, p.y - 32.0f);
    };
    auto body = [](glm::vec2 p) { return SdRoundBox(p, {36.0f, 46.0f}, {21.0f, 16.0f}, 5.0f); };
    auto keyhole = [](glm::vec2 p) {
        const std::array<glm::vec2, 4> stem{{{34.0f, 44.0f}, {38.0f, 44.0f}, {39.5f, 54.0f}, {32.5f, 54.0f}}};
        return std::min(SdCircle(p, {36.0f, 43.0f}, 4.5f), SdPolygon(p, stem));
    };
    // Shadow and outline use the union, so no dark line is drawn where the shackle enters the
    // body.
    auto all = [&](glm::vec2 p) { return std::min(shackle(p), body(p)); };
    DrawShape(
        image, [&](glm::vec2 p) { return all(p - glm::vec2(0.0f, 2.5f)) - 1.5f; }, Hex(0x03020E, 0.5f),
        Blend::Over, {}, 3.5f);
    DrawShape(
        image, [&](glm::vec2 p) { return all(p) - 2.0f; }, Hex(0x3A2608, 1.0f));
    DrawShape(image, shackle, [](glm::vec2 p, float) {
        return glm::vec4(glm::mix(Hex(0xF4F0FF), Hex(0x9C98BC), Saturate((p.y - 8.0f) / 24.0f)), 1.0f);
    });
    DrawShape(image, body, [](glm::vec2 p, float d) {
        const float t = Saturate((p.y - 30.0f) / 32.0f);
        glm::vec3 c = glm::mix(Hex(0xFFE49A), Hex(0xD88E24), t);
        c = glm::mix(c, Hex(0xFFF6D8), 0.5f * Smoothstep(-1.5f, -0.2f, d) * (1.0f - t));
        return glm::vec4(c, 1.0f);
    });
    DrawShape(image, keyhole, Hex(0x3A2608, 1.0f));
    return image;
}

Image SleepingMoon() {
    const int size = 96;
    Image image(size, size);
    auto moon = [](glm::vec2 p) {
        // A second circle up and to the right bites into the first and leaves the crescent.
        return Subtract(SdCircle(p, {44.0f, 50.0f}, 30.0f), SdCircle(p, {58.0f, 40.0f}, 25.0f));
    };
    DrawSource(image, [&](glm::vec2 p) {
        const float d = moon(p);
        // The glow exists only outside the crescent, starting at 0.45 and falling with the square
        // of the distance. It must come first so that the outline lies over it.
        return glm::vec4(Hex(0xFFE2A0), d > 0.0f ? 0.45f * std::exp(-d * d / 40.0f) : 0.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return moon(p) - 1.5f; }, Hex(0x6A4412, 1.0f));
    DrawShape(image, moon, [](glm::vec2 p, float) {
        const float t = Saturate((p.y - 20.0f) / 60.0f);
        return glm::vec4(glm::mix(Hex(0xFFF6D0), Hex(0xF2C062), t), 1.0f);
    });
    // Two small z's drifting up to the right, as pairs of strokes.
    auto zed = [](glm::vec2 p, glm::vec2 at, float s) {
        const glm::vec2 a = at;
        const glm::vec2 b = at + glm::vec2(s, 0.0f);
        const glm::vec2 c = at + glm::vec2(0.0f, s);
        const glm::vec2 d = at + glm::vec2(s, s);
        // Stroke width follows the letter's size, so the smaller z is thinner too: 1.28 against
        // 1.76.
        const float w = 0.16f * s;
        return std::min(std::min(SdCapsule(p, a, b, w), SdCapsule(p, b, c, w)), SdCapsule(p, c, d, w));
    };
    auto zs = [&](glm::vec2 p) {
        return std::min(zed(p, {64.0f, 36.0f}, 11.0f), zed(p, {78.0f, 16.0f}, 8.0f));
    };
    DrawShape(
        image, [&](glm::vec2 p) { return zs(p) - 1.5f; }, Hex(0x1A1640, 0.9f));
    DrawShape(image, zs, Hex(0xFFF4DA, 1.0f));
    return image;
}

Image PointingHand() {
    // Drawn 3 pixels down from its design, so its shadow fits below it.
    Image image(100, 128);
    // Every shape passes through this shift, while the colour functions receive the unshifted
    // image point; their gradients therefore use numbers that already include the 3 pixels.
    const auto at = [](glm::vec2 p) { return p - glm::vec2(0.0f, 3.0f); };
    // A glove pointing up: the index finger, a palm, three curled fingers and the thumb.
    auto finger = [](glm::vec2 p) { return SdCapsule(p, {44.0f, 14.0f}, {44.0f, 62.0f}, 9.5f); };
    // Three capsules centred at x = 57, 67 and 77, each 3 pixels lower than the last. They are
    // wider than their spacing, so they overlap into one mass that the creases later divide.
    auto curled = [](glm::vec2 p) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const float x = 60.0f + static_cast<float>(i) * 10.0f;
            d = std::min(d, SdCapsule(p, {x - 3.0f, 56.0f + static_cast<float>(i) * 3.0f},
                                      {x - 3.0f, 70.0f + static_cast<float>(i) * 3.0f}, 8.0f));
        }
        return d;
    };
    auto palm = [](glm::vec2 p) { return SdRoundBox(p, {56.0f, 84.0f}, {26.0f, 22.0f}, 14.0f); };
    auto thumb = [](glm::vec2 p) { return SdCapsule(p, {30.0f, 80.0f}, {18.0f, 62.0f}, 8.5f); };
    auto cuff = [](glm::vec2 p) { return SdRoundBox(p, {58.0f, 108.0f}, {24.0f, 8.0f}, 4.0f); };
    // Finger, curled fingers and thumb are each blended with the palm by their own amount and then
    // joined by a minimum, so the index finger is not blended into its curled neighbours.
    auto hand = [&](glm::vec2 p) {
        return std::min(
            std::min(SmoothUnion(finger(p), palm(p), 4.0f), SmoothUnion(palm(p), curled(p), 3.0f)),
            SmoothUnion(thumb(p), palm(p), 4.0f));
    };
    auto all = [&](glm::vec2 p) { return std::min(hand(p), cuff(p)); };
    DrawShape(
        image, [&](glm::vec2 p) { return all(at(p) - glm::vec2(3.0f, 4.0f)) - 1.0f; }, Hex(0x03020E, 0.45f),
        Blend::Over, {}, 5.0f);
    DrawShape(
        image, [&](glm::vec2 p) { return all(at(p)) - 3.0f; }, Hex(0x241C3C, 1.0f));
    DrawShape(
        image, [&](glm::vec2 p) { return hand(at(p)); },
        [](glm::vec2 p, float d) {
            const float t = Saturate((p.x - 20.0f) / 70.0f);
            glm::vec3 c = glm::mix(Hex(0xFFFFFF), Hex(0xD8D2EC), t);
            // Shades the last 6 pixels inside the edge, more strongly towards the right, so the
            // left side stays white.
            c = glm::mix(c, Hex(0xB8B0D4), 0.5f * Smoothstep(-6.0f, 0.0f, d) * t);
            return glm::vec4(c, 1.0f);
        });
    // Creases between the curled fingers.
    for (int i = 0; i < 2; ++i) {
        // Gives 62 and 72, halfway between the centres of neighbouring curled fingers.
        const float x = 62.0f + static_cast<float>(i) * 10.0f;
        DrawShape(
            image,
            [&](glm::vec2 p) {
                return SdCapsule(at(p), {x, 60.0f + static_cast<float>(i) * 3.0f}, {x, 72.0f}, 0.9f);
            },
            Hex(0x6A6288, 0.8f));
    }
    // Painted after the hand because the palm reaches down past the cuff's top edge, from y = 100
    // to 106 in the design.
    DrawShape(
        image, [&](glm::vec2 p) { return cuff(at(p)); },
        [](glm::vec2 p, float) {
            return glm::vec4(glm::mix(Hex(0xFF8A6A), Hex(0xC83A30), Saturate((p.y - 103.0f) / 16.0f)), 1.0f);
        });
    return image;
}

Image ShootArrow() {
    // Drawn 4 pixels in from its design on every side, room for its glow.
    Image image(80, 120);
    auto arrow = [](glm::vec2 p) {
        p -= glm::vec2(4.0f);
        const std::array<glm::vec2, 3> head{{{36.0f, 10.0f}, {60.0f, 44.0f}, {12.0f, 44.0f}}};
        const float tip = SdPolygon(p, head) - 3.0f;
        const float shaft = SdTaper(p, {36.0f, 40.0f}, {36.0f, 100.0f}, 8.0f, 3.0f);
        return SmoothUnion(tip, shaft, 3.0f);
    };
    // The glow covers only the outside of the arrow and goes down first; outline and face are then
    // laid over it.
    DrawSource(image, [&](glm::vec2 p) {
        const float d = arrow(p);
        return glm::vec4(Hex(0xFFB84A), d > 0.0f ? 0.55f * std::exp(-d * d / 30.0f) : 0.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return arrow(p) - 1.2f; }, Hex(0x8A4A0A, 1.0f));
    DrawShape(image, arrow, [](glm::vec2 p, float d) {
        const float t = Saturate((p.y - 10.0f) / 90.0f);
        glm::vec3 c = glm::mix(Hex(0xFFF6C8), Hex(0xFF9A2A), t);
        // The reverse of the rim light on the glyphs: nothing within 2 pixels of the edge and
        // strongest from 7 pixels inside, which gives a bright core near the tip.
        c = glm::mix(c, Hex(0xFFFFFF), 0.7f * Smoothstep(-2.0f, -7.0f, d) * (1.0f - t));
        // Alpha drops to 0.6 at the tail. The brown layer beneath fills the whole arrow, so the
        // tail darkens instead of letting the background through.
        return glm::vec4(c, 1.0f - 0.4f * t * t);
    });
    return image;
}

// Gives every icon the same setup: UI group, no border so it is not sliced, and a centred pivot,
// which the atlas writer then leaves out of its entry.
UiSprite Sprite(std::string name, Image image) {
    return {std::move(name), kGroupUi, std::move(image), glm::vec4(0.0f), glm::vec2(0.5f)};
}

}  // namespace

// The lock's painter is private to this namespace block; this gives other code the same picture as
// the icon_lock sprite.
Image MakeLockPicture() {
    return Lock();
}

// The atlas uses these names as keys, so each must be unique, and renaming one changes what has to
// be looked up.
std::vector<UiSprite> MakeIconSprites() {
    std::vector<UiSprite> out;
    out.push_back(Sprite("icon_mail", Glyph(Envelope)));
    out.push_back(Sprite("icon_setting", Glyph(Gear)));
    // The minimum of two distances is their union, so speaker and waves share one outline, shadow
    // and gradient.
    out.push_back(
        Sprite("icon_sound_on", Glyph([](glm::vec2 p) { return std::min(Speaker(p), SoundWaves(p)); })));
    out.push_back(Sprite("icon_sound_off", Glyph([](glm::vec2 p) {
                             return std::min(Speaker(p), Cross(p, {50.0f, 36.0f}, 8.0f, 2.6f));
                         })));
    out.push_back(Sprite("icon_notify_on", Glyph(Bell)));
    // The slash, widened by 3.5, is first cut from the bell and then added at its normal width.
    // The gap on both sides keeps it readable against a bell of the same colour.
    out.push_back(Sprite("icon_notify_off", Glyph([](glm::vec2 p) {
                             return std::min(Subtract(Bell(p), Slash(p) - 3.5f), Slash(p));
                         })));
    out.push_back(Sprite("icon_close", Glyph([](glm::vec2 p) { return Cross(p, kMid, 15.0f, 5.0f); })));
    out.push_back(Sprite("icon_send", Glyph(PaperPlane)));
    out.push_back(Sprite("icon_collection", Glyph(Collection)));
    out.push_back(Sprite("icon_video", Glyph(Video)));
    out.push_back(Sprite("icon_speed2", Glyph([](glm::vec2 p) { return FastForward(p, 2); })));
    out.push_back(Sprite("icon_speed3", Glyph([](glm::vec2 p) { return FastForward(p, 3); })));
    out.push_back(Sprite("icon_coin", Coin()));
    out.push_back(Sprite("icon_lock", MakeLockPicture()));
    out.push_back(Sprite("icon_offline", SleepingMoon()));
    out.push_back(Sprite("guide_hand", PointingHand()));
    out.push_back(Sprite("shoot_arrow", ShootArrow()));
    return out;
}

}  // namespace art
