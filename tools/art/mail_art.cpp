/*
 * Paints the mail-themed interface sprites: post box, envelopes, seal, papers, stamp, postmark and
 * the placeholders for mail not yet received. Shapes are signed distance functions, negative
 * inside, where subtracting a number grows a shape, max intersects two and min joins them. Each
 * picture is layered from back to front, shadows first, so the order of the draw calls matters.
 * MakeMailSprites builds one noise field, hands it to the painters that need paper grain, wobble
 * or worn ink, and wraps the results as named sprites. Larger pictures reuse smaller ones: the
 * envelope carries the wax seal, and the postcard back carries the stamp and postmark.
 */
#include "tools/art/mail_art.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"
#include "tools/art/light_field.h"
#include "tools/art/noise.h"
#include "tools/art/rng.h"
#include "tools/art/sdf.h"
#include "tools/art/shaping.h"
#include "tools/art/ui_palette.h"

namespace art {
namespace {

namespace pal = palette;
constexpr float kPi = 3.14159265f;

// Paper: a warm off-white with faint fibres, lighter towards the top.
glm::vec4 PaperAt(const GradientNoise& noise, glm::vec2 p, float top, float height, uint32_t light,
                  uint32_t shade) {
    // Runs from 0 at the top to 1 at the bottom; the floor of 1 on the height avoids a division by
    // zero. The next line scales it by 0.6, so the paper never gets all the way to the shade
    // colour.
    const float t = Saturate((p.y - top) / std::max(1.0f, height));
    glm::vec3 c = glm::mix(Hex(light), Hex(shade), 0.6f * t);
    // Dividing y by more than x stretches the noise vertically, which turns blobs into fibres. The
    // offset on the broader mottle makes it sample another part of the field, so the two patterns
    // do not line up.
    const float fibre = Fbm(noise, {p.x / 2.5f, p.y / 9.0f}, {3, 2.0f, 0.5f});
    const float mottle = Fbm(noise, p / 22.0f + glm::vec2(13.0f), {3, 2.0f, 0.5f});
    c *= 1.0f + 0.025f * fibre + 0.03f * mottle;
    return {c, 1.0f};
}

float Twinkle(glm::vec2 p, glm::vec2 c, float r) {
    const glm::vec2 q = glm::abs(p - c);
    const float k = std::pow(q.x / r, 0.55f) + std::pow(q.y / r, 0.55f);
    return (std::pow(k, 1.0f / 0.55f) - 1.0f) * r * 0.5f;
}

// A dashed outline along the edge of a box-like shape: dashes run along whichever axis the edge
// follows.
float DashMask(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float period) {
    // Scaling by the half size tells which side is nearest even for a box that is not square: a
    // larger x means a left or right edge, where the dashes advance with y.
    const glm::vec2 d = glm::abs(p - centre) / half;
    const float along = d.x > d.y ? p.y : p.x;
    // fmod keeps the sign of its first argument, so the 1000 added periods keep slightly negative
    // coordinates on the same pattern. With a period of 9, position 12 leaves 3, below 5.4, and is
    // drawn; position 16 leaves 7 and falls in a gap.
    return std::fmod(along + 1000.0f * period, period) < 0.6f * period ? 1.0f : 0.0f;
}

// --- Wax seal and envelopes --------------------------------------------------------------------------

void WaxSeal(Image& image, glm::vec2 c, float r, const GradientNoise& noise) {
    auto blob = [&](glm::vec2 p) {
        const glm::vec2 d = p - c;
        // The angle goes into the noise as a point on a circle, so the outline closes without a
        // jump where atan2 wraps from pi to -pi.
        const float a = std::atan2(d.y, d.x);
        const float wobble =
            0.07f * Fbm(noise, {std::cos(a) * 2.0f + 5.0f, std::sin(a) * 2.0f}, {3, 2.0f, 0.5f});
        return glm::length(d) - r * (1.0f + wobble);
    };
    // Sampling at p minus an offset moves a shape by that offset, here downwards. For r = 24 the
    // shadow sits 1.92 pixels lower and is 1.2 pixels larger than the wax.
    DrawShape(
        image, [&](glm::vec2 p) { return blob(p - glm::vec2(0.0f, 0.08f * r)) - 0.05f * r; },
        Hex(0x2A0808, 0.5f), Blend::Over, {}, 0.15f * r);
    DrawShape(image, blob, [&](glm::vec2 p, float) {
        const float t = Saturate((p.y - (c.y - r)) / (2.0f * r));
        return glm::vec4(glm::mix(Hex(0xE8503A), Hex(0x8A1414), t), 1.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(SdCircle(p, c, 0.66f * r), 0.07f * r); }, Hex(0x6A0A0A, 0.8f),
        Blend::Atop);
    DrawShape(
        image, [&](glm::vec2 p) { return Twinkle(p, c, 0.45f * r); }, Hex(0xFFB8A0, 0.9f), Blend::Atop);
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdEllipse(p, c + glm::vec2(-0.35f, -0.45f) * r, glm::vec2(0.3f, 0.14f) * r);
        },
        Hex(0xFFFFFF, 0.35f), Blend::Atop, {}, 0.1f * r);
}

// Fills the rectangle from lo to hi with a closed envelope. The shadow falls outside that
// rectangle, mostly below, so callers must leave a margin around it.
void Envelope(Image& image, glm::vec2 lo, glm::vec2 hi, const GradientNoise& noise, bool seal) {
    const glm::vec2 c = 0.5f * (lo + hi);
    const glm::vec2 half = 0.5f * (hi - lo);
    const float r = 0.05f * (hi.x - lo.x);
    auto body = [&](glm::vec2 p) { return SdRoundBox(p, c, half, r); };
    DrawShape(
        image, [&](glm::vec2 p) { return body(p - glm::vec2(0.0f, 4.0f)) - 1.0f; }, Hex(0x05040F, 0.45f),
        Blend::Over, {}, 6.0f);
    DrawShape(image, body, [&](glm::vec2 p, float) {
        return PaperAt(noise, p, lo.y, hi.y - lo.y, pal::kCream, pal::kCreamShade);
    });
    // The folds: side flaps slightly shaded, the bottom flap lighter, the top flap closed over them.
    const glm::vec2 meet{c.x, lo.y + 0.58f * (hi.y - lo.y)};
    // Both side flaps end at the meeting point, 58% of the way down. They only tint the body, so
    // its paper grain shows through.
    const std::array<glm::vec2, 3> left{{lo + glm::vec2(0.0f, 0.02f * half.y), meet, {lo.x, hi.y}}};
    const std::array<glm::vec2, 3> right{{{hi.x, lo.y}, {hi.x, hi.y}, meet}};
    DrawShape(
        image, [&](glm::vec2 p) { return SdPolygon(p, left); }, Hex(0xC8A878, 0.14f), Blend::Atop);
    DrawShape(
        image, [&](glm::vec2 p) { return SdPolygon(p, right); }, Hex(0xC8A878, 0.18f), Blend::Atop);
    for (const glm::vec2 corner : {glm::vec2(lo.x, hi.y), hi}) {
        DrawShape(
            image, [&](glm::vec2 p) { return SdCapsule(p, corner, meet, 0.6f); }, Hex(0xA88A60, 0.45f),
            Blend::Atop);
    }
    // The tip reaches 62% of the height, a little past the 58% where the side folds meet, so the
    // top flap hides that junction.
    const std::array<glm::vec2, 3> flap{{lo, {hi.x, lo.y}, {c.x, lo.y + 0.62f * (hi.y - lo.y)}}};
    // The flap's shadow is 1 pixel larger than the flap and must come before it, so that only its
    // rim stays visible.
    DrawShape(
        image, [&](glm::vec2 p) { return SdPolygon(p, flap) - 1.0f; }, Hex(0x7A5A30, 0.35f), Blend::Atop, {},
        3.0f);
    // Intersecting with the body trims the flap's two upper corners to the envelope's rounded
    // ones.
    DrawShape(
        image, [&](glm::vec2 p) { return std::max(SdPolygon(p, flap), body(p)); },
        [&](glm::vec2 p, float) {
            // The offset keeps the flap's grain from continuing the body's. It also shifts the
            // vertical shading: on an envelope 124 pixels high the flap starts at 31 / 124 = 0.25
            // of the gradient.
            glm::vec4 paper = PaperAt(noise, p + glm::vec2(31.0f), lo.y, hi.y - lo.y, 0xFFF8EA, pal::kCream);
            return paper;
        });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(SdPolygon(p, flap), 0.6f); }, Hex(0xB89868, 0.7f),
        Blend::Atop);
    if (seal) {
        // The flap's tip is at 62% of the height and the seal is lifted by 4%, which centres it at
        // 58%, right over the meeting point of the folds.
        WaxSeal(image, flap[2] - glm::vec2(0.0f, 0.04f * (hi.y - lo.y)), 0.14f * (hi.y - lo.y), noise);
    }
}

