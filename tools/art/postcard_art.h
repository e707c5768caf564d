#pragma once
// The 24 postcard pictures: small painted scenes of the harbour town the letters come from, one per
// postcard text of the game (card_01 ... card_24 in Config/t_language), in the same order.
//
//   1 harbour at dusk        7 night ferry           13 sand dunes            19 snow on the pier
//   2 lighthouse beam        8 rooftops after rain   14 fishermen's chapel    20 dawn from a window
//   3 morning market         9 sea fog               15 workshop yard         21 orchard in blossom
//   4 cliff path            10 summer storm          16 kites on Sunday       22 island of seabirds
//   5 tide pools            11 harvest moon          17 midnight promenade    23 railway bridge
//   6 old stone bridge      12 tea house window      18 winter stars          24 the bay's last night
//
// Pictures are 512 x 320 at scale 1 (opaque, linear light); the game loads them as
// "UI/Textures/明信片插画<n>" and shows a copy of about half its size (250 x 156) in the collection
// ("明信片_<n>").

#include <cstdint>
#include <string>

#include "tools/art/image.h"

namespace art {

inline constexpr int kPostcardCount = 24;

// The picture of postcard `number` (1 ... kPostcardCount); an empty image for any other number.
Image MakePostcard(int number, uint64_t seed, float scale);

// A few words naming the scene of postcard `number` (empty for any other number).
std::string PostcardScene(int number);

}  // namespace art
