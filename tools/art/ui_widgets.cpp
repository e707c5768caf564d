/*
 * Paints the stretchable panels, buttons, bars and small widgets of the UI atlas, purely from
 * numbers, so the result is the same on each run. Shapes are signed distances in pixels, negative
 * inside, with y running down; a painter hands them to DrawShape or DrawSource with a colour and
 * stacks the layers from back to front. Panels share one painter steered by PanelStyle, while the
 * other widgets have painters of their own. MakeWidgetSprites gathers the images and adds names,
 * nine-slice borders and pivots. A border has to clear the rounded corners, or stretching would
 * distort them.
 */
#include "tools/art/ui_widgets.h"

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
constexpr float kPi = 3.14159265f;

// Both colours are turned into linear light before mixing. The share is clamped, so a gradient
// holds its end colour where a shape reaches past the range it was written for.
glm::vec3 Lerp3(uint32_t a, uint32_t b, float t) {
    return glm::mix(Hex(a), Hex(b), Saturate(t));
}

// --- Panels ----------------------------------------------------------------------------------------

struct PanelStyle {
    // Native size in pixels; the lengths below use the same pixels.
    int width = 128;
    int height = 128;
    float margin = 4.0f;     // transparent pixels around the body (room for the glow)
    glm::vec4 radii{30.0f};  // top-left, top-right, bottom-right, bottom-left
    float extendTop = 0.0f;  // the body continues this far above the sprite (docked bars)
    float extendBottom = 0.0f;
    uint32_t fillTop = pal::kGlassLight;
    uint32_t fillBottom = pal::kGlassDeep;
    float fillAlpha = 0.94f;
    float sheen = 0.07f;  // soft light along the top inside
    // Three stops of the rim's vertical gradient, blended by RimColour.
    uint32_t rimTop = pal::kGoldLight;
    uint32_t rimMid = pal::kGold;
    uint32_t rimBottom = pal::kGoldDeep;
    // Measured inward from the body's outline, so a wider rim takes room from the fill and not
    // from the margin.
    float rimWidth = 3.0f;
    float rimAlpha = 1.0f;
    float edgeLight = 0.55f;  // the glass's inner edge line
    float innerLine = 0.0f;   // inset of a second, thin gold line (0 = none)
    // The glow must fade out within the margin. Popup and focus frame both allow about 2.7 sigma
    // (8 / 3 and 12 / 4.5), where the Gaussian is down to about 0.03.
    float glow = 0.0f;        // outer gold glow strength
    float glowSigma = 3.0f;
    bool hollow = false;       // rim only (a frame)
    float innerShadow = 0.0f;  // dark fall-off under the top edge (sunken wells)
    // Left, bottom, right, top. Each inset should cover margin plus corner radius; with the
    // defaults that is 4 + 30 = 34, inside 40.
    glm::vec4 border{40.0f};
};

// The body's outline as a callable distance, so that the fill, rim, lines and glow of DrawPanel
// are all offsets of one shape.
struct PanelShape {
    glm::vec2 centre;
    glm::vec2 half;
    glm::vec4 radii;
    float operator()(glm::vec2 p) const { return SdRoundBox4(p, centre, half, radii); }
};

// Turns margins and extensions into the body's box. For panel_bar the bottom lies at 96 - 2 + 12 =
// 106, ten pixels below the sprite, which pushes the lower rim out of the picture and leaves a
// straight docked edge.
PanelShape ShapeOf(const PanelStyle& s) {
    const float top = s.margin - s.extendTop;
    const float bottom = static_cast<float>(s.height) - s.margin + s.extendBottom;
    const float left = s.margin;
    const float right = static_cast<float>(s.width) - s.margin;
    return {{0.5f * (left + right), 0.5f * (top + bottom)},
            {0.5f * (right - left), 0.5f * (bottom - top)},
            s.radii};
}

// The rim's colour runs light at the top corners, plain gold along the sides, deeper at the bottom.
glm::vec3 RimColour(const PanelStyle& s, float y) {
    // The ramps are 48 pixels long, or 45% of the height on short sprites, so the top and bottom
    // ones never overlap. At height 46 each takes 20.7 pixels.
    const float h = static_cast<float>(s.height);
    const float up = Smoothstep(0.0f, std::min(0.45f * h, 48.0f), y);
    const float down = Smoothstep(h - std::min(0.45f * h, 48.0f), h, y);
    return glm::mix(glm::mix(Hex(s.rimTop), Hex(s.rimMid), up), Hex(s.rimBottom), down);
}

