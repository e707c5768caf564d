#pragma once
// Night clouds for the destroyable cloud templates.
//
// A few overlapping soft ellipses give a cloud its envelope. Cumulus-like styles fill the envelope with
// many round lobes, large in the middle and small at the rims, composited back to front, each a soft
// sphere lit by a moon high on the right; streaks are stacks of thin, wandering strands instead. A
// slow domain warp bends the whole picture, domain-warped fractal noise frays the edges, and a thin
// layer of wisps lies behind the body. The cloud then shadows itself as a whole: light is marched
// through its cover towards the moon (lit tops, darker far sides) and up to the sky (darker, cooler
// undersides), and edges facing the moon catch a faint warm rim.
//
// The alpha is the cloud's opacity and, in the game, its substance: every 8 x 8 cell of the picture
// starts with the cell's mean alpha, and fireworks burn pixels away where alpha remains. So the alpha
// rises smoothly (a light blur keeps every edge soft) from exactly 0 at the picture border to a solid
// core. Colour is straight (not premultiplied) and stays continuous into the transparent fringe.
//
// CloudSpec parameters:
//   name         file stem ("cloud1")
//   width/height picture size in pixels at scale 1
//   style        silhouette: Cumulus (flat base, domed towers), Streak (long thin strands),
//                Puffs (a small heaped cluster), Layered (a band of cells, stratocumulus)
//   seed         random seed of the layout and the noise
//   blobs        number of envelope ellipses (Streak: strands = 3 x blobs, plus two broad ones)
//   featureSize  size of the largest noise features as a fraction of the picture height; lobes are
//                about half of it across
//   erosion      0..1, how deep the noise eats into thin cover (higher = more ragged edge)
//   stretch      horizontal stretch of the noise (1 = round features, 3 = streaky)
//   warp         strength of the domain warp (0 = plain fractal noise)
//   wisps        0..1, opacity of the wisp layer around the body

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

// Renders one cloud at `scale` times the params's size (at least 16 x 16 pixels). Deterministic.
Image MakeCloud(const CloudSpec& params, float scale);

}  // namespace art
