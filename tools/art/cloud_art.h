#pragma once
// Night clouds for the destroyable cloud templates.
//
// A cloud is a union of soft ellipses (its silhouette) eroded at the edges by domain-warped fractal
// noise, plus a thin layer of wisps around it. It is lit by a moon high on the right: light is marched
// through the cloud's thickness towards the moon (lit tops, shadowed far sides), the sky above gives
// a cool ambient that the cloud occludes from its own underside, the thickness field's relief adds
// puffy shading, and thin moon-facing edges catch a faint warm rim.
//
// The alpha is the cloud's opacity and, in the game, its substance: every 8 x 8 cell of the picture
// starts with the cell's mean alpha, and fireworks burn pixels away where alpha remains. So the alpha
// rises smoothly from exactly 0 at the picture border to a solid core.
//
// CloudSpec parameters:
//   name         file stem ("cloud1")
//   width/height picture size in pixels at scale 1
//   style        silhouette layout: Cumulus (flat base, domed towers), Streak (long thin bands),
//                Puffs (a small cluster of round puffs), Layered (two rows of cells, stratocumulus)
//   seed         random seed of the layout and the noise
//   blobs        number of main ellipses
//   featureSize  size of the largest noise features, as a fraction of the picture height
//   erosion      0..1, how deep the noise eats into the silhouette (higher = rougher, wispier edge)
//   stretch      horizontal stretch of the noise (1 = round features, 3 = streaky)
//   warp         strength of the domain warp (0 = plain fractal noise)
//   wisps        0..1, opacity of the thin wisp layer around the body

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/image.h"

namespace art {

enum class CloudStyle { Cumulus, Streak, Puffs, Layered };

struct CloudSpec {
    std::string name;
    int width = 512;
    int height = 256;
    CloudStyle style = CloudStyle::Cumulus;
    uint64_t seed = 1;
    int blobs = 6;
    float featureSize = 0.2f;
    float erosion = 0.55f;
    float stretch = 1.0f;
    float warp = 0.6f;
    float wisps = 0.3f;
};

// The six cloud templates, cloud1 ... cloud6, with seeds derived from `seed`.
std::vector<CloudSpec> CloudSpecs(uint64_t seed);

// Renders one cloud at `scale` times the spec's size (at least 16 x 16 pixels). Deterministic.
Image MakeCloud(const CloudSpec& spec, float scale);

}  // namespace art