Image ClosedEnvelope(const GradientNoise& noise) {
    // The envelope leaves 8 pixels free at the top and sides and 12 below, where its shadow falls.
    Image image(200, 144);
    Envelope(image, {8.0f, 8.0f}, {192.0f, 132.0f}, noise, true);
    return image;
}

Image OpenEnvelope(const GradientNoise& noise) {
    const int w = 200;
    const int h = 210;
    Image image(w, h);
    const float x0 = 8.0f;
    const float x1 = 192.0f;
    const float top = 86.0f;  // the envelope's opening
    const float bottom = 198.0f;
    const float mid = 0.5f * (x0 + x1);
    // Back panel (inside), the opened flap with its lining, the letter, then the front pocket.
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdRoundBox(p, {mid, 0.5f * (top + bottom) + 2.0f}, {92.0f, 57.0f}, 8.0f) - 1.0f;
        },
        Hex(0x05040F, 0.45f), Blend::Over, {}, 6.0f);
    // The opened flap points up from the opening at y = 86 to a tip at y = 6, before the rounding
    // of 1.5 pixels.
    const std::array<glm::vec2, 3> flap{{{x0, top}, {x1, top}, {mid, top - 80.0f}}};
    DrawShape(
        image, [&](glm::vec2 p) { return SdPolygon(p, flap) - 1.5f; },
        [&](glm::vec2 p, float d) {
            glm::vec3 c = glm::mix(Hex(0x2E2A78), Hex(0x17144A), Saturate((top - p.y) / 80.0f));
            // Repeats a 13-pixel cell centred on zero. Multiplying the cell distance by 13 returns
            // it to pixels, so each gold dot has a radius of 1.1 pixels.
            const glm::vec2 cell = glm::fract(p / 13.0f) - 0.5f;
            c += Hex(pal::kGold) * (0.5f * Coverage(glm::length(cell) * 13.0f - 1.1f));
            // Mixed in after the dots, so the cream rim near the edge covers any that would run
            // into it.
            c = glm::mix(c, Hex(pal::kCream), Smoothstep(-3.5f, -1.5f, d));
            return glm::vec4(c, 1.0f);
        });
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdRoundBox(p, {mid, 0.5f * (top + bottom)}, {92.0f, 56.0f}, 8.0f);
        },
        [&](glm::vec2 p, float) {
            glm::vec4 c = PaperAt(noise, p, top, bottom - top, pal::kCreamShade, 0xD8BE94);
            return glm::vec4(glm::vec3(c) * 0.9f, 1.0f);
        });
    // The letter spans y = 40 to 184, so it stands 46 pixels above the opening while its lower
    // part is covered by the pocket painted later.
    const glm::vec2 letterC{mid, 112.0f};
    const glm::vec2 letterHalf{58.0f, 72.0f};
    auto letter = [&](glm::vec2 p) { return SdRoundBox(p, letterC, letterHalf, 4.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return letter(p - glm::vec2(0.0f, 3.0f)) - 1.0f; }, Hex(0x3A2A10, 0.3f),
        Blend::Over, {}, 5.0f);
    DrawShape(image, letter,
              [&](glm::vec2 p, float) { return PaperAt(noise, p, 20.0f, 170.0f, 0xFFFCF4, pal::kCream); });
    for (int i = 0; i < 4; ++i) {
        // The rows fall at 66, 79, 92 and 105, the last one short like the end of a paragraph. The
        // pocket's edge crosses their left end, x = 58, at about y = 110, so a row added below
        // these would be partly covered.
        const float y = 66.0f + static_cast<float>(i) * 13.0f;
        const float len = i == 3 ? 48.0f : 84.0f;
        DrawShape(
            image,
            [&](glm::vec2 p) {
                return SdCapsule(p, {mid - 42.0f, y}, {mid - 42.0f + len, y}, 1.3f);
            },
            Hex(0x8A7AA8, 0.55f), Blend::Atop);
    }
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return Twinkle(p, {mid, 52.0f}, 6.0f);
        },
        Hex(pal::kGold, 1.0f), Blend::Atop);
    // The front's upper edge dips in a V from y = 84 at the sides to y = 132 in the middle, which
    // is what lets the letter show.
    std::array<glm::vec2, 5> pocket{
        {{x0, top - 2.0f}, {mid, top + 46.0f}, {x1, top - 2.0f}, {x1, bottom}, {x0, bottom}}};
    auto pocketSd = [&](glm::vec2 p) {
        // The rounded box is 2 pixels taller each way than the back panel. Its top then lies at y
        // = 84, level with the pocket's upper corners, and does not cut them lower.
        return std::max(SdPolygon(p, pocket),
                        SdRoundBox(p, {mid, 0.5f * (top + bottom)}, {92.0f, 58.0f}, 8.0f));
    };
    // This shadow is shifted upwards, so it lands on the letter behind the pocket's edge.
    DrawShape(
        image, [&](glm::vec2 p) { return pocketSd(p - glm::vec2(0.0f, -2.0f)) - 0.5f; }, Hex(0x5A4020, 0.35f),
        Blend::Over, {}, 4.0f);
    DrawShape(image, pocketSd, [&](glm::vec2 p, float) {
        return PaperAt(noise, p, top, bottom - top, pal::kCream, pal::kCreamShade);
    });
    for (const glm::vec2 corner : {glm::vec2(x0, bottom), glm::vec2(x1, bottom)}) {
        DrawShape(
            image,
            [&](glm::vec2 p) {
                return SdCapsule(p, corner, {mid, top + 62.0f}, 0.6f);
            },
            Hex(0xA88A60, 0.4f), Blend::Atop);
    }
    return image;
}

