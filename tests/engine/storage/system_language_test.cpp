/*
 * Checks the language list, locale parsing and environment lookup that together pick the system
 * language. The first test fixes the enum order and the names, then shows why that order matters
 * to code that searches for a name inside a longer string. The second feeds locale strings
 * straight to the parser, so it needs no environment. The third goes through the real environment
 * variables and depends on scoped guards to put them back after each row.
 */
#include "engine/storage/system_language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "tests/engine/support/scoped_env.h"

namespace {

using engine::SystemLanguage;

// The list has to mirror the enum: the value at index i must equal i, starting at 0 and without
// gaps. Inserting or moving a language therefore changes its number and can change the result of
// the name search below.
TEST(SystemLanguage, NamesInDeclaredOrder) {
    const auto& all = engine::AllSystemLanguages();
    EXPECT_EQ(all.front(), SystemLanguage::Afrikaans);
    EXPECT_EQ(all.back(), SystemLanguage::Unknown);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(all[i]), i);
        // A set drops duplicates, so two languages sharing a name would leave it smaller than the
        // list.
        names.insert(engine::SystemLanguageName(all[i]));
    }
    EXPECT_EQ(names.size(), all.size()) << "names are unique";
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Chinese), "Chinese");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // A number outside the enum gets the name of Unknown rather than failing.
    EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(999)), "Unknown");

    // Matching a column name against the names in this order finds plain Chinese first.
    auto firstContained = [&](std::string column) {
        std::transform(column.begin(), column.end(), column.begin(), ::toupper);
        for (const auto language : all) {
            std::string name(engine::SystemLanguageName(language));
            std::transform(name.begin(), name.end(), name.begin(), ::toupper);
            // The first name contained in the column wins, not the longest. "CHINESETRADITIONAL"
            // contains both CHINESE and CHINESETRADITIONAL, and the shorter one comes earlier in
            // the list, so the result is Chinese.
            if (column.find(name) != std::string::npos) {
                return language;
            }
        }
        return SystemLanguage::Unknown;
    };
    EXPECT_EQ(firstContained("ChineseSimplified"), SystemLanguage::Chinese);
    EXPECT_EQ(firstContained("ChineseTraditional"), SystemLanguage::Chinese);
    EXPECT_EQ(firstContained("English"), SystemLanguage::English);
}

// Case, encoding and modifier do not affect the result, as "EN_gb.utf8" and "de_DE@euro" show.
// Chinese is the language where region or script decides: CN, SG and Hans give simplified, TW, HK
// and Hant give traditional, and a bare "zh" stays plain Chinese. The language part must match as
// a whole, so "english" is Unknown although it starts with "en".
TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        {"zh_Hant_TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US", SystemLanguage::English},
        {"EN_gb.utf8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"fr_FR", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
    }
}

// Sets or unsets environment variables for one scope.
using testing_support::ScopedEnv;

// LC_ALL beats LC_MESSAGES, which beats LANG. An empty value counts as unset, so the third row
// falls through two empty variables to LANG.
TEST(SystemLanguage, EnvironmentPrecedence) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", "fr_FR", "en_US", SystemLanguage::ChineseTraditional},
        {nullptr, "fr_FR", "en_US", SystemLanguage::French},
        {"", "", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // All three variables are set or removed in each row, because the machine running the test
        // may have its own values. The guards end with the iteration, so no row sees the values of
        // the one before.
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(engine::GetSystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
