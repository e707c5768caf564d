#pragma once
// Packs UI sprites into atlas pages and writes the atlas file the resource system reads
// (engine/resources/sprite_atlas.h):
//
//   {"format":"atlas/1","texture":"ui_main_0","pixelsPerUnit":100,"sprites":{
//   "btn-g":{"rect":[x,y,w,h],"border":[l,b,r,t]},
//   "明信片_1":{"rect":[...],"texture":"ui_main_2"}, ...}}
//
// Page pictures are named "<atlas>_<n>" and lie beside the atlas file; the first page is the atlas's
// texture and sprites on other pages name theirs. Rects are in page pixels from the page's lower-left
// corner. A pivot is written only when it is not the centre, a border only when the sprite is sliced.
// Sprites are listed by name, one per line, so the file diffs well.
//
// The page pictures hold sRGB-encoded colour already (write them with PngEncoding::Data): sprites are
// encoded without dither, which would show as streaks where a sliced sprite's middle is stretched.
// Transparent pixels carry the colour of their visible neighbours, and every sprite's edge pixels are
// repeated into its extrusion, so filtering never darkens an edge.

#include <string>
#include <vector>

#include "tools/art/art_set.h"
#include "tools/art/atlas_packer.h"
#include "tools/art/ui_sprite.h"

namespace art {

struct AtlasBuild {
    std::vector<ArtPicture> pages;  // "<folder>/<atlas>_<n>.png"
    std::string atlasPath;          // "<folder>/<atlas>.atlas.json"
    std::string atlasJson;
    PackResult pack;
    std::string error;  // set when the sprites could not be packed (nothing else is made then)
};

// `folder` is relative to the assets folder ("UI/Atlas"); `atlas` the atlas's name ("ui_main").
AtlasBuild BuildAtlas(const std::vector<UiSprite>& sprites, const std::string& folder,
                      const std::string& atlas, const PackOptions& options = {});

}  // namespace art