Image WaxSealSprite(const GradientNoise& noise) {
    Image image(64, 64);
    // The centre sits 2 pixels above the middle to leave room for the seal's shadow below.
    WaxSeal(image, {32.0f, 30.0f}, 24.0f, noise);
    return image;
}

// --- Paper surfaces ---------------------------------------------------------------------------------

Image LetterPaper() {
    const int size = 160;
    Image image(size, size);
    const glm::vec2 c{80.0f, 80.0f};
    auto sheet = [&](glm::vec2 p) { return SdRoundBox(p, c, {70.0f, 70.0f}, 10.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return sheet(p - glm::vec2(0.0f, 3.0f)) - 1.0f; }, Hex(0x05040F, 0.45f),
        Blend::Over, {}, 6.0f);
    DrawShape(image, sheet, [&](glm::vec2, float d) {
        // Flat in the middle (it is stretched), warmer and a little darker towards the edges.
        glm::vec3 col = Hex(0xFFF6E4);
        col = glm::mix(col, Hex(0xECD6B0), 0.6f * Smoothstep(-22.0f, 0.0f, d));
        return glm::vec4(col, 1.0f);
    });
    // Adding 9 to the distance moves the outline 9 pixels inside the sheet's edge.
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(sheet(p) + 9.0f, 0.6f); }, Hex(pal::kGoldDeep, 0.55f),
        Blend::Atop);
    for (const glm::vec2 corner : {glm::vec2(23.0f, 23.0f), glm::vec2(137.0f, 23.0f),
                                   glm::vec2(23.0f, 137.0f), glm::vec2(137.0f, 137.0f)}) {
        DrawShape(
            image, [&](glm::vec2 p) { return Twinkle(p, corner, 5.5f); }, Hex(pal::kGold, 1.0f), Blend::Atop);
    }
    return image;
}

