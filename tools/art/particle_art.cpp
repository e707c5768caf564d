#include "tools/art/particle_art.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "tools/art/noise.h"
#include "tools/art/rng.h"
#include "tools/art/shaping.h"

namespace art {
namespace {

float Gauss(float r, float sigma) {
    return std::exp(-0.5f * (r / sigma) * (r / sigma));
}

// A gaussian rescaled to reach exactly 0 at r = 1 (its tail there would otherwise show as a faint square).
float Bell(float r, float sigma) {
    if (r >= 1.0f) {
        return 0.0f;
    }
    const float edge = Gauss(1.0f, sigma);
    return (Gauss(r, sigma) - edge) / (1.0f - edge);
}

// Alpha of a sprite at p, with p in [-1, 1] on both axes.
float Shape(ParticleKind kind, glm::vec2 p, const GradientNoise& noise) {
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    switch (kind) {
        case ParticleKind::Glow:
            return Bell(r, 0.32f);
        case ParticleKind::Spark:
            return Saturate(Bell(r, 0.07f) + 0.5f * Bell(r, 0.2f) + 0.16f * Bell(r, 0.42f));
        case ParticleKind::Streak: {
            // Along x: a long taper to both ends; across: a hot centre line in a softer sheath.
            const float along = std::pow(Saturate(1.0f - p.x * p.x), 1.5f);
            const float across = Bell(std::fabs(p.y), 0.16f) + 0.35f * Bell(std::fabs(p.y), 0.4f);
            return Saturate(along * across);
        }
        case ParticleKind::Crackle: {
            auto ray = [](float length, float width) {
                return Bell(std::fabs(width), 0.05f) * std::pow(Saturate(1.0f - std::fabs(length)), 2.0f);
            };
            const glm::vec2 d{0.70710678f * (p.x + p.y), 0.70710678f * (p.x - p.y)};
            const float cross = std::max(ray(p.x, p.y), ray(p.y, p.x));
            const float diagonal = 0.45f * std::max(ray(d.x * 1.6f, d.y), ray(d.y * 1.6f, d.x));
            return Saturate((Bell(r, 0.1f) + cross + diagonal) * Smoothstep(1.0f, 0.85f, r));
        }
        case ParticleKind::Smoke: {
            const FbmSettings lumps{4, 2.0f, 0.5f};
            const float n = 0.5f + 0.5f * WarpedFbm(noise, p * 1.7f, lumps, 0.8f);
            // The noise pushes the puff's edge in and out, so it is not a perfect disc.
            const float edge = r + 0.35f * (n - 0.5f);
            return 0.85f * Smoothstep(0.92f, 0.2f, edge) * (0.5f + 0.5f * n) * Smoothstep(1.0f, 0.88f, r);
        }
    }
    return 0.0f;
}

}  // namespace

std::vector<ParticleSpec> ParticleSpecs(uint64_t seed) {
    return {
        {"glow", ParticleKind::Glow, 128, 128, seed},
        {"spark", ParticleKind::Spark, 64, 64, seed},
        {"streak", ParticleKind::Streak, 128, 32, seed},
        {"crackle", ParticleKind::Crackle, 64, 64, seed},
        {"smoke", ParticleKind::Smoke, 128, 128, SubSeed(seed, 41)},
    };
}

Image MakeParticle(const ParticleSpec& params, float scale) {
    const int w = std::max(8, static_cast<int>(std::lround(static_cast<float>(params.width) * scale)));
    const int h = std::max(8, static_cast<int>(std::lround(static_cast<float>(params.height) * scale)));
    const GradientNoise noise(params.seed);
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel centres mapped so the border pixels sit at |p| >= 1 and come out fully transparent.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f};
            const glm::vec2 edgeAware{p.x * static_cast<float>(w) / static_cast<float>(w - 1),
                                      p.y * static_cast<float>(h) / static_cast<float>(h - 1)};
            image.At(x, y) = glm::vec4(1.0f, 1.0f, 1.0f, Shape(params.kind, edgeAware, noise));
        }
    }
    return image;
}

}  // namespace art
