#pragma once
// Where the game's font comes from. Texts mix English and Chinese, so the font must cover Latin and
// CJK; Debian's fonts-wqy-microhei does (scripts/setup installs it). Font files are not part of the
// repository: they are read from the system's font folders.
//
// Any thread (the font paths are fixed at start-up).

#include <filesystem>
#include <memory>

#include "engine/text/font.h"

namespace engine {

struct GameFontSettings {
    // The game's font, Latin and CJK. A .ttc holds several faces; faceIndex picks one.
    std::filesystem::path cjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    int cjkFaceIndex = 0;
    // Latin only. Stands in for the CJK font when that is missing, and otherwise backs it up for the
    // few symbols it lacks.
    std::filesystem::path latinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// Loads the CJK font with the Latin font as its fallback. Without the CJK font, logs a warning naming
// the missing file and the package to install, and returns the Latin font alone (Chinese characters
// then draw as boxes). Without either, logs an error and returns null.
std::unique_ptr<Font> LoadGameFont(const GameFontSettings& settings = {});

}  // namespace engine
