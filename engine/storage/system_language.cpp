/*
 * Turns the environment's locale setting into one of a fixed list of languages and gives each
 * language its name. GetSystemLanguage picks the variable, SystemLanguageFromLocale lower-cases
 * and splits its value, and a code table supplies the answer, except for Chinese, where region or
 * script decides. The name table and the list of all values both rely on the enumeration counting
 * up from zero without gaps.
 */
#include "engine/storage/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// SystemLanguageName uses the enumeration value as the index, so the order here must match the
// enumeration exactly. A forgotten entry would still compile: the later names would shift and the
// last one would be empty.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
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

// One row of the lookup table. Codes must be lower case, because they are compared with
// lower-cased input, and several codes may lead to one language. "zh" has no row since
// SystemLanguageFromLocale handles it before the search.
struct LanguageCode {
    std::string_view code;  // ISO 639 code as used in locale names
    SystemLanguage language;
};

// Older two-letter codes ("iw", "in") and the three-letter ones glibc uses for some languages are
// listed beside the current two-letter codes.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects lower-case parts. "zh_HK" arrives as region "hk" and gives traditional; a missing or
// unlisted region gives plain Chinese.
SystemLanguage ChineseVariant(std::string_view region, std::string_view modifier) {
    // A script given as region ("zh_Hant") or as modifier ("zh_TW@hans" is unusual but explicit)
    // decides before the region does.
    for (const std::string_view script : {modifier, region}) {
        if (script == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
        if (script == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
    }
    if (region == "cn" || region == "sg") {
        return SystemLanguage::ChineseSimplified;
    }
    if (region == "tw" || region == "hk" || region == "mo") {
        return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

const std::array<SystemLanguage, kSystemLanguageCount>& AllSystemLanguages() {
    // Filled once, on the first call; the language makes that initialisation safe across threads,
    // and the returned reference stays valid until the program exits.
    static const auto all = [] {
        std::array<SystemLanguage, kSystemLanguageCount> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<SystemLanguage>(i);
        }
        return values;
    }();
    return all;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A negative value turns into a huge index in the unsigned cast, so this one comparison
    // catches both ends of the range.
    return index < kNames.size() ? kNames[index] : kNames.back();
}

// Cuts the name from the back. "zh_CN.UTF-8" becomes "zh_cn.utf-8", loses its codeset, splits into
// "zh" and "cn", and ends as ChineseSimplified. The parts are views into text, so text must
// outlive them.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_region][.codeset][@modifier]; some systems write "-" instead of "_" ("zh-Hant").
    const std::string text = Lower(locale);
    std::string_view rest = text;
    std::string_view modifier;
    // The modifier comes off before the codeset, because cutting at the dot first would drop it as
    // well.
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        modifier = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    // Without a dot, find returns npos and substr keeps the whole string.
    rest = rest.substr(0, rest.find('.'));
    std::string_view language = rest;
    std::string_view region;
    if (const auto separator = rest.find_first_of("_-"); separator != std::string_view::npos) {
        language = rest.substr(0, separator);
        region = rest.substr(separator + 1);
        // Only the first part after the language counts: "zh-Hant-TW" leaves "hant" and drops
        // "tw".
        region = region.substr(0, region.find_first_of("_-"));
    }

    // The codeset is already gone here, so "C.UTF-8" matches too.
    if (language == "c" || language == "posix") {
        return SystemLanguage::English;
    }
    if (language == "zh") {
        return ChineseVariant(region, modifier);
    }
    for (const auto& entry : kCodes) {
        if (entry.code == language) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even if its language is unknown: with LC_ALL set to
        // "xx", LANG is not consulted and the result is Unknown.
        if (value != nullptr && value[0] != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
