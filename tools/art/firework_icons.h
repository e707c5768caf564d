#pragma once
// The firework pictures of the item cards: "emitter_<Name>" for every firework kind, and
// "emitter_<Name>_locked" for the teaser and locked looks.
//
// Each picture is a 160 x 160 disc of night sky (radius 72, so the 184-pixel ring_fill and ring_frame
// sprites sit just around it) with the kind's burst painted in light in its own palette: a peony's
// ball of stars, a willow's drooping gold strands, a halo's ring, a palm's thick fronds, a crossette's
// splitting stars, a strobe's twinkles, and so on. The locked picture is the same burst faded to a
// dim blue-grey with a padlock over it.
//
// The kinds are the firework names of Config/economic ("Ember" ... "Crown"), in table order.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/ui_sprite.h"

namespace art {

// The firework names, in the order of the economic table.
const std::vector<std::string>& FireworkKinds();

// Both pictures of every kind (group kGroupFireworks). `seed` varies the sparks' scatter.
std::vector<UiSprite> MakeFireworkIcons(uint64_t seed);

}  // namespace art
