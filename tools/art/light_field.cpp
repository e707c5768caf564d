/*
 * Paints soft light into a floating-point buffer and merges it into a picture as a last step. Each
 * primitive works out the pixel rectangle it can reach, clipped to the field, and adds a falloff
 * measured from pixel centres to the shared buffer, so overlaps sum. Streaks are two-point trails,
 * and a one-point trail falls back to a dot. ApplyLight reads the finished field, so it belongs
 * after all painting.
 */
#include "tools/art/light_field.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "tools/art/draw.h"

namespace art {
namespace {

// Half-open pixel ranges: x1 and y1 are one past the last pixel to visit.
struct Span2 {
    int x0;
    int y0;
    int x1;
    int y1;
};

// For a shape wholly off the field the clamping leaves an end at or before its start, so the loops
// run zero times. With lo.x and hi.x both 10 and a reach of 3.5, x runs from 6 up to, but not
// including, 15.
Span2 Around(glm::vec2 lo, glm::vec2 hi, float reach, int w, int h) {
    return {std::max(0, static_cast<int>(std::floor(lo.x - reach))),
            std::max(0, static_cast<int>(std::floor(lo.y - reach))),
            std::min(w, static_cast<int>(std::ceil(hi.x + reach)) + 1),
            std::min(h, static_cast<int>(std::ceil(hi.y + reach)) + 1)};
}

// Takes the squared distance, which spares callers a square root; sigma must not be zero.
float Gauss2(float d2, float sigma) {
    return std::exp(-0.5f * d2 / (sigma * sigma));
}

}  // namespace

LightField::LightField(int width, int height)
    : mWidth(width),
      mHeight(height),
      mLight(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec3(0.0f)) {}

void LightField::Dot(glm::vec2 centre, float radius, glm::vec3 colour, float strength) {
    radius = std::max(radius, 0.3f);
    // At 3.5 sigma the gaussian has dropped to about 0.002, so little is lost by stopping there.
    const Span2 s = Around(centre, centre, 3.5f * radius, mWidth, mHeight);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const glm::vec2 d =
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre;
            At(x, y) += colour * (strength * Gauss2(glm::dot(d, d), radius));
        }
    }
}

void LightField::Streak(glm::vec2 a, glm::vec2 b, float width, glm::vec3 colourA, glm::vec3 colourB,
                        float strengthA, float strengthB) {
    const glm::vec2 pts[2] = {a, b};
    Trail(pts, width, width, colourA, colourB, strengthA, strengthB);
}

void LightField::Trail(std::span<const glm::vec2> points, float widthStart, float widthEnd,
                       glm::vec3 colourStart, glm::vec3 colourEnd, float strengthStart, float strengthEnd) {
    if (points.size() < 2) {
        if (points.size() == 1) {
            Dot(points[0], widthStart, colourStart, strengthStart);
        }
        return;
    }
    // Running length up to each point, so that the blend follows distance travelled, not point
    // count. For (0,0), (30,0), (30,10) it holds 0, 30, 40, and halfway along the last segment
    // bestU is 35 / 40 = 0.875.
    std::vector<float> along(points.size(), 0.0f);
    glm::vec2 lo = points[0];
    glm::vec2 hi = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    // The floor avoids dividing by zero when all points coincide.
    const float total = std::max(along.back(), 1e-4f);
    const float widest = std::max(std::max(widthStart, widthEnd), 0.3f);
    const Span2 s = Around(lo, hi, 3.5f * widest, mWidth, mHeight);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float best = 1e18f;
            float bestU = 0.0f;
            for (size_t i = 1; i < points.size(); ++i) {
                const glm::vec2 e = points[i] - points[i - 1];
                const float len2 = glm::dot(e, e);
                const float h =
                    len2 > 0.0f ? std::clamp(glm::dot(p - points[i - 1], e) / len2, 0.0f, 1.0f) : 0.0f;
                const glm::vec2 q = p - (points[i - 1] + e * h);
                const float d2 = glm::dot(q, q);
                if (d2 < best) {
                    best = d2;
                    bestU = (along[i - 1] + h * (along[i] - along[i - 1])) / total;
                }
            }
            const float width = std::max(0.3f, widthStart + (widthEnd - widthStart) * bestU);
            // 12.25 is 3.5 squared, the same cutoff as the rectangle's but with the local width.
            if (best > 12.25f * width * width) {
                continue;
            }
            const float strength = strengthStart + (strengthEnd - strengthStart) * bestU;
            At(x, y) += glm::mix(colourStart, colourEnd, bestU) * (strength * Gauss2(best, width));
        }
    }
}

// The reach must be above zero, because both rays divide by it. They fade linearly to nothing at
// that distance, so the rectangle needs no extra margin for them.
void LightField::Twinkle(glm::vec2 centre, float reach, glm::vec3 colour, float strength) {
    const float thin = std::max(0.45f, reach * 0.06f);
    const Span2 s = Around(centre, centre, reach, mWidth, mHeight);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const glm::vec2 d =
                glm::abs(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
            const float rays = Gauss2(d.y * d.y, thin) * std::max(0.0f, 1.0f - d.x / reach) +
                               Gauss2(d.x * d.x, thin) * std::max(0.0f, 1.0f - d.y / reach);
            const float core = Gauss2(glm::dot(d, d), std::max(0.6f, reach * 0.12f));
            At(x, y) += colour * (strength * (0.8f * rays * rays + core));
        }
    }
}

void ApplyLight(Image& image, const LightField& light, float exposure) {
    const int w = std::min(image.width, light.width());
    const int h = std::min(image.height, light.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec3 l = light.At(x, y);
            // Unlit pixels are skipped so that the tone curve does not alter them.
            if (l.r + l.g + l.b <= 0.0f) {
                continue;
            }
            glm::vec4& p = image.At(x, y);
            p = glm::vec4(ToneMap(glm::vec3(p) + l * exposure), p.a);
        }
    }
}

}  // namespace art
