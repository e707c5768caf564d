#pragma once
// Seeded 2-D gradient noise and its fractal sums, the raw material of every generated picture.
//
// Coordinates are in lattice units: one unit is one noise cell, so a feature size of N pixels means
// sampling at pixel / N. Results are roughly in [-1, 1]. A period > 0 along an axis makes the noise
// repeat every `period` lattice units on that axis, which is how the water maps tile.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

namespace art {

class GradientNoise {
public:
    explicit GradientNoise(uint64_t seed);

    // Perlin gradient noise with a quintic fade; 0 at lattice points, roughly in [-1, 1].
    float Sample(glm::vec2 p, int periodX = 0, int periodY = 0) const;

private:
    float Corner(int ix, int iy, glm::vec2 offset) const;

    std::array<uint8_t, 512> mPerm{};
    std::array<glm::vec2, 256> mGradients{};
};

struct FbmSettings {
    int octaves = 5;          // number of layers; each adds detail at `lacunarity` times the frequency
    float lacunarity = 2.0f;  // frequency ratio between layers
    float gain = 0.5f;        // amplitude ratio between layers (lower = smoother)
};

// Fractal sum of octaves, normalised to roughly [-1, 1]. Each octave is rotated and shifted so the
// lattice directions do not line up into visible grid artefacts.
float Fbm(const GradientNoise& noise, glm::vec2 p, const FbmSettings& settings);

// Fractal sum that repeats every periodX (and periodY, when > 0) lattice units of the first octave.
// The lacunarity is fixed at 2 so every octave's period stays a whole number of its cells.
float PeriodicFbm(const GradientNoise& noise, glm::vec2 p, int octaves, float gain, int periodX, int periodY);

// Domain-warped fractal noise: the sample point is pushed by two other fractal fields before the
// final lookup, which turns round blobs into the folded, flowing shapes of real vapour.
float WarpedFbm(const GradientNoise& noise, glm::vec2 p, const FbmSettings& settings, float warp);

}  // namespace art
