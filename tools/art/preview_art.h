#pragma once
// Views of the generated pictures for the people who tune them (not game assets).
//
// ComposeContactSheet lays every picture side by side at a reduced size: colour pictures over the
// night-sky blue they are seen against, each followed by its alpha in grey. ComposeScene puts the
// backdrop, a few clouds, the water with a mirrored, rippled reflection and some sparks together at
// the game's 1080 x 1920 portrait size (scaled with the art), blending the way the game's 8-bit
// render targets do (in sRGB-encoded values).

#include <vector>

#include "tools/art/art_set.h"
#include "tools/art/image.h"

namespace art {

// Both return a data picture: RGB already sRGB-encoded (write it with PngEncoding::Data).
Image ComposeContactSheet(const std::vector<ArtPicture>& pictures);
Image ComposeScene(const std::vector<ArtPicture>& pictures);

}  // namespace art
