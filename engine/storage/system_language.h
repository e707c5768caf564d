#pragma once
// The device's language, as the usual engine enumeration of system languages.
//
// The values are declared in a fixed order and their names are available as text
// (SystemLanguageName), because the game matches table column names against the names in this
// order; "Chinese" therefore comes before "ChineseSimplified" and "ChineseTraditional".
//
// Any thread (it reads the environment, which the program does not change while it runs).

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

inline constexpr std::size_t kSystemLanguageCount = static_cast<std::size_t>(SystemLanguage::Unknown) + 1;

// Every value, in declared order.
const std::array<SystemLanguage, kSystemLanguageCount>& AllSystemLanguages();

// The value's name as written in the enumeration ("ChineseSimplified"); "Unknown" for values out
// of range.
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name such as "zh_CN.UTF-8", "pt_BR", "de_DE@euro" or "sr@latin".
// Chinese is simplified for China and Singapore (or the Hans script), traditional for Taiwan, Hong
// Kong and Macau (or the Hant script), and plain Chinese without a region. "C" and "POSIX" are
// English; an empty or unrecognised name is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of the environment: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage GetSystemLanguage();

}  // namespace engine
