/*
 * Picks a font by working down a list of choices: the CJK font with the Latin one appended as a
 * fallback, then the Latin font alone, then null with an error logged.
 */
#include "engine/text/game_font.h"

#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// The error_code overload turns a failed query into false instead of an exception.
bool FileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::unique_ptr<Font> LoadGameFont(const GameFontSettings& settings) {
    const bool haveLatin = FileExists(settings.latinFontPath);
    if (FileExists(settings.cjkFontPath)) {
        if (auto font = Font::LoadFile(settings.cjkFontPath, settings.cjkFaceIndex)) {
            if (haveLatin) {
                // The result can be ignored: AddFallbackFile logs its own failure and leaves the
                // font as it was.
                font->AddFallbackFile(settings.latinFontPath);
            }
            return font;
        }
    } else {
        // A CJK file that exists but fails to load skips this warning, as LoadFile has already
        // logged the reason.
        LogLine(LogSeverity::Warning, "TEXT: CJK font missing: " + settings.cjkFontPath.string() +
                                          " (install fonts-wqy-microhei, see scripts/setup); Chinese text "
                                          "will show as boxes");
    }
    if (haveLatin) {
        if (auto font = Font::LoadFile(settings.latinFontPath)) {
            LogLine(LogSeverity::Warning,
                    "TEXT: using the Latin-only font " + settings.latinFontPath.string());
            return font;
        }
    }
    LogLine(LogSeverity::Error, "TEXT: no usable font (tried " + settings.cjkFontPath.string() + " and " +
                                    settings.latinFontPath.string() + "); texts will not be drawn");
    return nullptr;
}

}  // namespace engine