Image DrawPanel(const PanelStyle& s) {
    Image image(s.width, s.height);
    const PanelShape shape = ShapeOf(s);
    const float h = static_cast<float>(s.height);
    if (!s.hollow) {
        DrawShape(image, shape, [&](glm::vec2 p, float d) {
            // Runs from 0 to 1 over the body, not the sprite. On a docked bar the gradient
            // therefore goes on past the edge: panel_bar reaches only 94 / 104, about 0.9, at its
            // last row.
            const float t = (p.y - (shape.centre.y - shape.half.y)) / (2.0f * shape.half.y);
            glm::vec3 c = Lerp3(s.fillTop, s.fillBottom, t);
            // The sheen adds a faintly violet light that fades downward, within the upper half at
            // most on short panels.
            c += glm::vec3(0.9f, 0.85f, 1.0f) * (s.sheen * Smoothstep(std::min(46.0f, 0.5f * h), 4.0f, p.y));
            // Two falloffs are multiplied: closeness to the top of the body and closeness to the
            // outline. The shadow thus hugs the top edge, follows its corners and is gone 14
            // pixels inside the outline.
            c *=
                1.0f - s.innerShadow * Smoothstep(18.0f, 0.0f, p.y - s.margin) * Smoothstep(-14.0f, -2.0f, d);
            return glm::vec4(c, s.fillAlpha);
        });
        if (s.edgeLight > 0.0f) {
            // Puts the line's centre 1.5 pixels inside the rim. With a rim of 3 the line covers
            // depths 3.75 to 5.25, so a narrow strip of fill separates the two.
            const float inset = s.rimWidth + 1.5f;
            DrawShape(
                image, [&](glm::vec2 p) { return Shell(shape(p) + inset, 0.75f); },
                Hex(pal::kGlassEdge, s.edgeLight));
        }
    }
    if (s.innerLine > 0.0f) {
        DrawShape(
            image, [&](glm::vec2 p) { return Shell(shape(p) + s.innerLine, 0.6f); },
            [&](glm::vec2 p, float) { return glm::vec4(RimColour(s, p.y), 0.55f * s.rimAlpha); });
    }
    // Centring the shell half a rim width inside makes it cover exactly the depths from 0 to
    // rimWidth. It comes after the fill so that it hides the fill's outer edge.
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(shape(p) + 0.5f * s.rimWidth, 0.5f * s.rimWidth); },
        [&](glm::vec2 p, float) { return glm::vec4(RimColour(s, p.y), s.rimAlpha); });
    if (s.glow > 0.0f) {
        DrawSource(
            image,
            [&](glm::vec2 p) {
                const float d = shape(p);
                // Zero inside the body, so a translucent fill is not tinted from below.
                const float g = d > 0.0f ? std::exp(-0.5f * d * d / (s.glowSigma * s.glowSigma)) : 0.0f;
                return glm::vec4(Hex(pal::kGold), s.glow * g);
            },
            Blend::Behind);
        // A frame has no fill, so its glow also spills inward. Here the distance counts from the
        // rim's inner edge, and the strength is 60% of the outer glow.
        if (s.hollow) {
            DrawSource(
                image,
                [&](glm::vec2 p) {
                    const float d = -shape(p) - s.rimWidth;
                    const float g = d > 0.0f ? std::exp(-0.5f * d * d / (s.glowSigma * s.glowSigma)) : 0.0f;
                    return glm::vec4(Hex(pal::kGold), 0.6f * s.glow * g);
                },
                Blend::Behind);
        }
    }
    return image;
}

// A four-pointed twinkle, the small ornament of the festival style.
float SdTwinkle(glm::vec2 p, glm::vec2 c, float r, float waist) {
    const glm::vec2 q = glm::abs(p - c);
    // Concave diamond: the points reach r on the axes, the sides pinch in towards the centre.
    const float k = std::pow(q.x / r, waist) + std::pow(q.y / r, waist);
    // The value is zero on the outline and negative inside, but it is not a true distance: along
    // an axis it grows at half the real rate. An exponent below 1 bends the sides inward. With
    // waist 0.55 and r = 7 the diagonal meets the outline about 2 pixels out on each axis, where a
    // straight diamond would have 3.5.
    return (std::pow(k, 1.0f / waist) - 1.0f) * r * 0.5f;
}

// Takes the border from the style, so geometry and slicing are set in one place for everything
// made here.
UiSprite Panel(const std::string& name, const PanelStyle& style) {
    return {name, kGroupUi, DrawPanel(style), style.border, glm::vec2(0.5f)};
}

