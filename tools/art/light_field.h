#pragma once
// Light painted as energy and added to a picture at the end: bursts, sparks, trails and glows.
//
// A LightField holds linear RGB light per pixel (any value >= 0). Each primitive adds a gaussian-soft
// shape, so overlapping sparks sum the way real light does; ApplyLight adds the field to a picture and
// tone-maps it (draw.h's ToneMap), so hot cores burn white instead of clipping. Coordinates are pixel
// coordinates with y down, as everywhere in the art tools.

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/art/image.h"

namespace art {

class LightField {
public:
    LightField(int width, int height);

    // A round spark: a gaussian of `radius` (sigma) pixels, peaking at colour * strength.
    void Dot(glm::vec2 centre, float radius, glm::vec3 colour, float strength = 1.0f);
    // A soft line from a to b; width (sigma), colour and strength are interpolated along it.
    void Streak(glm::vec2 a, glm::vec2 b, float width, glm::vec3 colourA, glm::vec3 colourB, float strengthA,
                float strengthB);
    // A soft polyline, lit once per pixel by its nearest point (no bright beads where segments
    // meet); width, colour and strength run from the first point to the last.
    void Trail(std::span<const glm::vec2> points, float widthStart, float widthEnd, glm::vec3 colourStart,
               glm::vec3 colourEnd, float strengthStart, float strengthEnd);
    // A four-rayed twinkle of ray length `reach` around a small core.
    void Twinkle(glm::vec2 centre, float reach, glm::vec3 colour, float strength);

    glm::vec3& At(int x, int y) {
        return mLight[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
    }
    const glm::vec3& At(int x, int y) const {
        return mLight[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)];
    }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

private:
    int mWidth;
    int mHeight;
    std::vector<glm::vec3> mLight;
};

// Adds `exposure` times the light to the picture's colour and tone-maps every pixel the light
// touches; alpha is unchanged.
void ApplyLight(Image& image, const LightField& light, float exposure = 1.0f);

}  // namespace art
