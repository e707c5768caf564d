#pragma once
// Shape measurements on the alpha of a picture, shared by the art tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/image.h"
#include "tools/art/image.h"

namespace art::testing {

// A PNG read back through the engine's decoder, as the game will read it. engine::Image keeps the
// bottom row first; Channel counts rows from the top, as the generators draw.
struct DecodedPng {
    engine::Image image;
    int width = 0;
    int height = 0;

    std::uint8_t Channel(int x, int y, int c) const {
        const engine::Color32 pixel = image.At(x, height - 1 - y);
        return c == 0 ? pixel.r : c == 1 ? pixel.g : c == 2 ? pixel.b : pixel.a;
    }
};

// The PNG at `path`, or nothing (logged) when it cannot be read.
std::optional<DecodedPng> ReadPng(const std::filesystem::path& path);

// Alpha in [0, 1], row 0 at the top.
struct AlphaMap {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;

    float At(int x, int y) const {
        return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

AlphaMap AlphaOf(const Image& image);
AlphaMap AlphaOf(const DecodedPng& png);

// Largest alpha on the outermost rows and columns.
float BorderMax(const AlphaMap& map);

// Share of all pixels whose alpha is above `level`.
float ShareAbove(const AlphaMap& map, float level);

// Largest alpha step between horizontally or vertically neighbouring pixels.
float LargestStep(const AlphaMap& map);

// How far the region alpha > 0.5 is from an ellipse: the pixels where it and the ellipse of the same
// centroid and second moments disagree, as a share of the region's area. About 0 for an ellipse.
float EllipseMismatch(const AlphaMap& map);

// The committed picture at `relative` (below the repository's assets folder), or nothing.
std::optional<DecodedPng> ReadAsset(const std::string& relative);

}  // namespace art::testing
