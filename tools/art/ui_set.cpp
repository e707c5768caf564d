#include "tools/art/ui_set.h"

#include <fstream>

#include "tools/art/ui_icons.h"
#include "tools/art/ui_widgets.h"

namespace art {
namespace {

void Append(std::vector<UiSprite>& to, std::vector<UiSprite> from) {
    for (UiSprite& s : from) {
        to.push_back(std::move(s));
    }
}

}  // namespace

UiArtSet MakeUiArtSet(const ArtOptions& options) {
    (void)options;
    UiArtSet set;
    Append(set.sprites, MakeWidgetSprites());
    Append(set.sprites, MakeIconSprites());
    set.atlas = BuildAtlas(set.sprites, "UI/Atlas", "ui_main");
    return set;
}

bool WriteUiArtSet(const std::filesystem::path& assetsDir, const UiArtSet& set, std::string* error) {
    if (!set.atlas.error.empty()) {
        *error = "atlas ui_main: " + set.atlas.error;
        return false;
    }
    if (!WriteArtSet(assetsDir, set.atlas.pages, error) || !WriteArtSet(assetsDir, set.postcards, error)) {
        return false;
    }
    const std::filesystem::path path = assetsDir / set.atlas.atlasPath;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << set.atlas.atlasJson;
    if (!file.flush()) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace art
