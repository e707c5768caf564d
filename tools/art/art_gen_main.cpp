// art_gen: writes every procedural picture of the game.
//
//   art_gen <assets dir> [--seed N] [--scale S] [--preview PATH] [--sheet PATH] [--ui-sheets DIR]
//   art_gen --check <assets dir>
//
// <assets dir> is the game's assets folder; the pictures go to its Textures/ sub-folders (see
// art_set.h) and the UI art to UI/Atlas/ and UI/Textures/ (see ui_set.h). --seed changes every
// picture (the committed ones use the default), --scale makes them smaller or larger, --preview also
// writes a composed view of the sky, clouds and water, --sheet a contact sheet of every picture with
// its alpha, --ui-sheets views of the UI sprites, their nine-slicing and the postcards (ui_preview.h)
// into a folder (none of these are assets). --check writes nothing: it fails, naming them, when any
// committed file differs from what art_gen would write.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/art_set.h"
#include "tools/art/preview_art.h"
#include "tools/art/ui_preview.h"
#include "tools/art/ui_set.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: art_gen <assets dir> [--seed N] [--scale S] [--preview PATH] [--sheet PATH] "
                 "[--ui-sheets DIR]\n       art_gen --check <assets dir>\n");
    return 2;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The committed files that differ from what would be written now.
std::vector<std::string> StaleFiles(const std::filesystem::path& assetsDir,
                                    const std::vector<art::ArtPicture>& pictures, const art::UiArtSet& ui) {
    std::vector<std::string> stale;
    auto check = [&](const art::ArtPicture& picture) {
        const std::vector<uint8_t> bytes = art::EncodePng(picture.image, picture.png);
        if (ReadFile(assetsDir / picture.relativePath) != std::string(bytes.begin(), bytes.end())) {
            stale.push_back(picture.relativePath);
        }
    };
    for (const auto* set : {&pictures, &ui.atlas.pages, &ui.postcards}) {
        for (const art::ArtPicture& picture : *set) {
            check(picture);
        }
    }
    if (ReadFile(assetsDir / ui.atlas.atlasPath) != ui.atlas.atlasJson) {
        stale.push_back(ui.atlas.atlasPath);
    }
    return stale;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetsDir;
    std::string previewPath;
    std::string sheetPath;
    std::string uiSheetDir;
    bool checkOnly = false;
    art::ArtOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            const std::string_view text = argv[++i];
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (ec != std::errc() || end != text.data() + text.size()) {
                std::fprintf(stderr, "art_gen: --seed wants a whole number, not \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (arg == "--scale" && hasValue) {
            char* end = nullptr;
            options.scale = std::strtof(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(options.scale > 0.0f && options.scale <= 4.0f)) {
                std::fprintf(stderr, "art_gen: --scale wants a number in (0, 4], not \"%s\"\n", argv[i]);
                return 2;
            }
        } else if (arg == "--preview" && hasValue) {
            previewPath = argv[++i];
        } else if (arg == "--sheet" && hasValue) {
            sheetPath = argv[++i];
        } else if (arg == "--check") {
            checkOnly = true;
        } else if (arg == "--ui-sheets" && hasValue) {
            uiSheetDir = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && assetsDir.empty()) {
            assetsDir = arg;
        } else {
            return Usage();
        }
    }
    if (assetsDir.empty()) {
        return Usage();
    }

    const auto start = std::chrono::steady_clock::now();
    const std::vector<art::ArtPicture> pictures = art::MakeArtSet(options);
    std::string error;
    if (checkOnly) {
        const art::UiArtSet ui = art::MakeUiArtSet(options);
        if (!ui.atlas.error.empty()) {
            std::fprintf(stderr, "art_gen: atlas ui_main: %s\n", ui.atlas.error.c_str());
            return 1;
        }
        const std::vector<std::string> stale = StaleFiles(assetsDir, pictures, ui);
        for (const std::string& path : stale) {
            std::fprintf(stderr, "art_gen: %s is not what art_gen makes (run: art_gen assets)\n",
                         path.c_str());
        }
        if (stale.empty()) {
            std::printf("art_gen: every generated file under %s is up to date\n", assetsDir.c_str());
        }
        return stale.empty() ? 0 : 1;
    }
    if (!art::WriteArtSet(assetsDir, pictures, &error)) {
        std::fprintf(stderr, "art_gen: %s\n", error.c_str());
        return 1;
    }
    const art::PngOptions composed{3, art::PngEncoding::Data, 0};
    if (!previewPath.empty() && !art::WritePng(previewPath, art::ComposeScene(pictures), composed, &error)) {
        std::fprintf(stderr, "art_gen: %s\n", error.c_str());
        return 1;
    }
    if (!sheetPath.empty() &&
        !art::WritePng(sheetPath, art::ComposeContactSheet(pictures), composed, &error)) {
        std::fprintf(stderr, "art_gen: %s\n", error.c_str());
        return 1;
    }
    const art::UiArtSet ui = art::MakeUiArtSet(options);
    if (!art::WriteUiArtSet(assetsDir, ui, &error)) {
        std::fprintf(stderr, "art_gen: %s\n", error.c_str());
        return 1;
    }
    if (!uiSheetDir.empty()) {
        const auto skyOrEmpty = [&]() {
            const art::ArtPicture* sky = art::FindPicture(pictures, "Textures/Sky/night_sky.png");
            return sky ? sky->image : art::Image();
        };
        const std::filesystem::path dir = uiSheetDir;
        if (!art::WritePng(dir / "ui_sprites.png", art::ComposeUiSpriteSheet(ui), composed, &error) ||
            !art::WritePng(dir / "ui_slices.png", art::ComposeUiSliceSheet(ui), composed, &error) ||
            !art::WritePng(dir / "ui_postcards.png", art::ComposePostcardSheet(ui), composed, &error) ||
            !art::WritePng(dir / "ui_mockup.png", art::ComposeUiMockup(ui, skyOrEmpty()), composed, &error)) {
            std::fprintf(stderr, "art_gen: %s\n", error.c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "art_gen: wrote %zu pictures, %zu atlas pages with %zu sprites and %zu postcards under %s in %.2f "
        "s\n",
        pictures.size(), ui.atlas.pages.size(), ui.sprites.size(), ui.postcards.size(), assetsDir.c_str(),
        seconds);
    return 0;
}