Image PostcardFrame() {
    const int size = 128;
    Image image(size, size);
    const glm::vec2 c{64.0f, 64.0f};
    auto outer = [&](glm::vec2 p) { return SdRoundBox(p, c, {55.0f, 55.0f}, 8.0f); };
    // The hole begins 23 pixels from the image edge and the card at 9, leaving a 14-pixel band.
    // With its rounded corners and the 3-pixel inner shadow the hole's edge stays inside the
    // sprite's 30-pixel border.
    auto hole = [&](glm::vec2 p) { return SdRoundBox(p, c, {41.0f, 41.0f}, 3.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return outer(p - glm::vec2(0.0f, 3.0f)) - 1.0f; }, Hex(0x05040F, 0.5f),
        Blend::Over, {}, 6.0f);
    DrawShape(
        image, [&](glm::vec2 p) { return Subtract(outer(p), hole(p)); },
        [&](glm::vec2 p, float) {
            glm::vec3 col = Hex(0xFDFAF2);
            col *= 1.0f - 0.05f * Saturate((p.y - 6.0f) / 116.0f);
            return glm::vec4(col, 1.0f);
        });
    // The picture's edge sits a little under the border: a thin shadow just inside the hole.
    DrawShape(
        image, [&](glm::vec2 p) { return std::max(hole(p), -(hole(p) + 3.0f)); }, Hex(0x1A1420, 0.35f),
        Blend::Over, {}, 2.5f);
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(outer(p) + 0.6f, 0.6f); }, Hex(0xD8CCB8, 0.8f), Blend::Atop);
    return image;
}

