#pragma once
// The painter's kit of the postcard pictures: small scenes built from layered silhouettes, gradients,
// noise and a few lights.
//
// A Canvas is an opaque picture (linear light) and a light field over it. Every position and size is
// given in card units: the card is 512 x 320 units whatever its pixel size, so a scene paints the same
// picture at any scale. Shapes are signed distances in card units (sdf.h), filled anti-aliased. Lights
// (lamps, windows, stars, bursts) go to the light field and are added when the card is finished, which
// tone-maps them so bright cores burn white; Finish also lays a faint vignette and paper grain over
// the picture.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/art/image.h"
#include "tools/art/light_field.h"
#include "tools/art/noise.h"
#include "tools/art/rng.h"

namespace art {

inline constexpr float kCardWidth = 512.0f;
inline constexpr float kCardHeight = 320.0f;

// A colour stop of a gradient: position t in [0, 1] and an sRGB colour 0xRRGGBB.
struct ColourStop {
    float t;
    uint32_t colour;
};

// The colour of a gradient at t (smooth between stops, clamped at both ends), in linear light.
glm::vec3 Gradient(std::span<const ColourStop> stops, float t);

class Canvas {
public:
    Canvas(float scale, uint64_t seed);

    using CardSdf = std::function<float(glm::vec2)>;               // card units in, card units out
    using CardPaint = std::function<glm::vec4(glm::vec2, float)>;  // at a card point, given the distance

    // Fills the whole card from top to bottom with the gradient (y from `top` to `bottom`).
    void Sky(std::span<const ColourStop> stops, float top = 0.0f, float bottom = kCardHeight);
    // Paints every pixel with a colour computed from its card point (over the picture, by its alpha).
    void Wash(const std::function<glm::vec4(glm::vec2)>& paint, glm::vec2 lo = {0.0f, 0.0f},
              glm::vec2 hi = {kCardWidth, kCardHeight});
    void Fill(const CardSdf& shape, const CardPaint& paint, glm::vec2 lo = {0.0f, 0.0f},
              glm::vec2 hi = {kCardWidth, kCardHeight});
    void Fill(const CardSdf& shape, glm::vec4 colour, glm::vec2 lo = {0.0f, 0.0f},
              glm::vec2 hi = {kCardWidth, kCardHeight});
    void Polygon(std::span<const glm::vec2> points, glm::vec4 colour);

    // Land or sea whose top edge is y = top(x) (card units): filled below the edge with the paint.
    void Below(const std::function<float(float)>& top, const CardPaint& paint);
    // A noisy skyline: hills (smooth) or mountains (ridged), at `base` rising up to `height`.
    std::function<float(float)> Hills(float base, float height, float featureWidth, uint64_t salt,
                                      bool ridged = false) const;

    // Light: a lamp with its glow; a window of light; a field of stars; a burst of fireworks.
    void Lamp(glm::vec2 at, float size, glm::vec3 colour, float strength = 1.0f);
    void Window(glm::vec2 lo, glm::vec2 hi, glm::vec3 colour, float strength = 1.0f);
    void Stars(int count, float bottom, float brightness, uint64_t salt);
    void Burst(glm::vec2 at, float radius, glm::vec3 colour, int rays, uint64_t salt, float strength = 1.0f);
    LightField& light() { return mLight; }

    // Mirrors what lies above `waterLine` into the water below it, darkened towards `tint` and broken
    // by ripples; the light field is mirrored too, stretched into streaks.
    void Reflect(float waterLine, glm::vec3 tint, float strength, uint64_t salt);
    // Clears the light below the edge y = top(x): for land drawn in front of reflected lights.
    void BlockLight(const std::function<float(float)>& top);
    // Clears the light inside a shape (card units): for things in front of the lights behind them.
    void BlockLight(const CardSdf& shape);
    // Soft noise bands of mist between y0 and y1.
    void Mist(float y0, float y1, glm::vec3 colour, float density, uint64_t salt);

    // Adds the light, then the vignette and grain; returns the finished picture.
    Image Finish();

    float scale() const { return mScale; }
    Rng& rng() { return mRng; }
    const GradientNoise& noise() const { return mNoise; }
    uint64_t seed() const { return mSeed; }

private:
    float mScale;  // pixels per card unit
    uint64_t mSeed;
    Image mImage;
    LightField mLight;
    Rng mRng;
    GradientNoise mNoise;
};

}  // namespace art