std::vector<UiSprite> Panels() {
    std::vector<UiSprite> out;
    PanelStyle panel;
    panel.border = glm::vec4(40.0f);
    out.push_back(Panel("panel", panel));

    // Margin 8 plus radius 40 stays inside the 60-pixel insets.
    PanelStyle popup;
    popup.width = popup.height = 160;
    popup.margin = 8.0f;
    popup.radii = glm::vec4(40.0f);
    popup.innerLine = 10.0f;
    popup.glow = 0.35f;
    popup.border = glm::vec4(60.0f);
    UiSprite popupSprite = Panel("panel_popup", popup);
    // Twinkles sit in the two top corners only, mirrored about the middle (160 - 28.5 = 131.5).
    // Even with their 12-pixel glow they reach 40.5, inside the 60-pixel insets, so stretching the
    // popup never deforms them.
    for (const glm::vec2 corner : {glm::vec2(28.5f, 28.5f), glm::vec2(131.5f, 28.5f)}) {
        DrawShape(
            popupSprite.image, [&](glm::vec2 p) { return SdTwinkle(p, corner, 7.0f, 0.55f); },
            Hex(pal::kGoldLight, 0.95f));
        DrawSource(
            popupSprite.image,
            [&](glm::vec2 p) {
                const float r = glm::length(p - corner);
                return glm::vec4(Hex(pal::kGold), 0.35f * std::exp(-r * r / 30.0f));
            },
            Blend::Add, BoxAround(corner, corner, 12.0f));
    }
    out.push_back(std::move(popupSprite));

    PanelStyle inner;
    inner.width = inner.height = 96;
    inner.margin = 2.0f;
    inner.radii = glm::vec4(22.0f);
    inner.fillTop = pal::kWell;
    inner.fillBottom = 0x141238;
    inner.fillAlpha = 0.78f;
    inner.sheen = 0.0f;
    // The rim runs from dark at the top to light at the bottom, the reverse of the raised panels,
    // which makes this one look sunken.
    inner.rimWidth = 1.2f;
    inner.rimTop = 0x07061A;
    inner.rimMid = 0x2A2760;
    inner.rimBottom = 0x5A56B0;
    inner.rimAlpha = 0.8f;
    inner.edgeLight = 0.0f;
    inner.innerShadow = 0.5f;
    inner.border = glm::vec4(30.0f);
    out.push_back(Panel("panel_inner", inner));

    PanelStyle title;
    title.width = 176;
    title.height = 76;
    title.margin = 2.0f;
    // The radius is half of the body's height (76 - 4 = 72), giving fully round ends. The insets
    // of 36 above and below leave four middle rows to stretch.
    title.radii = glm::vec4(36.0f);
    title.fillTop = 0xF0684A;
    title.fillBottom = pal::kLanternDeep;
    title.fillAlpha = 1.0f;
    title.sheen = 0.12f;
    title.rimWidth = 2.5f;
    title.edgeLight = 0.0f;
    title.border = glm::vec4(42.0f, 36.0f, 42.0f, 36.0f);
    out.push_back(Panel("panel_title", title));

    PanelStyle tip;
    tip.width = 128;
    tip.height = 68;
    tip.margin = 2.0f;
    // Round ends again: the body is 64 high, and the insets of 32 leave four rows.
    tip.radii = glm::vec4(32.0f);
    tip.fillTop = 0x17153F;
    tip.fillBottom = 0x0C0B26;
    tip.fillAlpha = 0.9f;
    tip.sheen = 0.04f;
    tip.rimWidth = 1.4f;
    tip.rimAlpha = 0.75f;
    tip.edgeLight = 0.0f;
    tip.border = glm::vec4(36.0f, 32.0f, 36.0f, 32.0f);
    out.push_back(Panel("panel_tip", tip));

    PanelStyle bar;
    bar.width = 128;
    bar.height = 96;
    bar.margin = 2.0f;
    // Only the top corners are rounded; the square bottom is pushed out of the sprite by
    // extendBottom. The bottom inset can therefore be a mere 8, while the top one needs 44.
    bar.radii = glm::vec4(30.0f, 30.0f, 0.0f, 0.0f);
    bar.extendBottom = 12.0f;
    bar.glow = 0.3f;
    bar.border = glm::vec4(36.0f, 8.0f, 36.0f, 44.0f);
    out.push_back(Panel("panel_bar", bar));

    // Starts as a copy of the bottom bar, so size, margin, side insets and glow stay in step.
    // Everything that depends on the docked side has to be turned over here: radii, extension and
    // border, with extendBottom set back to 0.
    PanelStyle top = bar;
    top.radii = glm::vec4(0.0f, 0.0f, 30.0f, 30.0f);
    top.extendBottom = 0.0f;
    top.extendTop = 12.0f;
    top.fillTop = pal::kGlassDeep;
    top.fillBottom = pal::kGlass;
    top.sheen = 0.0f;
    top.border = glm::vec4(36.0f, 44.0f, 36.0f, 8.0f);
    out.push_back(Panel("panel_top", top));

    PanelStyle score;
    score.width = 128;
    score.height = 72;
    score.margin = 2.0f;
    score.radii = glm::vec4(34.0f);
    score.fillTop = 0x0E0D2C;
    score.fillBottom = 0x191750;
    score.fillAlpha = 0.88f;
    score.sheen = 0.0f;
    score.rimWidth = 2.0f;
    score.innerShadow = 0.35f;
    // The body is 68 high with radius 34, so the insets of 34 again leave four rows for
    // stretching.
    score.border = glm::vec4(38.0f, 34.0f, 38.0f, 34.0f);
    out.push_back(Panel("panel_score", score));

    PanelStyle card;
    card.radii = glm::vec4(26.0f);
    card.margin = 2.0f;
    card.fillTop = 0x34317A;
    card.fillBottom = 0x1A1848;
    card.rimWidth = 2.0f;
    card.rimAlpha = 0.9f;
    card.border = glm::vec4(36.0f);
    out.push_back(Panel("item_card", card));

    // A copy of the open card with only colours and light changed. Size and border stay equal, so
    // either card can take the other's place without moving the layout.
    PanelStyle locked = card;
    locked.fillTop = 0x23213F;
    locked.fillBottom = 0x121126;
    locked.rimTop = 0x8C88A8;
    locked.rimMid = 0x6A6788;
    locked.rimBottom = 0x4C4966;
    locked.sheen = 0.03f;
    locked.edgeLight = 0.25f;
    out.push_back(Panel("item_card_locked", locked));

    PanelStyle focus;
    // A wider margin than the other panels have, as room for the strong outer glow.
    focus.margin = 12.0f;
    focus.radii = glm::vec4(28.0f);
    focus.hollow = true;
    focus.rimWidth = 3.0f;
    focus.rimTop = 0xFFF6D8;
    focus.rimMid = pal::kGoldLight;
    focus.rimBottom = pal::kGold;
    focus.glow = 0.75f;
    focus.glowSigma = 4.5f;
    focus.border = glm::vec4(46.0f);
    out.push_back(Panel("item_focus", focus));

    PanelStyle bubble;
    bubble.width = 128;
    bubble.height = 80;
    bubble.margin = 3.0f;
    // Half of the 74-pixel body, so the ends are round; insets of 38 leave four rows.
    bubble.radii = glm::vec4(37.0f);
    bubble.fillTop = 0xC26BF0;
    bubble.fillBottom = 0x5C28B0;
    bubble.fillAlpha = 1.0f;
    bubble.sheen = 0.16f;
    bubble.rimWidth = 2.5f;
    bubble.edgeLight = 0.0f;
    bubble.border = glm::vec4(42.0f, 38.0f, 42.0f, 38.0f);
    out.push_back(Panel("bubble", bubble));

    PanelStyle badge;
    badge.width = 76;
    badge.height = 40;
    badge.margin = 2.0f;
    badge.radii = glm::vec4(18.0f);
    badge.fillTop = 0xFF8A7A;
    badge.fillBottom = 0xE0383F;
    badge.fillAlpha = 1.0f;
    badge.sheen = 0.12f;
    badge.rimWidth = 1.6f;
    badge.rimTop = 0xFFE0D0;
    badge.rimMid = 0xFFC0B0;
    badge.rimBottom = 0xB02A34;
    badge.edgeLight = 0.0f;
    // Insets of 19 leave two of the 40 rows to stretch; the sides need 2 + 18 = 20 and get 22.
    badge.border = glm::vec4(22.0f, 19.0f, 22.0f, 19.0f);
    out.push_back(Panel("badge_new", badge));
    return out;
}