// The seed only drives the angles of the burst's rays, so equal seeds give equal stamps.
Image Stamp(uint64_t seed) {
    const int w = 96;
    const int h = 116;
    Image image(w, h);
    auto paper = [&](glm::vec2 p) {
        float d = SdRoundBox(p, {48.0f, 58.0f}, {42.0f, 52.0f}, 1.0f);
        // Perforations: bites along every edge.
        const float step = 8.4f;
        // Bites are centred on the edge, so half of each circle cuts into the paper. The 84-pixel
        // width holds exactly ten steps of 8.4, with centres from 10.2 to 85.8; the 104-pixel
        // sides take twelve, the last at 102.6.
        for (float x = 6.0f + 0.5f * step; x < 90.0f; x += step) {
            d = Subtract(d, std::min(SdCircle(p, {x, 6.0f}, 3.0f), SdCircle(p, {x, 110.0f}, 3.0f)));
        }
        for (float y = 6.0f + 0.5f * step; y < 110.0f; y += step) {
            d = Subtract(d, std::min(SdCircle(p, {6.0f, y}, 3.0f), SdCircle(p, {90.0f, y}, 3.0f)));
        }
        return d;
    };
    DrawShape(
        image, [&](glm::vec2 p) { return paper(p - glm::vec2(1.5f, 2.5f)) - 0.5f; }, Hex(0x05040F, 0.35f),
        Blend::Over, {}, 3.0f);
    DrawShape(image, paper, Hex(0xFFFBF2, 1.0f));
    // A tiny night harbour with a burst over it.
    const glm::vec2 lo{15.0f, 15.0f};
    const glm::vec2 hi{81.0f, 95.0f};
    auto window = [&](glm::vec2 p) { return SdRoundBox(p, 0.5f * (lo + hi), 0.5f * (hi - lo), 1.0f); };
    // The scene gets its own image so that the light and its tone mapping touch only the picture
    // and not the stamp's paper.
    Image scene(w, h);
    DrawShape(scene, window, [&](glm::vec2 p, float) {
        const float t = Saturate((p.y - lo.y) / (hi.y - lo.y));
        // Squaring t keeps the upper sky dark for longer: halfway down, only a quarter of the
        // lighter colour is mixed in. Below y = 80 the water replaces this gradient.
        glm::vec3 c = glm::mix(Hex(0x0E0C34), Hex(0x5A3A7A), t * t);
        if (p.y > 80.0f) {
            c = glm::mix(Hex(0x1A1844), Hex(0x0A0A22), Saturate((p.y - 80.0f) / 15.0f));
        }
        return glm::vec4(c, 1.0f);
    });
    const std::array<glm::vec2, 5> hill{
        {{15.0f, 80.0f}, {15.0f, 72.0f}, {32.0f, 70.0f}, {46.0f, 76.0f}, {50.0f, 80.0f}}};
    DrawShape(
        scene, [&](glm::vec2 p) { return SdPolygon(p, hill); }, Hex(0x07061A, 1.0f), Blend::Atop);
    DrawShape(
        scene,
        [&](glm::vec2 p) {
            return SdRoundBox(p, {66.0f, 70.0f}, {2.0f, 9.0f}, 0.5f);
        },
        Hex(0x07061A, 1.0f), Blend::Atop);
    LightField light(w, h);
    Rng rng(seed);
    const glm::vec2 burst{50.0f, 42.0f};
    for (int i = 0; i < 18; ++i) {
        // The rays are 20 degrees apart and the jitter is at most 0.1 radians, under 6 degrees,
        // either way, so neighbours cannot swap places.
        const float a = static_cast<float>(i) * 2.0f * kPi / 18.0f + rng.Range(-0.1f, 0.1f);
        const glm::vec2 e = burst + glm::vec2(std::cos(a), std::sin(a)) * 17.0f;
        // All 18 streaks overlap at the burst's centre and their light adds up there, hence the
        // dim colour and low strength at that end and the bright ones at the tip.
        light.Streak(burst, e, 0.6f, Hex(0x8A2040), Hex(0xFF7A9A), 0.2f, 0.9f);
        light.Dot(e, 0.9f, Hex(0xFFC0D0), 1.0f);
    }
    // A small bright core and a wide faint halo make the lamp, placed at the top of the dark post,
    // which spans y = 61 to 79.
    light.Dot({66.0f, 61.0f}, 1.5f, Hex(0xFFE0A0), 1.5f);
    light.Dot({66.0f, 61.0f}, 5.0f, Hex(0xFFB060), 0.25f);
    // Light that spills past the window lands on pixels whose alpha is still 0 and stays so, which
    // keeps the burst inside the picture.
    ApplyLight(scene, light);
    Overlay(image, scene, 0, 0);
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(window(p) - 2.0f, 0.8f); }, Hex(pal::kGoldDeep, 0.9f));
    return image;
}

