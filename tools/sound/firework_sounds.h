#pragma once
// The fireworks' own sounds, unmastered (see mastering.h).

#include "tools/sound/dsp.h"

namespace sound {

// Nine launches, played at random when a firework leaves its launcher. Variants 0, 3, 6 whistle
// upwards, 1, 4, 7 are rocket whooshes, 2, 5, 8 mortar thumps with a short rush of air.
constexpr int kLaunchVariants = 9;
Buffer RenderLaunch(int variant);

// Twelve bursts, played at random when a firework bursts: a low thump, a noisy crack and a tail that
// echoes across the sea. Sizes grow every three variants (0-2 small ... 9-11 huge); within a size the
// tail is plain, crackling or fizzing.
constexpr int kBurstVariants = 12;
Buffer RenderBurst(int variant);

// Sparkling pops: the crackle of a glittering burst, on its own.
Buffer RenderCrackle();
// A strobing fizz: a burst of blinking stars.
Buffer RenderStrobeFizz();

}  // namespace sound
