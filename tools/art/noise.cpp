/*
 * Builds smooth pseudo-random values from a seeded table of 256 directions and sums them at rising
 * frequencies. The constructor fills a shuffled permutation and the directions, and sampling
 * afterwards only reads them. Fbm, PeriodicFbm and WarpedFbm all come down to Sample, which blends
 * the results of four calls to Corner. Equal seeds and points therefore give equal values,
 * whatever was sampled before.
 */
#include "tools/art/noise.h"

#include <cmath>
#include <numeric>

#include "tools/art/rng.h"

namespace art {
namespace {

// 6t^5 - 15t^4 + 10t^3: slope and curvature are 0 at both t = 0 and t = 1, so neighbouring cells
// join without visible creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}

// C++ % keeps the sign of i, so -1 with period 4 gives -1 and is lifted to 3. A period of 0 or
// less means no repeat.
int WrapIndex(int i, int period) {
    if (period <= 0) {
        return i;
    }
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// Per-octave rotation (about 37 degrees) and shift that hide the lattice axes.
constexpr float kOctaveCos = 0.80f;
constexpr float kOctaveSin = 0.60f;
constexpr glm::vec2 kOctaveShift{17.31f, -9.73f};

// 0.8^2 + 0.6^2 = 1, so the turn itself does not change the frequency; only lacunarity does.
glm::vec2 NextOctavePoint(glm::vec2 p, float lacunarity) {
    const glm::vec2 r{kOctaveCos * p.x - kOctaveSin * p.y, kOctaveSin * p.x + kOctaveCos * p.y};
    return r * lacunarity + kOctaveShift;
}

}  // namespace

GradientNoise::GradientNoise(uint64_t seed) {
    Rng rng(seed);
    std::array<uint8_t, 256> order{};
    std::iota(order.begin(), order.end(), 0);
    for (int i = 255; i > 0; --i) {
        const int j = rng.RangeInt(0, i);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    // The 256 entries are stored twice so that Corner's sum of two bytes, at most 255 + 255 = 510,
    // needs no second wrap.
    for (size_t i = 0; i < 512; ++i) {
        mPerm[i] = order[i & 255u];
    }
    // Evenly spread directions (shuffled by the permutation) avoid the clumping of random angles.
    for (size_t i = 0; i < 256; ++i) {
        const float angle = 6.28318530718f * (static_cast<float>(i) + 0.5f) / 256.0f;
        mGradients[i] = {std::cos(angle), std::sin(angle)};
    }
}

// The dot product is 0 at the corner itself. Masking with 255 makes even unperiodic noise repeat
// every 256 cells.
float GradientNoise::Corner(int ix, int iy, glm::vec2 offset) const {
    const uint8_t h =
        mPerm[static_cast<size_t>(mPerm[static_cast<size_t>(ix & 255)]) + static_cast<size_t>(iy & 255)];
    const glm::vec2 g = mGradients[h];
    return g.x * offset.x + g.y * offset.y;
}

float GradientNoise::Sample(glm::vec2 p, int periodX, int periodY) const {
    const int x0 = FloorToInt(p.x);
    const int y0 = FloorToInt(p.y);
    const float fx = p.x - static_cast<float>(x0);
    const float fy = p.y - static_cast<float>(y0);
    const int ix0 = WrapIndex(x0, periodX);
    const int ix1 = WrapIndex(x0 + 1, periodX);
    const int iy0 = WrapIndex(y0, periodY);
    const int iy1 = WrapIndex(y0 + 1, periodY);

    const float n00 = Corner(ix0, iy0, {fx, fy});
    const float n10 = Corner(ix1, iy0, {fx - 1.0f, fy});
    const float n01 = Corner(ix0, iy1, {fx, fy - 1.0f});
    const float n11 = Corner(ix1, iy1, {fx - 1.0f, fy - 1.0f});
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float nx0 = n00 + (n10 - n00) * u;
    const float nx1 = n01 + (n11 - n01) * u;
    // 2-D Perlin noise peaks near +-0.7; scale it to about +-1.
    return 1.41421356f * (nx0 + (nx1 - nx0) * v);
}

float Fbm(const GradientNoise& noise, glm::vec2 p, const FbmSettings& settings) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    for (int i = 0; i < settings.octaves; ++i) {
        sum += amplitude * noise.Sample(p);
        norm += amplitude;
        amplitude *= settings.gain;
        p = NextOctavePoint(p, settings.lacunarity);
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count; zero
    // octaves give 0.
    return norm > 0.0f ? sum / norm : 0.0f;
}

float PeriodicFbm(const GradientNoise& noise, glm::vec2 p, int octaves, float gain, int periodX,
                  int periodY) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float norm = 0.0f;
    int px = periodX;
    int py = periodY;
    for (int i = 0; i < octaves; ++i) {
        // A whole-cell shift per octave decorrelates the layers without breaking the period.
        const glm::vec2 shift{static_cast<float>(i * 31), static_cast<float>(i * 17)};
        sum += amplitude * noise.Sample(p + shift, px, py);
        norm += amplitude;
        amplitude *= gain;
        // Point and periods double together: a period of 4 cells becomes 8 in the second octave,
        // the same stretch of the picture.
        p *= 2.0f;
        px *= 2;
        py *= 2;
    }
    return norm > 0.0f ? sum / norm : 0.0f;
}

float WarpedFbm(const GradientNoise& noise, glm::vec2 p, const FbmSettings& settings, float warp) {
    FbmSettings coarse = settings;
    coarse.octaves = settings.octaves > 3 ? 3 : settings.octaves;
    const glm::vec2 q{Fbm(noise, p + glm::vec2(3.7f, 1.9f), coarse),
                      Fbm(noise, p + glm::vec2(-8.3f, 5.2f), coarse)};
    return Fbm(noise, p + warp * q, settings);
}

}  // namespace art