Image Postmark(const GradientNoise& noise) {
    const int w = 150;
    const int h = 90;
    Image image(w, h);
    const glm::vec2 c{45.0f, 45.0f};
    // Joins two rings, a star and four wavy lines with min, so the ink is laid down in one pass
    // and does not darken where parts overlap.
    auto ink = [&](glm::vec2 p) {
        float d = std::min(Shell(SdCircle(p, c, 32.0f), 2.2f), Shell(SdCircle(p, c, 25.5f), 1.0f));
        d = std::min(d, Twinkle(p, c, 11.0f));
        for (int k = 0; k < 4; ++k) {
            const float y0 = 24.0f + 14.0f * static_cast<float>(k);
            // The distance is taken to the wave's point at the same x, an approximation that holds
            // for such shallow waves. Clamping x stops the lines at 84 and 146 and gives them
            // rounded ends. Adding k to the phase keeps the four from running in step.
            const float x = std::clamp(p.x, 84.0f, 146.0f);
            const float y = y0 + 3.5f * std::sin(x * 0.16f + static_cast<float>(k));
            d = std::min(d, glm::length(p - glm::vec2(x, y)) - 1.6f);
        }
        return d;
    };
    DrawShape(image, ink, [&](glm::vec2 p, float) {
        // Stamped ink: uneven, with a few missed patches.
        const float n = 0.5f + 0.5f * Fbm(noise, p / 6.0f, {3, 2.0f, 0.5f});
        // Noise below 0.25 leaves bare paper and above 0.55 gives the full 0.8 opacity, with a
        // soft change between.
        return glm::vec4(Hex(0x283060), 0.8f * Smoothstep(0.25f, 0.55f, n));
    });
    return image;
}

// The card is split by an upright rule at x = 262: the left half stays free apart from a corner
// star, and the right half takes the stamp, the postmark and three address lines, which start
// below the stamp.
Image PostcardBack(const GradientNoise& noise, uint64_t seed) {
    const int w = 480;
    const int h = 300;
    Image image(w, h);
    auto card = [](glm::vec2 p) { return SdRoundBox(p, {240.0f, 148.0f}, {232.0f, 142.0f}, 10.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return card(p - glm::vec2(0.0f, 4.0f)) - 1.0f; }, Hex(0x05040F, 0.45f),
        Blend::Over, {}, 6.0f);
    DrawShape(image, card, [&](glm::vec2 p, float d) {
        glm::vec4 c = PaperAt(noise, p, 6.0f, 284.0f, 0xFFF8EA, pal::kCream);
        return glm::vec4(glm::mix(glm::vec3(c), Hex(0xE2CCA4), 0.5f * Smoothstep(-10.0f, 0.0f, d)), 1.0f);
    });
    const glm::vec4 ink = Hex(0x7A6A98, 0.5f);
    DrawShape(
        image,
        [](glm::vec2 p) {
            return SdCapsule(p, {262.0f, 40.0f}, {262.0f, 262.0f}, 0.9f);
        },
        ink, Blend::Atop);
    for (int i = 0; i < 3; ++i) {
        const float y = 176.0f + 38.0f * static_cast<float>(i);
        DrawShape(
            image,
            [&](glm::vec2 p) {
                return SdCapsule(p, {286.0f, y}, {446.0f, y}, 0.9f);
            },
            ink, Blend::Atop);
    }
    Overlay(image, Stamp(seed), 364, 22);
    // Must follow the stamp, because the postmark's wavy lines, at x = 376 to 438 on the card, are
    // meant to run across it. The stamp's paper begins at x = 370.
    Overlay(image, Postmark(noise), 292, 44);
    DrawShape(
        image,
        [](glm::vec2 p) {
            return Twinkle(p, {34.0f, 34.0f}, 8.0f);
        },
        Hex(pal::kGold, 1.0f), Blend::Atop);
    return image;
}

