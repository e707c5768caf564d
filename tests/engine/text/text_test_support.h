#pragma once
// Shared pieces of the text tests: the installed fonts (scripts/setup installs them), loaded once per
// test program, and a capture of the engine log.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/game_font.h"
#include "tests/engine/support/log_capture.h"

namespace text_testing {

inline const engine::GameFontSettings kInstalledFonts;

// The game's font (WenQuanYi Micro Hei with DejaVu Sans behind it). Fails the calling test when the
// font packages are missing.
inline engine::Font* GameFont() {
    static std::unique_ptr<engine::Font> font = engine::LoadGameFont();
    EXPECT_NE(font, nullptr) << "the fonts of scripts/setup are not installed";
    EXPECT_GE(font ? font->FaceCount() : 0, 2);
    return font.get();
}

// DejaVu Sans alone: it has a kerning table, which the CJK font lacks.
inline engine::Font* LatinFont() {
    static std::unique_ptr<engine::Font> font = engine::Font::LoadFile(kInstalledFonts.latinFontPath);
    EXPECT_NE(font, nullptr) << "the fonts of scripts/setup are not installed";
    return font.get();
}

using testing_support::LogCapture;

}  // namespace text_testing
