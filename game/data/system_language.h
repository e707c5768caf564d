#pragma once
// The device languages the game can be told about, in the platform's declared order. The order matters:
// a text-table column is matched against these names in this order (see TextInfo::GetLanguage), so
// "Chinese" is found before "ChineseSimplified".

#include <string_view>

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

// The value's name as declared above ("ChineseTraditional", "Unknown", ...).
std::string_view SystemLanguageName(SystemLanguage language);
