#include "tools/art/water_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/art/noise.h"
#include "tools/art/parallel.h"
#include "tools/art/rng.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

int Scaled(int size, float scale, int least) {
    return std::max(least, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// Linear-light water tones.
constexpr glm::vec3 kFar{0.016f, 0.034f, 0.046f};
constexpr glm::vec3 kNear{0.003f, 0.011f, 0.015f};
constexpr glm::vec3 kCrest{0.024f, 0.048f, 0.056f};
constexpr glm::vec3 kTrough{-0.006f, -0.008f, -0.010f};

}  // namespace

Image MakeWater(const WaterSpec& params, float scale) {
    const int w = Scaled(params.width, scale, 16);
    const int h = Scaled(params.height, scale, 16);
    const float fh = static_cast<float>(h);
    const GradientNoise noise(SubSeed(params.seed, 31));
    const GradientNoise swell(SubSeed(params.seed, 32));
    const int period = std::max(1, params.wavesAcross);
    // Ripple rows per picture height: many near the horizon (v = 0), fewer close by (v = 1).
    const float farRows = 128.0f;
    const float nearRows = 32.0f;
    const float k = farRows / nearRows - 1.0f;
    Image image(w, h);
    ParallelRows(h, [&](int y) {
        const float v = (static_cast<float>(y) + 0.5f) / fh;
        // The integral of rows(v) = farRows / (1 + k v): perspective squeezes the crests together
        // towards the horizon.
        const float depth = farRows / k * std::log(1.0f + k * v);
        const float rows = farRows / (1.0f + k * v);
        const float nearness = Smoothstep(0.0f, 1.0f, v);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            // Fractal sum with octaves faded out before their rows shrink below about two pixels,
            // which would only add shimmer.
            float ripple = 0.0f;
            float norm = 0.0f;
            float amplitude = 1.0f;
            glm::vec2 p{u * static_cast<float>(period), depth};
            int px = period;
            float cellPixels = fh / rows;
            for (int octave = 0; octave < 5; ++octave) {
                const float keep = Smoothstep(1.5f, 3.0f, cellPixels);
                ripple += amplitude * keep *
                          noise.Sample(p + glm::vec2(static_cast<float>(octave * 31), 0.0f), px, 0);
                norm += amplitude;
                amplitude *= 0.5f;
                p *= 2.0f;
                px *= 2;
                cellPixels *= 0.5f;
            }
            ripple /= norm;
            // A slow swell across the ripples keeps the surface from looking like a regular pattern.
            const float slow = 0.5f + 0.5f * PeriodicFbm(swell, {u * 2.0f, depth * 0.05f}, 3, 0.5f, 2, 0);
            const float crest = Smoothstep(0.05f, 0.5f, ripple) * (0.4f + 0.6f * slow);
            const float trough = Smoothstep(-0.05f, -0.5f, ripple);
            const float visible = params.rippleStrength * (0.5f + 0.5f * nearness);
            const glm::vec3 c =
                glm::mix(kFar, kNear, nearness) + visible * (kCrest * crest + kTrough * trough);
            image.At(x, y) = glm::vec4(glm::max(c, glm::vec3(0.0f)), 1.0f);
        }
    });
    return image;
}

Image MakeWaterRipple(const WaterSpec& params, float scale) {
    const int n = Scaled(params.rippleSize, scale, 16);
    const GradientNoise noise(SubSeed(params.seed, 33));
    // Ripples four times wider than tall; whole periods both ways so the map tiles.
    const int periodX = 3;
    const int periodY = 10;
    std::vector<float> height(static_cast<size_t>(n) * static_cast<size_t>(n));
    ParallelRows(n, [&](int y) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 p{
                (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * static_cast<float>(periodX),
                (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * static_cast<float>(periodY)};
            height[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
                PeriodicFbm(noise, p, 4, 0.5f, periodX, periodY);
        }
    });
    auto at = [&](int x, int y) {
        const int wx = (x % n + n) % n;
        const int wy = (y % n + n) % n;
        return height[static_cast<size_t>(wy) * static_cast<size_t>(n) + static_cast<size_t>(wx)];
    };
    // Slopes by central differences across the wrap, so the seams hold the same values as the inside.
    // Each axis is scaled on its own so three standard deviations fill the byte range: the ripples are
    // wide, so their x slopes are much smaller than their y slopes and would otherwise use few values.
    std::vector<glm::vec2> slope(height.size());
    glm::vec2 squares{0.0f};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 g{at(x + 1, y) - at(x - 1, y), at(x, y + 1) - at(x, y - 1)};
            slope[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] = g;
            squares += g * g;
        }
    }
    const glm::vec2 spread =
        glm::max(glm::sqrt(squares / static_cast<float>(slope.size())) * 3.0f, glm::vec2(1e-6f));
    Image image(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x);
            const glm::vec2 g = glm::clamp(slope[i] / spread, glm::vec2(-1.0f), glm::vec2(1.0f));
            image.At(x, y) =
                glm::vec4(0.5f + 0.5f * g.x, 0.5f + 0.5f * g.y, Saturate(0.5f + 0.5f * height[i]), 1.0f);
        }
    }
    return image;
}

}  // namespace art