// --- Buttons ---------------------------------------------------------------------------------------

struct ButtonColours {
    uint32_t top;
    uint32_t bottom;
    // The visible thickness below the face; DrawButton darkens it towards the outline colour as it
    // goes down.
    uint32_t lip;
    uint32_t outline;
};

// DrawButton's coordinates are written out for this size (centre 80, half width 76), so changing
// it means changing them and the border in Buttons.
constexpr int kButtonW = 160;
constexpr int kButtonH = 96;

// A raised pill: a dark outline, the button's lip (its thickness) and its face; pressed, the face sinks
// onto the lip.
Image DrawButton(const ButtonColours& c, bool pressed) {
    Image image(kButtonW, kButtonH);
    const float radius = 30.0f;
    // faceTop and lipDrop add up to 10 in both states, which keeps the lip's centre at y = 48 and
    // its lower edge at 86. Pressing moves only the face, and the sprite's outline stays put at
    // the bottom.
    const float lipDrop = pressed ? 2.0f : 6.0f;
    const float faceTop = pressed ? 8.0f : 4.0f;
    const glm::vec2 half{76.0f, 38.0f};
    const glm::vec2 faceCentre{80.0f, faceTop + half.y};
    const glm::vec2 lipCentre{80.0f, faceCentre.y + lipDrop};
    auto face = [&](glm::vec2 p) { return SdRoundBox(p, faceCentre, half, radius); };
    auto lip = [&](glm::vec2 p) { return SdRoundBox(p, lipCentre, half, radius); };
    // The minimum of two distances is their union, so a single dark outline can wrap face and lip
    // together.
    auto body = [&](glm::vec2 p) { return std::min(face(p), lip(p)); };

    DrawShape(
        image, [&](glm::vec2 p) { return body(p) - 2.0f; }, Hex(c.outline, 1.0f));
    DrawShape(image, lip, [&](glm::vec2 p, float) {
        // Runs from 0 at the face's centre to 1 at the lip's lower edge, as half.y + lipDrop is
        // the distance between them.
        const float t = (p.y - faceCentre.y) / (half.y + lipDrop);
        return glm::vec4(glm::mix(Hex(c.lip), Hex(c.outline), 0.35f * Saturate(t)), 1.0f);
    });
    DrawShape(image, face, [&](glm::vec2 p, float d) {
        const float t = (p.y - faceTop) / (2.0f * half.y);
        glm::vec3 col = Lerp3(c.top, c.bottom, Smoothstep(0.0f, 1.0f, t));
        // A faint darker band just inside the lower edge rounds the face off.
        col *= 1.0f - 0.12f * Smoothstep(0.55f, 1.0f, t) * Smoothstep(-7.0f, -1.0f, d);
        return glm::vec4(col, 1.0f);
    });
    // Gloss over the upper half and a thin light line along the top inside edge.
    const glm::vec2 glossCentre{80.0f, faceTop + 19.0f};
    DrawShape(
        image, [&](glm::vec2 p) { return SdRoundBox(p, glossCentre, glm::vec2(66.0f, 13.0f), 13.0f); },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - (faceTop + 6.0f)) / 26.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.30f * (1.0f - t) * (1.0f - t));
        },
        Blend::Atop, {}, 3.0f);
    // Covers depths 0.8 to 2.4 inside the face and fades to nothing 30 pixels below its top, so
    // the sides and the bottom stay unlit.
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(face(p) + 1.6f, 0.8f); },
        [&](glm::vec2 p, float) {
            const float up = Smoothstep(faceTop + 30.0f, faceTop + 2.0f, p.y);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.55f * up);
        },
        Blend::Atop);
    return image;
}

// Makes the normal state of each colour and, where asked for, a second sprite named with
// "_pressed" appended. The grey button has no pressed state.
std::vector<UiSprite> Buttons() {
    struct Kind {
        const char* name;
        ButtonColours colours;
        bool pressedVariant;
    };
    const std::array<Kind, 6> kinds{{
        {"btn-nomal", {0xFFD37A, 0xF08A2E, 0xB0561A, 0x4A220C}, true},
        {"btn-g", {0x95EFA8, 0x2FAE68, 0x1C7444, 0x0B3320}, true},
        {"btn-grey", {0xA9ADC2, 0x6E7390, 0x4A4E68, 0x222436}, false},
        {"等级btn黄", {0xFFF4A0, 0xFFC332, 0xC48414, 0x553606}, true},
        {"btn-blue", {0x94B4FF, 0x4760DE, 0x2C3896, 0x12174A}, true},
        {"btn-white", {0xFFFFFF, 0xDCD9EE, 0xA29EC0, 0x3E3B58}, true},
    }};
    // The sides need 4 + 30 = 34 pixels and get 42. Above and below, 46 each leave four rows to
    // stretch; a button drawn 92 pixels high or less has its whole height squeezed in the preview.
    const glm::vec4 border{42.0f, 46.0f, 42.0f, 46.0f};
    std::vector<UiSprite> out;
    for (const Kind& k : kinds) {
        out.push_back({k.name, kGroupUi, DrawButton(k.colours, false), border, glm::vec2(0.5f)});
        if (k.pressedVariant) {
            out.push_back({std::string(k.name) + "_pressed", kGroupUi, DrawButton(k.colours, true), border,
                           glm::vec2(0.5f)});
        }
    }
    return out;
}

