#pragma once
// Views of the UI art for the people who tune it (not game assets).
//
// Every view is drawn over the night-sky blues the UI is seen against, blending the way the game's
// UI does (in sRGB-encoded values), and returned as a data picture (RGB already encoded).
//   sprites    every sprite at its native size, in atlas order, each on a faint cell
//   slices     every nine-sliced sprite stretched wide, tall and both ways, to show its slicing
//   postcards  the postcard pictures in a grid
//   mockup     the game screen and a letter popup laid out from the sprites over the night sky
//              (`sky` is the backdrop picture, or empty for a plain gradient)

#include "tools/art/image.h"
#include "tools/art/ui_set.h"

namespace art {

Image ComposeUiSpriteSheet(const UiArtSet& set);
Image ComposeUiSliceSheet(const UiArtSet& set);
Image ComposePostcardSheet(const UiArtSet& set);
Image ComposeUiMockup(const UiArtSet& set, const Image& sky);

}  // namespace art
