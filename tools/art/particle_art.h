#pragma once
// White particle sprites for the fireworks; the particle's own colour tints them.
//
// RGB is white everywhere and the alpha carries the shape, falling to exactly 0 at the sprite's edge
// (and outside the round ones' inscribed circle), so additive and alpha blending both fade cleanly.
//   glow     a soft gaussian disc, for bursts' light and bloom-like halos
//   spark    a bright, hard core inside a soft halo: one burning star
//   streak   a spark drawn out along x (tapered at both ends), for trails and stretched particles
//   crackle  a small four-rayed star with faint diagonals, for crackling glitter
//   smoke    a soft, lumpy puff of noise, for the haze a burst leaves behind
//
// ParticleSpec parameters: name (file stem), kind, width/height in pixels at scale 1, seed (smoke only).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/image.h"

namespace art {

enum class ParticleKind { Glow, Spark, Streak, Crackle, Smoke };

struct ParticleSpec {
    std::string name;
    ParticleKind kind = ParticleKind::Glow;
    int width = 64;
    int height = 64;
    uint64_t seed = 1;
};

// The five sprites: glow, spark, streak, crackle, smoke.
std::vector<ParticleSpec> ParticleSpecs(uint64_t seed);

// Renders a sprite at `scale` times its size (at least 8 x 8). Deterministic.
Image MakeParticle(const ParticleSpec& params, float scale);

}  // namespace art