// --- Collection looks -------------------------------------------------------------------------------

Image NotReceived(glm::vec2 size, bool postcard) {
    Image image(static_cast<int>(size.x), static_cast<int>(size.y));
    const glm::vec2 c = 0.5f * size;
    const glm::vec2 half = c - glm::vec2(6.0f);
    auto shape = [&](glm::vec2 p) { return SdRoundBox(p, c, half, postcard ? 6.0f : 5.0f); };
    DrawShape(image, shape, Hex(0x14123A, 0.85f));
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(shape(p) + 1.0f, 1.0f); },
        [&](glm::vec2 p, float) { return glm::vec4(Hex(0x8A84C0), 0.7f * DashMask(p, c, half, 9.0f)); });
    // The dashes live in the alpha, so the gaps leave the panel untouched.
    if (postcard) {
        const std::array<glm::vec2, 4> hills{{{c.x - 40.0f, c.y + 26.0f},
                                              {c.x - 12.0f, c.y - 4.0f},
                                              {c.x + 40.0f, c.y + 26.0f},
                                              {c.x - 40.0f, c.y + 26.0f}}};
        DrawShape(
            image, [&](glm::vec2 p) { return SdPolygon(p, hills) - 1.0f; }, Hex(0x2C2966, 1.0f));
        DrawShape(
            image, [&](glm::vec2 p) { return SdCircle(p, c + glm::vec2(24.0f, -14.0f), 8.0f); },
            Hex(0x2C2966, 1.0f));
    } else {
        const glm::vec2 meet{c.x, c.y + 2.0f};
        for (const glm::vec2 corner : {c - half, c + glm::vec2(half.x, -half.y)}) {
            DrawShape(
                image,
                [&](glm::vec2 p) {
                    return SdCapsule(p, corner + glm::vec2(corner.x < c.x ? 4.0f : -4.0f, 4.0f), meet, 1.2f);
                },
                Hex(0x3A3680, 1.0f));
        }
    }
    return image;
}

// Takes the image by value and moves it on, so callers can hand over temporaries or give up a
// named image without copying pixels. The zero default border suits sprites that have no fixed
// edges.
UiSprite Sprite(const char* name, Image image, glm::vec4 border = glm::vec4(0.0f)) {
    return {name, kGroupUi, std::move(image), border, glm::vec2(0.5f)};
}

// --- The post box -----------------------------------------------------------------------------------

