#pragma once
// The UI art of the game, made in memory and written under the assets folder.
//
//   UI/Atlas/ui_main.atlas.json        the sprite atlas "ui_main" (ui_atlas.h for the format)
//   UI/Atlas/ui_main_<n>.png           its pages: widgets and icons, firework pictures, postcard thumbnails
//   UI/Textures/明信片插画<n>.png       the postcard pictures, n = 1 ... kPostcardCount
//
// The sprite names the game asks for are listed in UI/Atlas/ui_main_names.json (kept by hand; the
// tests hold the atlas to it). The same options always give the same bytes; the scale only sizes the
// postcard pictures (and with them their thumbnails), since the atlas's sprites have fixed sizes.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/art_set.h"
#include "tools/art/postcard_art.h"
#include "tools/art/ui_atlas.h"
#include "tools/art/ui_sprite.h"

namespace art {

struct UiArtSet {
    std::vector<UiSprite> sprites;      // every atlas sprite before packing
    AtlasBuild atlas;                   // pages and atlas file
    std::vector<ArtPicture> postcards;  // the full-size postcard pictures
};

UiArtSet MakeUiArtSet(const ArtOptions& options);

// Writes the atlas pages, the atlas file and the postcards under `assetsDir`. False with `error` set
// on the first file that cannot be written, or when the atlas could not be built.
bool WriteUiArtSet(const std::filesystem::path& assetsDir, const UiArtSet& set, std::string* error);

}  // namespace art
