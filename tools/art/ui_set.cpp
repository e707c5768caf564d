#include "tools/art/ui_set.h"

#include <array>
#include <fstream>

#include "tools/art/draw.h"
#include "tools/art/firework_icons.h"
#include "tools/art/lettering.h"
#include "tools/art/mail_art.h"
#include "tools/art/parallel.h"
#include "tools/art/postcard_art.h"
#include "tools/art/rng.h"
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
    // Every family of sprites and every postcard is independent of the others, so they are made in
    // parallel (each on one thread, so the result does not depend on the number of threads).
    using Family = std::vector<UiSprite> (*)(uint64_t);
    const std::array<Family, 5> families{
        [](uint64_t) { return MakeWidgetSprites(); },
        [](uint64_t) { return MakeIconSprites(); },
        [](uint64_t) { return MakeRatingWords(); },
        [](uint64_t seed) { return MakeMailSprites(SubSeed(seed, 700)); },
        [](uint64_t seed) { return MakeFireworkIcons(SubSeed(seed, 600)); },
    };
    std::vector<std::vector<UiSprite>> made(families.size());
    std::vector<Image> cards(kPostcardCount);
    const int tasks = static_cast<int>(families.size()) + kPostcardCount;
    ParallelRows(tasks, [&](int task) {
        const auto f = static_cast<size_t>(task);
        if (f < families.size()) {
            made[f] = families[f](options.seed);
        } else {
            const int n = task - static_cast<int>(families.size()) + 1;
            cards[static_cast<size_t>(n - 1)] = MakePostcard(n, SubSeed(options.seed, 800), options.scale);
        }
    });
    UiArtSet set;
    for (std::vector<UiSprite>& family : made) {
        Append(set.sprites, std::move(family));
    }
    // Postcards: the full picture as a texture of its own, a copy of a little under half its size in
    // the atlas (250 x 156 at scale 1: four across and six down fill one 1024 page, cells included).
    for (int n = 1; n <= kPostcardCount; ++n) {
        Image& picture = cards[static_cast<size_t>(n - 1)];
        set.sprites.push_back({"明信片_" + std::to_string(n), kGroupPostcards,
                               ShrinkTo(picture, picture.width * 250 / 512, picture.height * 156 / 320),
                               glm::vec4(0.0f), glm::vec2(0.5f)});
        set.postcards.push_back({"UI/Textures/明信片插画" + std::to_string(n) + ".png",
                                 std::move(picture),
                                 {3, PngEncoding::Srgb, static_cast<uint32_t>(100 + n)}});
    }
    PackOptions pack;
    pack.groupOrder = {kGroupUi, kGroupFireworks, kGroupPostcards};
    set.atlas = BuildAtlas(set.sprites, "UI/Atlas", "ui_main", pack);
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
