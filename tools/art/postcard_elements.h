#pragma once
// Things that recur in the postcard scenes, painted on a Canvas in card units (postcard_paint.h):
// the sea, houses, a lighthouse, boats, trees, birds, people, kites, clouds, rain and snow.
//
// Colours are linear light (use Hex). Silhouettes are filled opaque unless their colour's alpha says
// otherwise; lamps and lit windows go to the canvas's light field.

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/art/postcard_paint.h"

namespace art {

// The warm light of street lamps and lit windows.
extern const glm::vec3 kLampWarm;

// An opaque colour from 0xRRGGBB.
glm::vec4 Solid(uint32_t rgb);

// Water below `horizon`: `far` at the horizon, darkening towards `near` at the foot of the card.
void Sea(Canvas& canvas, float horizon, uint32_t far, uint32_t near);

struct HouseRow {
    float x0 = 0.0f;
    float x1 = 200.0f;
    std::function<float(float)> ground;  // y of the ground at x
    glm::vec3 wall{0.02f};
    glm::vec3 roof{0.015f};  // roofs a shade off the walls
    float minHeight = 14.0f;
    float maxHeight = 30.0f;
    float minWidth = 14.0f;
    float maxWidth = 30.0f;
    float litShare = 0.35f;  // share of window slots that are lit
    glm::vec3 windowLight{1.0f, 0.62f, 0.28f};
    float windowSize = 3.0f;
    uint64_t salt = 0;
};
void Houses(Canvas& canvas, const HouseRow& row);

// A tapering tower with a lamp room; `beam` is the beam's direction in radians (y down) or NaN for
// none.
void Lighthouse(Canvas& canvas, glm::vec2 base, float height, glm::vec3 body, glm::vec3 stripe, bool lit,
                float beam);

// A fishing boat on the water line at `at` (its middle), `length` long, with a lamp on its mast.
void Boat(Canvas& canvas, glm::vec2 at, float length, glm::vec3 hull, glm::vec3 lamp, float lampStrength,
          bool reflection);

// A round-crowned tree; `blossom` > 0 scatters pale flowers over the crown.
void Tree(Canvas& canvas, glm::vec2 base, float height, glm::vec3 crown, glm::vec3 crownLight,
          glm::vec3 trunk, float blossom, uint64_t salt);

void Bird(Canvas& canvas, glm::vec2 at, float span, glm::vec4 colour, float flap);
void Person(Canvas& canvas, glm::vec2 feet, float height, glm::vec4 colour);
// A diamond kite with a bow tail, its string running down to `anchor`.
void Kite(Canvas& canvas, glm::vec2 at, float size, glm::vec3 colour, glm::vec3 accent, float tilt,
          glm::vec2 anchor);

// Soft clouds between y0 and y1: `cover` 0..1, lit from above in `lit`, shaded below in `shade`.
void Clouds(Canvas& canvas, float y0, float y1, glm::vec3 lit, glm::vec3 shade, float cover,
            float featureWidth, uint64_t salt);
void Rain(Canvas& canvas, int count, float angle, glm::vec3 colour, float strength, uint64_t salt);
void Snow(Canvas& canvas, int count, float size, float strength, uint64_t salt);

}  // namespace art
