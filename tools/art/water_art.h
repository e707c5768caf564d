#pragma once
// The water below the horizon: a colour picture and a ripple distortion map.
//
// MakeWater: deep blue-green tones, lighter and hazier towards the horizon (the top rows) and darker
// close by, with gentle horizontal ripples that crowd together towards the horizon as perspective
// would have them. It repeats exactly across its width, so the water can be tiled sideways.
//
// MakeWaterRipple: a distortion map that repeats both ways. R and G hold the ripple surface's slope
// along x and y as offsets (0.5 = none; each axis scaled on its own so that 0 and 1 are three standard
// deviations of its slope either way, rarer slopes clipped); B holds the surface height. It is a data
// picture: no colour encoding.
//
// WaterSpec parameters:
//   width/height        colour picture size at scale 1
//   rippleSize          the distortion map's edge at scale 1
//   seed                random seed
//   wavesAcross         ripple crests across the width in the first noise octave (a whole number, so
//                       the picture tiles)
//   rippleStrength      0..1, the brightness swing of the ripples in the colour picture

#include <cstdint>

#include "tools/art/image.h"

namespace art {

struct WaterSpec {
    int width = 512;
    int height = 256;
    int rippleSize = 256;
    uint64_t seed = 1;
    int wavesAcross = 5;
    float rippleStrength = 0.5f;
};

// Both render at `scale` times the params's size (at least 16 pixels each way). Deterministic.
Image MakeWater(const WaterSpec& params, float scale);
Image MakeWaterRipple(const WaterSpec& params, float scale);

}  // namespace art