// The round glass button under the small icons.
Image DrawRoundButton(bool pressed) {
    const int size = 120;
    Image image(size, size);
    const float r = 52.0f;
    // As with the pill buttons, the lip stays in place in both states: 57 + 5 and 60 + 2 are both
    // 62. Only the face moves, by 3 pixels.
    const float lipDrop = pressed ? 2.0f : 5.0f;
    const glm::vec2 face{60.0f, pressed ? 60.0f : 57.0f};
    const glm::vec2 lip = face + glm::vec2(0.0f, lipDrop);
    auto faceSd = [&](glm::vec2 p) { return SdCircle(p, face, r); };
    auto lipSd = [&](glm::vec2 p) { return SdCircle(p, lip, r); };
    // The halo is painted first and only outside the union of face and lip, so the opaque layers
    // that follow meet it without a gap.
    DrawSource(image, [&](glm::vec2 p) {
        const float d = std::min(faceSd(p), lipSd(p));
        return glm::vec4(Hex(pal::kGold), d > 0.0f ? 0.3f * std::exp(-d * d / 8.0f) : 0.0f);
    });
    DrawShape(image, lipSd, Hex(0x0A0920, 1.0f));
    DrawShape(image, faceSd, [&](glm::vec2 p, float) {
        const float t = (p.y - (face.y - r)) / (2.0f * r);
        return glm::vec4(Lerp3(0x3A3788, pal::kGlassDeep, t), 1.0f);
    });
    // The ellipse reaches from 44 to 4 pixels above the face's centre, and its alpha fades over
    // those same 40 rows.
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdEllipse(p, face - glm::vec2(0.0f, 24.0f), {36.0f, 20.0f});
        },
        [&](glm::vec2 p, float) {
            const float t = Saturate((p.y - (face.y - 44.0f)) / 40.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, 0.16f * (1.0f - t));
        },
        Blend::Atop, {}, 4.0f);
    // The gold rim lies in the outer 3 pixels of the face, and stays at its lightest colour for
    // the top fifth.
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(faceSd(p) + 1.5f, 1.5f); },
        [&](glm::vec2 p, float) {
            const float t = (p.y - (face.y - r)) / (2.0f * r);
            return glm::vec4(glm::mix(Hex(pal::kGoldLight), Hex(pal::kGoldDeep), Smoothstep(0.2f, 1.0f, t)),
                             1.0f);
        });
    return image;
}

// --- Bars and rings --------------------------------------------------------------------------------

Image DrawBarFrame() {
    // Only the picture is used; the style's own border is dropped, and MakeWidgetSprites supplies
    // one that fits this low sprite.
    PanelStyle s;
    s.width = 128;
    s.height = 46;
    s.margin = 2.0f;
    // Half of the 42-pixel body, which makes the trough a capsule.
    s.radii = glm::vec4(21.0f);
    s.fillTop = 0x06051A;
    s.fillBottom = 0x15133C;
    s.fillAlpha = 0.92f;
    s.sheen = 0.0f;
    s.rimWidth = 2.0f;
    s.edgeLight = 0.0f;
    s.innerShadow = 0.6f;
    return DrawPanel(s);
}

// A fill bar: a glossy capsule; `left` and `right` colour its two ends (the middle is stretched).
Image DrawBarFill(uint32_t top, uint32_t bottom, uint32_t leftTint, uint32_t rightTint, uint32_t edge) {
    const int w = 128;
    const int h = 30;
    Image image(w, h);
    // The capsule fills x from 2 to 126 and y from 2 to 28; the offsets and spans of tx and ty
    // below come from these limits.
    const glm::vec2 centre{64.0f, 15.0f};
    const glm::vec2 half{62.0f, 13.0f};
    auto shape = [&](glm::vec2 p) { return SdRoundBox(p, centre, half, 13.0f); };
    DrawShape(image, shape, [&](glm::vec2 p, float d) {
        const float ty = (p.y - 2.0f) / 26.0f;
        const float tx = Saturate((p.x - 2.0f) / 124.0f);
        glm::vec3 c = Lerp3(top, bottom, Smoothstep(0.0f, 1.0f, ty));
        // The tints multiply the vertical gradient per channel, so two white tints leave it
        // unchanged. Slicing stretches the tinted middle, and the change of colour always spans
        // the whole bar.
        c *= glm::mix(Hex(leftTint), Hex(rightTint), tx);
        // Blends up to 60% of the edge colour into the outer 2.5 pixels, a soft outline within the
        // shape.
        c = glm::mix(c, Hex(edge), 0.6f * Smoothstep(-2.5f, 0.0f, d));
        return glm::vec4(c, 1.0f);
    });
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdRoundBox(p, centre - glm::vec2(0.0f, 5.0f), {56.0f, 3.0f}, 3.0f);
        },
        Hex(0xFFFFFF, 0.42f), Blend::Atop, {}, 2.5f);
    return image;
}

// Both pictures share size, centre and radius so that they can be stacked. The groove spans radii
// 74 to 90 and the fill 76 to 88, which leaves 2 pixels of groove on either side.
Image DrawRing(bool fill) {
    const int size = 200;
    Image image(size, size);
    const glm::vec2 c{100.0f, 100.0f};
    const float radius = 82.0f;
    if (fill) {
        const float hw = 6.0f;
        DrawSource(image, [&](glm::vec2 p) {
            // Distance from the band on both sides, so the glow spreads inward as well as outward.
            const float d = std::fabs(glm::length(p - c) - radius) - hw;
            return glm::vec4(Hex(pal::kGold), d > 0.0f ? 0.5f * std::exp(-d * d / 10.0f) : 0.0f);
        });
        DrawShape(
            image, [&](glm::vec2 p) { return Shell(glm::length(p - c) - radius, hw); },
            [&](glm::vec2 p, float d) {
                const float across = Saturate(-d / hw);  // 0 at the edges, 1 on the centre line
                // 1 at the top of the circle and 0 at the bottom, which keeps the gold share
                // between 1.0 and 0.4.
                const float lit = 0.5f + 0.5f * (c.y - p.y) / radius;
                glm::vec3 col = glm::mix(Hex(pal::kGoldDeep), Hex(pal::kGold), 0.4f + 0.6f * lit);
                col = glm::mix(col, Hex(0xFFF8E4), 0.8f * across * across);
                return glm::vec4(col, 1.0f);
            });
    } else {
        const float hw = 8.0f;
        DrawShape(
            image, [&](glm::vec2 p) { return Shell(glm::length(p - c) - radius, hw); },
            Hex(pal::kWell, 0.8f));
        // One thin line on each border of the groove, at radii 74 and 90.
        for (const float edge : {radius - hw, radius + hw}) {
            DrawShape(
                image, [&](glm::vec2 p) { return Shell(glm::length(p - c) - edge, 0.7f); },
                Hex(pal::kGoldDeep, 0.7f));
        }
    }
    return image;
}

