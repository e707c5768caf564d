#pragma once
// Vector drawing and compositing on float pictures (image.h), the tools of the UI art generators.
//
// A shape is a signed distance (sdf.h) in pixel coordinates, with pixel (x, y) covering
// [x, x + 1) x [y, y + 1) and sampled at its centre; its coverage of a pixel ramps from 1 to 0 across
// `soft` pixels around the edge, which anti-aliases it. A paint gives the colour and alpha (straight,
// linear light) at a point and may look at the signed distance there too, so bevels, rims and inner
// glows follow the outline. Everything is deterministic and row-independent.
//
// Blend modes (source s over destination d, straight alpha, linear light):
//   Over    the usual painter's "over"
//   Atop    s drawn only where d already is, keeping d's alpha (highlights inside a shape)
//   Behind  s drawn under d (shadows and halos under a finished shape)
//   Erase   d's alpha reduced by s's coverage (holes)
//   Add     s's light added to d (premultiplied sum, alpha capped at 1): glows and sparks

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/art/image.h"

namespace art {

// An sRGB colour written as 0xRRGGBB, in linear light.
glm::vec3 Hex(uint32_t rgb);
glm::vec4 Hex(uint32_t rgb, float alpha);

enum class Blend { Over, Atop, Behind, Erase, Add };

// A pixel rectangle [x0, x1) x [y0, y1); clipped to the picture when drawing.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 1 << 30;
    int y1 = 1 << 30;
};

// The pixels within `reach` of the rectangle [min, max] (points in pixel coordinates).
PixelBox BoxAround(glm::vec2 min, glm::vec2 max, float reach);

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<glm::vec4(glm::vec2 p, float distance)>;
using Source = std::function<glm::vec4(glm::vec2 p)>;

// Coverage of a pixel whose centre lies `distance` from an edge (negative inside).
float Coverage(float distance, float soft = 1.0f);

void Composite(glm::vec4& dst, glm::vec4 src, Blend blend);

// Fills the shape with the paint (coverage times the paint's alpha).
void DrawShape(Image& image, const Sdf& shape, const Paint& paint, Blend blend = Blend::Over,
               PixelBox box = {}, float soft = 1.0f);
void DrawShape(Image& image, const Sdf& shape, glm::vec4 colour, Blend blend = Blend::Over, PixelBox box = {},
               float soft = 1.0f);

// Composites a source at every pixel of the box (for glows and gradients that have no edge).
void DrawSource(Image& image, const Source& source, Blend blend = Blend::Over, PixelBox box = {});

// A halo under (Blend::Behind) or over the picture: its alpha blurred by a gaussian of `sigma`
// pixels, moved by `offset`, in `colour` (whose alpha scales it).
void DropShadow(Image& image, glm::vec2 offset, float sigma, glm::vec4 colour, Blend blend = Blend::Behind);

// What a blur reads beyond the field's edge.
enum class BlurEdge {
    Zero,   // nothing: the edges darken
    Clamp,  // the edge pixel, repeated
};

// Separable gaussian blur of a field, sigma in pixels; a sigma of 0 or less leaves it as it is.
Field Blur(const Field& field, float sigma, BlurEdge edge = BlurEdge::Zero);
Field AlphaOf(const Image& image);

// Gives fully transparent pixels the colour of their visible neighbours (grown `passes` pixels
// outwards), so filtering at a sprite's edge does not pull in black. Alpha is unchanged.
void BleedColour(Image& image, int passes);

// Averages factor x factor blocks (premultiplied, so transparent pixels add no colour).
Image Downscale(const Image& image, int factor);
// Shrinks to width x height (each no larger than the picture's), every output pixel the average of
// the source area it covers (premultiplied).
Image ShrinkTo(const Image& image, int width, int height);

// Brings light above 1 back into range: the hue is kept and the excess turns the colour towards
// white, the way a bright burst burns white at its heart.
glm::vec3 ToneMap(glm::vec3 light);

// Copies `src` into `dst` with its top-left corner at (x, y) (no blending, clipped).
void Blit(Image& dst, const Image& src, int x, int y);

// Composites `src` over `dst` with its top-left corner at (x, y) (clipped).
void Overlay(Image& dst, const Image& src, int x, int y, Blend blend = Blend::Over);

}  // namespace art
