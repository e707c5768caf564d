#pragma once
// The paper things of the mail windows.
//
//   mailbox          the festival post box the player taps to take a letter out (240 x 300)
//   envelope         a closed letter with a wax seal (200 x 144)
//   envelope_open    an opened envelope with its letter rising out of it (200 x 210)
//   wax_seal         the seal alone (64 x 64)
//   letter_paper     cream writing paper (sliced, for the letter window's body)
//   postcard_frame   the white border laid over a postcard picture (sliced, transparent middle)
//   postcard_back    the written side of a postcard: lines, a stamp and a postmark (480 x 300)
//   stamp, postmark  the two alone
//   mail_get, mail_notget, postcard_notget
//                    the collection's looks of an owned letter and of a letter or postcard not yet
//                    received (an owned postcard shows its own thumbnail, "明信片_<n>")

#include <cstdint>
#include <vector>

#include "tools/art/ui_sprite.h"

namespace art {

std::vector<UiSprite> MakeMailSprites(uint64_t seed);

}  // namespace art