// --- Switches and stars ----------------------------------------------------------------------------

Image DrawSwitch(bool on) {
    const int w = 128;
    const int h = 68;
    Image image(w, h);
    const glm::vec2 centre{64.0f, 33.0f};
    auto track = [&](glm::vec2 p) { return SdRoundBox(p, centre, {60.0f, 28.0f}, 28.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return track(p) - 1.5f; }, Hex(0x07061A, 1.0f));
    // The track runs from y = 5 to 61, hence the offset 5 and span 56. The darkening under the top
    // edge combines row and depth, as the inner shadow of the panels does.
    DrawShape(image, track, [&](glm::vec2 p, float d) {
        const float t = (p.y - 5.0f) / 56.0f;
        glm::vec3 col = on ? Lerp3(0x2A9A63, 0x58D694, t) : Lerp3(0x1B1A3C, 0x2E2C5C, t);
        col *= 1.0f - 0.45f * Smoothstep(14.0f, 0.0f, p.y - 5.0f) * Smoothstep(-10.0f, -1.0f, d);
        return glm::vec4(col, 1.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(track(p) + 0.8f, 0.8f); },
        Hex(on ? pal::kGoldLight : 0x6A66A0, on ? 0.8f : 0.6f));
    // The two positions lie 28 pixels either side of the track's centre at 64.
    const glm::vec2 knob{on ? 92.0f : 36.0f, 33.0f};
    auto knobSd = [&](glm::vec2 p) { return SdCircle(p, knob, 23.0f); };
    // A soft shadow 3 pixels lower, drawn before the knob so that only its lower part shows.
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, knob + glm::vec2(0.0f, 3.0f), 23.0f); },
        Hex(0x000000, 0.35f), Blend::Over, {}, 5.0f);
    DrawShape(image, knobSd, [&](glm::vec2 p, float) {
        const float t = (p.y - (knob.y - 23.0f)) / 46.0f;
        return glm::vec4(on ? Lerp3(0xFFFFFF, pal::kCreamShade, t) : Lerp3(0xD8D6E8, 0x8E8BAA, t), 1.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(knobSd(p) + 0.7f, 0.7f); },
        Hex(on ? pal::kGold : 0x5A5778, 0.9f));
    return image;
}

// A five-pointed star with softly rounded points.
float SdStar(glm::vec2 p, glm::vec2 c, float outer, float inner, float rounding) {
    std::array<glm::vec2, 10> v{};
    // Vertices lie 36 degrees apart, starting straight up (-90 degrees, as y runs down). Even ones
    // are tips and odd ones notches.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        // The polygon is made smaller by the rounding, and the final subtraction grows it back
        // with round tips. With outer 46 and rounding 5, the vertex lies at 41 and the tip ends at
        // 46 again. The rounding must stay below the inner radius.
        const float r = (i % 2 == 0 ? outer : inner) - rounding;
        v[static_cast<size_t>(i)] = c + r * glm::vec2(std::cos(a), std::sin(a));
    }
    return SdPolygon(p, v) - rounding;
}

Image DrawStar(bool full) {
    const int size = 104;
    Image image(size, size);
    // The centre sits below the middle of the sprite because a star reaches further up than down:
    // tips at y = 9 and about y = 92.
    const glm::vec2 c{52.0f, 55.0f};
    auto star = [&](glm::vec2 p) { return SdStar(p, c, 46.0f, 21.0f, 5.0f); };
    if (full) {
        DrawSource(image, [&](glm::vec2 p) {
            const float d = star(p);
            return glm::vec4(Hex(0xFFC34A), d > 0.0f ? 0.45f * std::exp(-d * d / 14.0f) : 0.0f);
        });
        // The whole star in dark brown; the lit star drawn next is 2 pixels smaller all round,
        // which leaves this as the outline.
        DrawShape(image, star, Hex(0x6A3004, 1.0f));
        DrawShape(
            image, [&](glm::vec2 p) { return star(p) + 2.0f; },
            [&](glm::vec2 p, float) {
                // Lit from the upper left: each half of every point takes its own shade (a carved facet).
                const glm::vec2 d = p - c;
                const float a = std::atan2(d.y, d.x) + kPi / 2.0f;
                // The position within one 72-degree point, from 0 at its tip to 1 at the next tip.
                // Adding two full turns keeps fmod's argument positive: -10 degrees becomes 710,
                // leaves 62 and gives 0.86, the darker half (0.82); 10 degrees gives 0.14, the
                // lighter half (1.06).
                const float facet = std::fmod(a + 4.0f * kPi, 2.0f * kPi / 5.0f) / (2.0f * kPi / 5.0f);
                const float side = facet < 0.5f ? 1.0f : 0.0f;
                const float t = (p.y - 9.0f) / 90.0f;
                glm::vec3 col = Lerp3(0xFFE680, 0xF28A0C, t);
                col *= 0.82f + 0.24f * side;
                return glm::vec4(col, 1.0f);
            });
        DrawShape(
            image, [&](glm::vec2 p) { return SdStar(p, c - glm::vec2(0.0f, 4.0f), 22.0f, 10.0f, 3.0f); },
            Hex(0xFFFFFF, 0.2f), Blend::Atop, {}, 4.0f);
    } else {
        // The empty star is a translucent dark shape of the same outline, so full and empty stars
        // line up in a row. Its rim takes the outer 3 pixels.
        DrawShape(image, star, Hex(0x0C0B24, 0.72f));
        DrawShape(
            image, [&](glm::vec2 p) { return Shell(star(p) + 1.5f, 1.5f); },
            [&](glm::vec2 p, float) {
                const float t = (p.y - 9.0f) / 90.0f;
                return glm::vec4(Lerp3(0xB8B2D8, 0x6C6890, t), 0.95f);
            });
    }
    return image;
}

