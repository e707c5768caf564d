#pragma once
// Every generated picture of the game, made in memory and written under the assets folder.
//
// Pictures and their paths (relative to the assets folder):
//   Textures/Clouds/cloud1.png ... cloud6.png   RGBA, the six cloud templates
//   Textures/Sky/night_sky.png                  RGB, the backdrop
//   Textures/Water/water.png                    RGB, water colour, tiles horizontally
//   Textures/Water/water_ripple.png             RG distortion map, tiles both ways
//   Textures/Particles/*.png                    RGBA white sprites (glow, spark, streak, crackle, smoke)
// The same options always produce the same bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/image.h"

namespace art {

struct ArtOptions {
    uint64_t seed = 1771;  // the seed of the committed pictures
    float scale = 1.0f;    // size factor; below 1 for fast tests
};

struct ArtPicture {
    std::string relativePath;
    Image image;
    PngOptions png;
};

std::vector<ArtPicture> MakeArtSet(const ArtOptions& options);

// Writes every picture of `pictures` under `assetsDir`. Returns false with `error` set on the first
// file that cannot be written.
bool WriteArtSet(const std::filesystem::path& assetsDir, const std::vector<ArtPicture>& pictures,
                 std::string* error);

// The picture at `relativePath`, or nullptr.
const ArtPicture* FindPicture(const std::vector<ArtPicture>& pictures, const std::string& relativePath);

}  // namespace art
