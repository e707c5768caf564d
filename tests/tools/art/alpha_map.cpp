/*
 * Turns pictures into a plain grid of alpha values and measures shapes on it. A generated image
 * and a decoded PNG both become the same map with the top row first, so one set of measures serves
 * either. The measures only read the map and do not depend on each other. Files come in through
 * ReadPng, which ReadAsset calls with a path inside the assets folder.
 */
#include "tests/tools/art/alpha_map.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace art::testing {

AlphaMap AlphaOf(const Image& image) {
    AlphaMap map{image.width, image.height, {}};
    map.alpha.reserve(image.pixels.size());
    for (const glm::vec4& p : image.pixels) {
        map.alpha.push_back(p.a);
    }
    return map;
}

// Bytes are scaled to [0, 1], so a byte of 128 becomes about 0.502 and counts as inside a region
// above 0.5, while 127 becomes about 0.498 and does not.
AlphaMap AlphaOf(const DecodedPng& png) {
    AlphaMap map{png.width, png.height, {}};
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            map.alpha.push_back(static_cast<float>(png.Channel(x, y, 3)) / 255.0f);
        }
    }
    return map;
}

float BorderMax(const AlphaMap& map) {
    float largest = 0.0f;
    for (int x = 0; x < map.width; ++x) {
        largest = std::max({largest, map.At(x, 0), map.At(x, map.height - 1)});
    }
    for (int y = 0; y < map.height; ++y) {
        largest = std::max({largest, map.At(0, y), map.At(map.width - 1, y)});
    }
    return largest;
}

// The comparison is strict, so pixels exactly at `level` are left out. The map must hold at least
// one pixel, because its size is the divisor.
float ShareAbove(const AlphaMap& map, float level) {
    const auto count = std::count_if(map.alpha.begin(), map.alpha.end(), [&](float a) { return a > level; });
    return static_cast<float>(count) / static_cast<float>(map.alpha.size());
}

float LargestStep(const AlphaMap& map) {
    float largest = 0.0f;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Looking only right and down visits each neighbouring pair once; diagonal steps are
            // not measured.
            if (x + 1 < map.width) {
                largest = std::max(largest, std::fabs(map.At(x + 1, y) - map.At(x, y)));
            }
            if (y + 1 < map.height) {
                largest = std::max(largest, std::fabs(map.At(x, y + 1) - map.At(x, y)));
            }
        }
    }
    return largest;
}

float EllipseMismatch(const AlphaMap& map) {
    double n = 0.0, sx = 0.0, sy = 0.0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (map.At(x, y) > 0.5f) {
                n += 1.0;
                sx += x;
                sy += y;
            }
        }
    }
    // An empty region has no centroid to divide out, and it counts as a perfect match.
    if (n == 0.0) {
        return 0.0f;
    }
    const double cx = sx / n;
    const double cy = sy / n;
    double xx = 0.0, yy = 0.0, xy = 0.0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (map.At(x, y) > 0.5f) {
                xx += (x - cx) * (x - cx);
                yy += (y - cy) * (y - cy);
                xy += (x - cx) * (y - cy);
            }
        }
    }
    xx /= n;
    yy /= n;
    xy /= n;
    // A filled ellipse has covariance A / 4, with A the matrix of its squared semi-axes; so its inside
    // is d^T (4 C)^-1 d <= 1.
    const double det = xx * yy - xy * xy;
    // A region without area, such as a single pixel or one row where yy is 0, has no ellipse to
    // invert and counts as a full mismatch.
    if (det <= 0.0) {
        return 1.0f;
    }
    double disagree = 0.0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            // This is d^T C^-1 d with the 2 x 2 inverse written out, so the limit is 4 instead of
            // 1. For a disc of radius 10, xx and yy are about 25 and det is 625; a pixel at dx =
            // 10 gives 25 * 100 / 625 = 4, right on the edge.
            const double q = (yy * dx * dx - 2.0 * xy * dx * dy + xx * dy * dy) / det;
            const bool inEllipse = q <= 4.0;
            const bool inRegion = map.At(x, y) > 0.5f;
            disagree += inEllipse != inRegion ? 1.0 : 0.0;
        }
    }
    return static_cast<float>(disagree / n);
}

std::optional<DecodedPng> ReadPng(const std::filesystem::path& path) {
    std::optional<engine::Image> image = engine::Image::LoadPng(path);
    if (!image) {
        return std::nullopt;
    }
    // The size is read before the image is moved into the result, since a moved-from image need
    // not keep it.
    const int width = image->Width();
    const int height = image->Height();
    return DecodedPng{std::move(*image), width, height};
}

std::optional<DecodedPng> ReadAsset(const std::string& relative) {
    return ReadPng(std::filesystem::path(FW_SOURCE_DIR) / "assets" / relative);
}

}  // namespace art::testing