// --- Small parts -----------------------------------------------------------------------------------

Image DrawComboBackground() {
    const int size = 200;
    Image image(size, size);
    const glm::vec2 c{100.0f, 100.0f};
    auto burst = [&](glm::vec2 p) {
        const glm::vec2 d = p - c;
        const float a = std::atan2(d.y, d.x);
        // Sharp rays: a festive rosette rather than a sun.
        const float wave = 0.5f + 0.5f * std::cos(a * 14.0f);
        // The radius runs from 58 between the rays to 80 at their tips. Cubing narrows the 14
        // rays: halfway through the wave only 2.75 of the 22 pixels remain. The count must be a
        // whole number, or the pattern would break where atan2 jumps from pi to -pi.
        return glm::length(d) - (58.0f + 22.0f * std::pow(wave, 3.0f));
    };
    DrawSource(image, [&](glm::vec2 p) {
        const float d = burst(p);
        return glm::vec4(Hex(0xFFD060), d > 0.0f ? 0.45f * std::exp(-d * d / 40.0f) : 0.0f);
    });
    DrawShape(
        image, burst,
        [&](glm::vec2 p, float d) {
            const float r = glm::length(p - c) / 78.0f;
            glm::vec3 col = glm::mix(Hex(0xFFF0A8), Hex(0xF0A830), Smoothstep(0.5f, 1.0f, r));
            col = glm::mix(col, Hex(0xA8601A), Smoothstep(-2.5f, 0.0f, d));
            return glm::vec4(col, 1.0f);
        },
        Blend::Over, {}, 1.2f);
    // The disc's radius of 52 is less than the 58 of the valleys between the rays, so a gold ring
    // of at least 6 pixels stays visible around it.
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, c, 52.0f); },
        [&](glm::vec2 p, float) {
            const float t = (p.y - 38.0f) / 104.0f;
            return glm::vec4(Lerp3(0x4A2E9A, 0x1C1450, t), 1.0f);
        });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(SdCircle(p, c, 52.0f) + 1.2f, 1.2f); },
        Hex(pal::kGoldLight, 1.0f));
    return image;
}

Image DrawLevelBadge() {
    const int size = 112;
    Image image(size, size);
    const glm::vec2 c{56.0f, 56.0f};
    auto scallop = [&](glm::vec2 p) {
        const glm::vec2 d = p - c;
        const float a = std::atan2(d.y, d.x);
        // Sixteen shallow waves between radii 46 and 52. With the 1.5-pixel outline the badge
        // reaches 53.5, inside the half size of 56.
        return glm::length(d) - (49.0f + 3.0f * std::cos(a * 16.0f));
    };
    DrawShape(
        image, [&](glm::vec2 p) { return scallop(p) - 1.5f; }, Hex(pal::kGoldShadow, 1.0f));
    DrawShape(image, scallop, [&](glm::vec2 p, float) {
        const float t = (p.y - 4.0f) / 104.0f;
        return glm::vec4(Lerp3(pal::kGoldLight, pal::kGoldDeep, t), 1.0f);
    });
    // Radius 38 leaves a gold band between the disc and the scalloped edge; the dark outline drawn
    // before the disc separates the two.
    auto disc = [&](glm::vec2 p) { return SdCircle(p, c, 38.0f); };
    DrawShape(
        image, [&](glm::vec2 p) { return disc(p) - 1.5f; }, Hex(pal::kGoldShadow, 1.0f));
    DrawShape(image, disc, [&](glm::vec2 p, float) {
        const float t = (p.y - 18.0f) / 76.0f;
        return glm::vec4(Lerp3(0x3E3A92, 0x16144A, t), 1.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return Shell(disc(p) + 4.0f, 0.6f); }, Hex(pal::kGold, 0.6f));
    DrawShape(
        image,
        [&](glm::vec2 p) {
            return SdEllipse(p, c - glm::vec2(0.0f, 18.0f), {26.0f, 14.0f});
        },
        Hex(0xFFFFFF, 0.12f), Blend::Atop, {}, 5.0f);
    return image;
}

Image DrawNewMark() {
    const int size = 44;
    Image image(size, size);
    const glm::vec2 c{22.0f, 22.0f};
    // The glow has 7 pixels to the sprite's edge, where it is down to about 0.01 and ends without
    // a visible cut.
    DrawSource(image, [&](glm::vec2 p) {
        const float d = glm::length(p - c) - 15.0f;
        return glm::vec4(Hex(pal::kCoral), d > 0.0f ? 0.6f * std::exp(-d * d / 12.0f) : 0.0f);
    });
    DrawShape(
        image, [&](glm::vec2 p) { return SdCircle(p, c, 15.0f); },
        [&](glm::vec2 p, float d) {
            const float t = (p.y - 7.0f) / 30.0f;
            glm::vec3 col = Lerp3(0xFF9A86, 0xE8303C, t);
            // The rim is lightened over the last 2 pixels, so the mark stands out on dark and on
            // red backgrounds.
            col = glm::mix(col, Hex(0xFFE2D6), Smoothstep(-2.0f, 0.0f, d));
            return glm::vec4(col, 1.0f);
        });
    DrawShape(
        image, [&](glm::vec2 p) { return SdTwinkle(p, c, 9.5f, 0.6f); }, Hex(0xFFFFFF, 1.0f));
    return image;
}

Image DrawDivider() {
    const int w = 128;
    const int h = 8;
    Image image(w, h);
    DrawShape(
        image, [&](glm::vec2 p) { return std::fabs(p.y - 4.0f) - 0.9f; },
        [&](glm::vec2 p, float) {
            // Counts from the nearer end, so both ends fade alike. The line is at full strength
            // from 46 pixels in, before the 48-pixel insets end, so only an even stretch of it is
            // ever stretched.
            const float edge = Smoothstep(2.0f, 46.0f, std::min(p.x, static_cast<float>(w) - p.x));
            return glm::vec4(Hex(pal::kGold), 0.9f * edge);
        });
    // A softer band laid behind the line, with the same fade at the ends.
    DrawSource(
        image,
        [&](glm::vec2 p) {
            const float edge = Smoothstep(2.0f, 46.0f, std::min(p.x, static_cast<float>(w) - p.x));
            const float dy = p.y - 4.0f;
            return glm::vec4(Hex(pal::kGold), 0.3f * edge * std::exp(-dy * dy / 3.0f));
        },
        Blend::Behind);
    return image;
}

Image DrawGlow() {
    const int size = 128;
    Image image(size, size);
    const glm::vec2 c{64.0f, 64.0f};
    DrawSource(image, [&](glm::vec2 p) {
        const float r = glm::length(p - c) / 62.0f;
        // The test keeps pow from getting a negative base outside the circle. Alpha falls smoothly
        // to zero at 62 pixels; halfway out it is 0.75 to the power 2.2, about 0.53. The sprite is
        // plain white, so a tint alone sets its colour.
        const float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 2.2f);
        return glm::vec4(1.0f, 1.0f, 1.0f, a);
    });
    return image;
}