Image Mailbox(const GradientNoise& noise) {
    const int w = 240;
    const int h = 310;
    Image image(w, h);
    DrawShape(
        image,
        [](glm::vec2 p) {
            return SdEllipse(p, {120.0f, 288.0f}, {96.0f, 9.0f});
        },
        Hex(0x000000, 0.45f), Blend::Over, {}, 8.0f);
    // Cylinder light: a broad highlight left of centre, dark at both sides.
    auto round = [](float x, float cx, float half) {
        const float u = std::clamp((x - cx) / half, -1.0f, 1.0f);
        const float normal = std::sqrt(std::max(0.0f, 1.0f - u * u));
        const float light = std::max(0.0f, 0.35f * -u + 0.94f * normal);
        return 0.35f + 0.75f * light;
    };
    auto plinth = [](glm::vec2 p) { return SdRoundBox(p, {120.0f, 276.0f}, {84.0f, 11.0f}, 4.0f); };
    DrawShape(image, plinth,
              [&](glm::vec2 p, float) { return glm::vec4(Hex(0x5A1410) * round(p.x, 120.0f, 84.0f), 1.0f); });
    auto body = [](glm::vec2 p) {
        // Two radii equal to the half width of 86 turn the top into a half circle, while the other
        // two corners stay nearly square. The foot, at y = 268, overlaps the plinth by 3 pixels.
        return SdRoundBox4(p, {120.0f, 162.0f}, {86.0f, 106.0f}, {86.0f, 86.0f, 6.0f, 6.0f});
    };
    DrawShape(
        image, [&](glm::vec2 p) { return body(p) - 1.5f; }, Hex(0x3A0A08, 1.0f));
    DrawShape(image, body, [&](glm::vec2 p, float) {
        glm::vec3 c = Hex(pal::kLantern) * round(p.x, 120.0f, 86.0f);
        // The dome catches light from above.
        c *= 1.0f + 0.25f * Smoothstep(140.0f, 60.0f, p.y);
        c *= 1.0f + 0.02f * Fbm(noise, p / 5.0f, {3, 2.0f, 0.5f});
        return glm::vec4(c, 1.0f);
    });
    for (const float y : {138.0f, 246.0f}) {
        // Intersecting a strip 9 pixels high with the body ends the gold bands exactly at its
        // sides.
        DrawShape(
            image, [&](glm::vec2 p) { return std::max(body(p), std::fabs(p.y - y) - 4.5f); },
            [&](glm::vec2 p, float) {
                return glm::vec4(
                    glm::mix(Hex(pal::kGoldDeep), Hex(pal::kGoldLight), round(p.x, 120.0f, 86.0f) - 0.35f),
                    1.0f);
            });
    }
    auto slot = [](glm::vec2 p) { return SdRoundBox(p, {120.0f, 160.0f}, {44.0f, 6.5f}, 5.0f); };
    // Drawn before the slot and 3 pixels lower, so only a sliver shows below it as a lit lip.
    DrawShape(
        image, [&](glm::vec2 p) { return slot(p - glm::vec2(0.0f, 3.0f)) - 1.0f; }, Hex(0xFF9A80, 0.35f));
    DrawShape(image, slot, Hex(0x12040A, 1.0f));
    const glm::vec2 emblem{120.0f, 204.0f};
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, emblem, 20.0f); },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - 184.0f) / 40.0f);
            return glm::vec4(glm::mix(Hex(pal::kGoldLight), Hex(pal::kGoldDeep), t), 1.0f);
        });
    DrawShape(
        image, [&](glm::vec2 p) { return Twinkle(p, emblem, 12.0f); }, Hex(pal::kLanternDeep, 1.0f));
    DrawShape(
        image,
        [](glm::vec2 p) {
            return SdCircle(p, {120.0f, 54.0f}, 8.0f);
        },
        [](glm::vec2 p, float) {
            return glm::vec4(
                glm::mix(Hex(pal::kGoldLight), Hex(pal::kGoldDeep), Saturate((p.y - 46.0f) / 16.0f)), 1.0f);
        });
    // A soft sheen down the lit side of the cylinder.
    DrawSource(
        image,
        [&](glm::vec2 p) {
            // A gaussian stripe around x = 84, near the cylinder's brightest column at about x =
            // 90. It fades out towards the dome and the foot and peaks at an opacity of 0.2.
            const float across = (p.x - 84.0f) / 9.0f;
            const float along = Smoothstep(60.0f, 110.0f, p.y) * Smoothstep(262.0f, 230.0f, p.y);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.2f * std::exp(-across * across) * along);
        },
        Blend::Atop);
    return image;
}

}  // namespace

// The same seed gives the same set. Noise and stamp draw on separate sub-seeds, and the noise is
// only read once built, so the sprites do not depend on the order in which they are made.
std::vector<UiSprite> MakeMailSprites(uint64_t seed) {
    const GradientNoise noise(SubSeed(seed, 1));
    std::vector<UiSprite> out;
    out.push_back(Sprite("mailbox", Mailbox(noise)));
    out.push_back(Sprite("envelope", ClosedEnvelope(noise)));
    out.push_back(Sprite("envelope_open", OpenEnvelope(noise)));
    out.push_back(Sprite("wax_seal", WaxSealSprite(noise)));
    out.push_back(Sprite("letter_paper", LetterPaper(), glm::vec4(44.0f)));
    out.push_back(Sprite("postcard_frame", PostcardFrame(), glm::vec4(30.0f)));
    // Uses the same sub-seed as the separate stamp sprite, so the stamp on the card matches it;
    // change both together.
    out.push_back(Sprite("postcard_back", PostcardBack(noise, SubSeed(seed, 2))));
    out.push_back(Sprite("stamp", Stamp(SubSeed(seed, 2))));
    out.push_back(Sprite("postmark", Postmark(noise)));
    // Painted on the same 120 by 96 canvas as mail_notget, so the two states have equal sizes.
    Image owned(120, 96);
    Envelope(owned, {8.0f, 12.0f}, {112.0f, 84.0f}, noise, true);
    out.push_back(Sprite("mail_get", std::move(owned)));
    out.push_back(Sprite("mail_notget", NotReceived({120.0f, 96.0f}, false)));
    out.push_back(Sprite("postcard_notget", NotReceived({160.0f, 104.0f}, true)));
    return out;
}

}  // namespace art
