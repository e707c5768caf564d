#pragma once
// The night-sky backdrop behind the fireworks.
//
// From the top: near-black indigo deepening into a dusky violet-blue at the horizon, a faint milky band
// crossing the sky diagonally with darker dust lanes, a field of stars of varied brightness (a few
// tinted warm or blue, fading towards the horizon and in the moon's glare), a soft moon with a halo,
// and on the horizon a low dark coast: far hills, a seaside town with a few warm windows on the left, a
// headland with a lighthouse on the right. Below the horizon (where the water is drawn) the picture
// continues as a dark sea so nothing bright shows through.
//
// SkySpec parameters:
//   width/height   picture size at scale 1 (the game's portrait design size)
//   horizon        horizon height as a fraction from the top (the water begins there)
//   seed           random seed of stars, band, coast and windows
//   stars          number of stars at scale 1 (more are added inside the milky band)
//   moonX/moonY    moon centre as fractions of width and height
//   moonRadius     moon radius as a fraction of the width
//   litWindows     0..1, the share of window slots that are lit

#include <cstdint>

#include "tools/art/image.h"

namespace art {

struct SkySpec {
    int width = 1080;
    int height = 1920;
    float horizon = 0.70f;
    uint64_t seed = 1;
    int stars = 1400;
    float moonX = 0.74f;
    float moonY = 0.15f;
    float moonRadius = 0.042f;
    float litWindows = 0.28f;
};

// Renders the backdrop at `scale` times the params's size (at least 32 x 32). Deterministic.
Image MakeNightSky(const SkySpec& params, float scale);

}  // namespace art