Image DrawSparkle() {
    const int size = 64;
    Image image(size, size);
    const glm::vec2 c{32.0f, 32.0f};
    DrawSource(image, [&](glm::vec2 p) {
        const glm::vec2 d = glm::abs(p - c);
        const float r = glm::length(p - c);
        // Two crossing streaks: each fades exponentially across its width and linearly along its
        // length, ending 30 pixels from the centre.
        const float rays = std::exp(-d.y / 1.6f) * Saturate(1.0f - d.x / 30.0f) +
                           std::exp(-d.x / 1.6f) * Saturate(1.0f - d.y / 30.0f);
        const float core = std::exp(-r * r / 40.0f);
        // At the centre both streaks and the core add up to 2.8, so the sum has to be clamped to a
        // valid alpha.
        return glm::vec4(1.0f, 0.97f, 0.9f, Saturate(rays * 0.9f + core));
    });
    return image;
}

// Opaque white throughout, so it can be stretched to any size and tinted to give a flat rectangle.
Image DrawWhite() {
    Image image(8, 8);
    for (glm::vec4& p : image.pixels) {
        p = glm::vec4(1.0f);
    }
    return image;
}

}  // namespace

// Collects the sprites in a fixed order, which the preview's sprite sheet follows. The names are
// the keys by which sprites are looked up, so renaming one here breaks whoever asks for it.
std::vector<UiSprite> MakeWidgetSprites() {
    std::vector<UiSprite> out = Panels();
    for (UiSprite& s : Buttons()) {
        out.push_back(std::move(s));
    }
    const glm::vec2 centre{0.5f};
    out.push_back({"btn-round", kGroupUi, DrawRoundButton(false), glm::vec4(0.0f), centre});
    out.push_back({"btn-round_pressed", kGroupUi, DrawRoundButton(true), glm::vec4(0.0f), centre});
    // Insets of 22 leave two of the 46 rows for stretching, and 24 at the sides clears margin plus
    // radius (2 + 21).
    out.push_back({"bar_frame", kGroupUi, DrawBarFrame(), glm::vec4(24.0f, 22.0f, 24.0f, 22.0f), centre});
    // Shared by both fills, which have the same capsule: its ends stop at 2 + 13 = 15 pixels,
    // inside the 16 given here.
    const glm::vec4 fillBorder{16.0f, 14.0f, 16.0f, 14.0f};
    out.push_back({"bar_fill_level", kGroupUi, DrawBarFill(0xFFE9A6, 0xF0A23C, 0xFFFFFF, 0xFFFFFF, 0x9A5A18),
                   fillBorder, centre});
    out.push_back({"bar_fill_shoot", kGroupUi, DrawBarFill(0xFFFFFF, 0xE8E0E0, 0xFFE060, 0xFF3A5A, 0x8A1A2A),
                   fillBorder, centre});
    out.push_back({"ring_frame", kGroupUi, DrawRing(false), glm::vec4(0.0f), centre});
    out.push_back({"ring_fill", kGroupUi, DrawRing(true), glm::vec4(0.0f), centre});
    out.push_back({"switch_on", kGroupUi, DrawSwitch(true), glm::vec4(0.0f), centre});
    out.push_back({"switch_off", kGroupUi, DrawSwitch(false), glm::vec4(0.0f), centre});
    out.push_back({"星星1", kGroupUi, DrawStar(true), glm::vec4(0.0f), centre});
    out.push_back({"星星2", kGroupUi, DrawStar(false), glm::vec4(0.0f), centre});
    out.push_back({"combo_bg", kGroupUi, DrawComboBackground(), glm::vec4(0.0f), centre});
    out.push_back({"level_badge", kGroupUi, DrawLevelBadge(), glm::vec4(0.0f), centre});
    out.push_back({"mark_new", kGroupUi, DrawNewMark(), glm::vec4(0.0f), centre});
    out.push_back({"divider", kGroupUi, DrawDivider(), glm::vec4(48.0f, 0.0f, 48.0f, 0.0f), centre});
    out.push_back({"white", kGroupUi, DrawWhite(), glm::vec4(3.0f), centre});
    out.push_back({"glow", kGroupUi, DrawGlow(), glm::vec4(0.0f), centre});
    out.push_back({"sparkle", kGroupUi, DrawSparkle(), glm::vec4(0.0f), centre});
    return out;
}

}  // namespace art
