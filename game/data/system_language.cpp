/*
 * Turns a language value into its name by indexing a constant table, so the returned view stays
 * valid for the whole run.
 */
#include "game/data/system_language.h"

#include <array>

namespace {

// Entry n must name the enumerator of value n: a name left out shifts the later ones and leaves
// the last entry empty.
constexpr std::array<std::string_view, static_cast<int>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value wraps to a huge index, so the single upper-bound check also sends it to the
    // last entry, "Unknown".
    const auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}
