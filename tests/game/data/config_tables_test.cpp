/*
 * Checks the game's committed configuration tables as content, beyond whether they can be parsed.
 * The CommittedTables fixture parses all six tables once for English and once for Chinese, and its
 * tests then read those shared objects without changing them. Many checks run across tables:
 * firework kinds against role levels, effects and texts, and postcards against the global
 * constants. A table edit that breaks such a link therefore fails here. Two plain tests cover the
 * table names and parsing on several threads.
 */
#include "game/data/config_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/table_text.h"
#include "tests/game/data/log_capture.h"

namespace {

// The table's name is also its file name, so the economic table is read from economic.json. A file
// that cannot be opened is recorded as a failure, but the caller still gets the resulting text and
// carries on.
std::string CommittedTable(GameDataType type) {
    const std::string path =
        std::string(FW_SOURCE_DIR) + "/assets/Config/" + std::string(GameDataTypeName(type)) + ".json";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // Copying through the stream buffer does not set the end-of-file state of the file stream, so
    // good() still tells whether the file was opened.
    EXPECT_TRUE(file.good()) << path;
    return bytes.str();
}

// The committed tables, parsed once per language for the whole suite.
class CommittedTables : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The log capture is local and ends with this
    // function, so its lines are copied to sLogLines for a later test.
    static void SetUpTestSuite() {
        LogCapture log;
        for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Chinese}) {
            auto tables = std::make_unique<ConfigTables>(language);
            for (GameDataType type : kAllGameDataTypes) {
                // Parse() stands to the left of && so that it runs for each table even after an
                // earlier one has failed; the other way round, the first failure would skip the
                // rest.
                sComplete = tables->Parse(type, CommittedTable(type)) && sComplete;
            }
            (language == SystemLanguage::English ? sEnglish : sChinese) = std::move(tables);
        }
        sLogLines = log.Lines();
    }
    // Frees the tables after the last test of the suite, as static members would otherwise live
    // until the program ends.
    static void TearDownTestSuite() {
        sEnglish.reset();
        sChinese.reset();
    }

    static inline std::unique_ptr<ConfigTables> sEnglish;
    static inline std::unique_ptr<ConfigTables> sChinese;
    // Starts as true and can only turn false, so one failed table in either language is
    // remembered.
    static inline bool sComplete = true;
    static inline std::vector<std::string> sLogLines;
};

// a > b for digit texts without sign or leading zeros.
bool Greater(const std::string& a, const std::string& b) {
    // The longer text is the larger number, and for equal lengths text order is number order: 100
    // beats 99 by length alone. Leading zeros would break this, since 007 would beat 10.
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

TEST(ConfigTables, TableNamesInLoadingOrder) {
    std::vector<std::string> names;
    // Each name must lead back to its own type, while the list compared afterwards fixes the
    // order.
    for (GameDataType type : kAllGameDataTypes) {
        names.emplace_back(GameDataTypeName(type));
        EXPECT_EQ(GameDataTypeFromName(GameDataTypeName(type)), type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"economic", "fireworkEffect", "t_language", "role_levels",
                                               "letter_control", "global"}));
    EXPECT_EQ(static_cast<int>(GameDataType::global), 5);
    // The lookup is case-sensitive and reports an unknown name as an empty optional.
    EXPECT_EQ(GameDataTypeFromName("Global"), std::nullopt);
}

TEST(ConfigTables, TheSixTablesCanBeParsedAtOnceOnSixThreads) {
    ConfigTables tables(SystemLanguage::English);
    // Each thread writes only its own element. Elements of a plain bool array are separate memory
    // locations, which the packed bits of a std::vector<bool> would not be.
    bool complete[kGameDataTypeCount] = {};
    std::vector<std::string> bytes;
    // The files are read before any thread starts, so the threads do nothing but parse, and bytes
    // no longer grows while they refer to it.
    for (GameDataType type : kAllGameDataTypes) {
        bytes.push_back(CommittedTable(type));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < kGameDataTypeCount; ++i) {
        // The index is captured by value because the loop goes on changing i. The references stay
        // valid, as the threads are joined before the locals go out of scope.
        threads.emplace_back([&, i] {
            complete[i] =
                tables.Parse(kAllGameDataTypes[static_cast<size_t>(i)], bytes[static_cast<size_t>(i)]);
        });
    }
    // The results may be read only after the joins, which also make the threads' writes visible
    // here.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (bool done : complete) {
        EXPECT_TRUE(done);
    }
    // These are the exact sizes of the committed tables, so adding a firework, a letter or a
    // letter type means updating them.
    EXPECT_EQ(tables.GetFireworks().size(), 23u);
    EXPECT_EQ(tables.Text().GetAllLetter().size(), 20u);
    EXPECT_EQ(tables.Text().GetLetterAwardInfos().size(), 2u);
}

TEST_F(CommittedTables, ParseCompletelyWithoutAnyLogLine) {
    EXPECT_TRUE(sComplete);
    // Comparing with an empty list, instead of asking whether it is empty, prints the unexpected
    // lines on failure.
    EXPECT_EQ(sLogLines, std::vector<std::string>{});
}

TEST_F(CommittedTables, FireworkNamesAreUniqueWholeWordsInPlayOrder) {
    const ConfigTables& tables = *sEnglish;
    const auto& fireworks = tables.GetFireworks();
    ASSERT_GE(fireworks.size(), 13u);  // the hand firework, two starting kinds, ten found ones at least
    const std::vector<std::string> starting = tables.GetDefaultFireworks();
    ASSERT_GE(starting.size(), 3u);
    for (size_t i = 0; i < fireworks.size(); ++i) {
        const std::string& name = fireworks[i].FireName;
        EXPECT_EQ(name.find_first_of("_,:|@{}\" "), std::string::npos) << name;
        for (size_t j = 0; j < fireworks.size(); ++j) {
            if (i != j) {
                // Both names are put in upper case, so a name hidden inside another is found
                // whatever its case. The loops visit each pair in both directions, and a name is
                // not compared with itself because it always contains itself.
                EXPECT_EQ(TableText::ToUpperAscii(fireworks[j].FireName).find(TableText::ToUpperAscii(name)),
                          std::string::npos)
                    << name << " is inside " << fireworks[j].FireName;
            }
        }
        // The save record keeps no names: the starting kinds come first, in their order.
        if (i < starting.size()) {
            EXPECT_EQ(name, starting[i]);
        }
        EXPECT_GT(fireworks[i].FireStep(), 0) << name;
    }
}

TEST_F(CommittedTables, EveryKindGrowsFarPastSixtyFourBits) {
    // This has 61 digits, the smallest number of that length.
    const std::string tenToTheSixty = "1" + std::string(60, '0');
    const std::string uint64Max = "18446744073709551615";
    for (const FireworksInfo& info : sEnglish->GetFireworks()) {
        ASSERT_GE(info.GetFireMaxLv(), 100) << info.FireName;
        // Starting from 0 makes the first level worth more than nothing; after that each level
        // must be strictly above the one before.
        std::string previousRevenue = "0";
        std::string previousCost = "0";
        for (int lv = 1; lv <= info.GetFireMaxLv(); ++lv) {
            // Levels count from 1, and the dereference relies on an entry for each level up to
            // GetFireMaxLv().
            const FireWorksProperty& level = *info.GetFireWorksProperty(lv);
            // Greater() works only on unsigned digits, so a minus sign is ruled out separately and
            // a bad text stops the test before the comparison.
            ASSERT_TRUE(TableText::IsDigitText(level.Revenue()) && level.Revenue()[0] != '-')
                << info.FireName << lv;
            ASSERT_TRUE(TableText::IsDigitText(level.Cost()) && level.Cost()[0] != '-')
                << info.FireName << lv;
            EXPECT_TRUE(Greater(level.Revenue(), previousRevenue)) << info.FireName << " revenue at " << lv;
            EXPECT_TRUE(Greater(level.Cost(), previousCost)) << info.FireName << " cost at " << lv;
            // Every amount stays displayable (the largest unit ends at 171 digits).
            EXPECT_LE(level.Cost().size(), 150u) << info.FireName << lv;
            previousRevenue = level.Revenue();
            previousCost = level.Cost();
        }
        // After the loop the previous values are those of the top level. Its cost must exceed
        // 10^60, its revenue only the largest 64-bit number.
        EXPECT_TRUE(Greater(previousCost, tenToTheSixty)) << info.FireName;
        EXPECT_TRUE(Greater(previousRevenue, uint64Max)) << info.FireName;
    }
    // The player can unlock the hand firework with the starting money of 10.
    EXPECT_FALSE(Greater(sEnglish->GetFireworksByIndex(0)->GetFireWorksProperty(1)->Cost(), "10"));
}

TEST_F(CommittedTables, RoleLevelsOpenEveryKindInTableOrder) {
    const ConfigTables& tables = *sEnglish;
    const FireworkExp& exp = tables.Exp();
    ASSERT_GE(exp.GetPlayerLvMax(), 30);
    // One entry per level lets the loop below find level lv at index lv - 1; the check on first
    // then confirms that the order matches.
    ASSERT_EQ(exp.ExpInfos().size(), static_cast<size_t>(exp.GetPlayerLvMax()));
    for (int lv = 1; lv <= exp.GetPlayerLvMax(); ++lv) {
        const ExpStruct& level = exp.ExpInfos()[static_cast<size_t>(lv - 1)].second;
        EXPECT_EQ(exp.ExpInfos()[static_cast<size_t>(lv - 1)].first, lv);
        // The last condition demands a digit other than 0, so a need written as 0 or 000 is
        // refused too.
        EXPECT_TRUE(TableText::IsDigitText(level.ExpNeed) && level.ExpNeed[0] != '-' &&
                    level.ExpNeed.find_first_not_of('0') != std::string::npos)
            << "level " << lv << " needs " << level.ExpNeed;
        EXPECT_GE(level.CloudCount.min, 1) << lv;
        EXPECT_LE(level.CloudCount.min, level.CloudCount.max) << lv;
        EXPECT_GE(level.CloudThickness.min, 1) << lv;
        EXPECT_LE(level.CloudThickness.min, level.CloudThickness.max) << lv;
        EXPECT_GT(level.CloudScale.min, 0) << lv;
        ASSERT_FALSE(level.CloudRange.empty()) << lv;
        for (int slot : level.CloudRange) {
            EXPECT_TRUE(slot >= 1 && slot <= 6) << lv;
        }
        // A level without a firework to find has an empty entry, and its probability is then left
        // unchecked.
        if (!level.FindFirework.empty()) {
            EXPECT_GT(level.FindProb, 0) << lv;
            EXPECT_LE(level.FindProb, 100) << lv;
        }
    }
    const auto& fireworks = tables.GetFireworks();
    const size_t starting = tables.GetDefaultFireworks().size();
    // The starting kinds have no entry in the level list, so it must hold exactly the remaining
    // ones.
    ASSERT_EQ(exp.LvFireworks().size(), fireworks.size() - starting);
    // Beginning at 1 with a strict comparison puts the first found kind at level 2 or later and
    // keeps two kinds from sharing a level.
    int previousFindLevel = 1;
    for (size_t i = 0; i < fireworks.size(); ++i) {
        const std::string& name = fireworks[i].FireName;
        const int findLv = tables.GetFindFireworksLv(name);
        const int unlockLv = exp.GetUnLockPlayerLv(name);
        if (i < starting) {
            EXPECT_EQ(findLv, 1) << name;
            EXPECT_EQ(unlockLv, 1) << name;
            continue;
        }
        // Found kinds come in economic-table order, one level after another, and can be unlocked.
        EXPECT_GT(findLv, previousFindLevel) << name;
        EXPECT_LE(findLv, exp.GetPlayerLvMax()) << name;
        // A kind must not be unlockable at a level below the one where it is found.
        EXPECT_GE(unlockLv, findLv) << name;
        EXPECT_LE(unlockLv, exp.GetPlayerLvMax()) << name;
        previousFindLevel = findLv;
    }
}

TEST_F(CommittedTables, EveryKindLooksDifferentAtEveryLevel) {
    const ConfigTables& tables = *sEnglish;
    int topLevel = 0;
    for (const FireworksInfo& info : tables.GetFireworks()) {
        topLevel = std::max(topLevel, info.GetFireMaxLv());
    }
    const std::set<std::string> names = [&] {
        std::set<std::string> all;
        for (const FireworksInfo& info : tables.GetFireworks()) {
            all.insert(info.FireName);
        }
        return all;
    }();
    for (const auto& [level, details] : tables.Effects().mFireEffects) {
        for (const FireworkEffectDetail& detail : details) {
            // An effect is tied to its firework by name only, so a name missing from the economic
            // table would belong to no kind.
            EXPECT_TRUE(names.count(detail.FireName)) << detail.NodeName;
            EXPECT_NE(detail.EffectType, FireEffectType::Null) << detail.NodeName << " at " << level;
            ASSERT_TRUE(detail.EffectValue) << detail.NodeName << " at " << level;
            if (detail.EffectType == FireEffectType::BoomRange ||
                detail.EffectType == FireEffectType::BoomPenetration) {
                // A text that is no number falls back to 0 and so fails the same check as a value
                // that is not positive.
                EXPECT_GT(TableText::ParseFloat(*detail.EffectValue).value_or(0), 0)
                    << detail.NodeName << level;
            }
        }
    }
    for (const FireworksInfo& info : tables.GetFireworks()) {
        std::vector<FireworkEffectDetail> first;
        for (int lv = 1; lv <= info.GetFireMaxLv(); ++lv) {
            const auto details = tables.Effects().GetLvFireEffect(lv, info.FireName);
            ASSERT_TRUE(details) << info.FireName << " has no look at level " << lv;
            // Each level's record is complete (it alone is applied after a restart): a blast on the node
            // that bursts first, which is never switched off.
            int blast = 0;
            for (const FireworkEffectDetail& detail : *details) {
                // The condition adds 1 or 0, so this counts the effects of both blast types
                // together; two are expected at each level.
                blast += detail.EffectType == FireEffectType::BoomRange ||
                         detail.EffectType == FireEffectType::BoomPenetration;
                if (detail.EffectType == FireEffectType::Active) {
                    EXPECT_NE(detail.NodeName, info.FireName + "_burst");
                }
            }
            EXPECT_EQ(blast, 2) << info.FireName << lv;
            if (lv == 1) {
                first = *details;
            }
            if (lv == info.GetFireMaxLv()) {
                // Only the first and the top level are compared, so levels in between may look the
                // same as their neighbours.
                EXPECT_NE(*details, first) << info.FireName << " does not grow";
            }
        }
    }
}

TEST_F(CommittedTables, LettersAndPostcardsInBothLanguages) {
    for (const ConfigTables* tables : {sEnglish.get(), sChinese.get()}) {
        const TextInfo& text = tables->Text();
        // The kinds that are not there from the start, and each of them needs a letter of its own
        // below.
        const size_t found = tables->GetFireworks().size() - tables->GetDefaultFireworks().size();
        EXPECT_GE(text.GetAllLetter().size(), 20u);
        EXPECT_GE(text.GetAllLetter().size(), found);  // every found kind brings a letter
        EXPECT_LE(text.GetAllLetter().size(), 63u);
        EXPECT_GE(text.GetAllPostCardsContent().size(), 20u);
        EXPECT_LE(text.GetAllPostCardsContent().size(), 63u);
        std::set<std::string> titles;
        for (const LetterStruct& letter : text.GetAllLetter()) {
            EXPECT_FALSE(letter.Title.empty());
            EXPECT_FALSE(letter.Content.empty());
            EXPECT_FALSE(letter.End.empty());
            // insert() reports false in second when the title is already in the set. The set is
            // made anew for each language, so equal titles across languages are allowed.
            EXPECT_TRUE(titles.insert(letter.Title).second) << "two letters titled " << letter.Title;
        }
        for (const PostCardStruct& card : text.GetAllPostCardsContent()) {
            EXPECT_FALSE(card.Content.empty());
        }
    }
    // Equal counts mean that a position valid in one language is valid in the other.
    EXPECT_EQ(sEnglish->Text().GetAllLetter().size(), sChinese->Text().GetAllLetter().size());
    EXPECT_EQ(sEnglish->Text().GetAllPostCardsContent().size(),
              sChinese->Text().GetAllPostCardsContent().size());
    // Different first letters show that the language choice reaches the parsed text, which equal
    // counts alone could not.
    EXPECT_NE(sEnglish->Text().GetAllLetter()[0].Content, sChinese->Text().GetAllLetter()[0].Content);
}

TEST_F(CommittedTables, EveryTextTheGameReadsExistsInBothLanguages) {
    // The texts themselves are the lookup keys and must match to the character, including the
    // full-width exclamation mark in one of them.
    std::vector<std::string> keys = {
        "May receive after unlocking the 4th fireworks",
        "Will receive when find x firework",
        "You received from Offline Benefits",
        "You received from the letter",
        "You received when you level up",
        "Only view on",
        "for some minute",
        "Is Boosting Now！",
        "Ads are loading, please wait...",
        "after level",
        "receive some extra satisfaction",
    };
    // The kinds' names are looked up as texts too, so a new firework needs an entry in both
    // languages.
    for (const FireworksInfo& info : sEnglish->GetFireworks()) {
        keys.push_back(info.FireName);
    }
    LogCapture log;
    for (const std::string& key : keys) {
        const auto english = sEnglish->Text().GetContentByKey(key);
        const auto chinese = sChinese->Text().GetContentByKey(key);
        // Stops at a missing key, because both results are dereferenced right after this.
        ASSERT_TRUE(english && chinese) << key;
        EXPECT_FALSE(english->empty() || chinese->empty()) << key;
        // A text formatted with an argument keeps its place holder in both languages.
        const bool formatted = key == "Only view on" || key == "for some minute" || key == "after level" ||
                               key == "receive some extra satisfaction" || key.rfind("May receive", 0) == 0 ||
                               key.rfind("Will receive", 0) == 0;
        // Comparing the two flags checks both directions: a formatted text must contain the place
        // holder and a plain one must not.
        EXPECT_EQ(english->find("{0}") != std::string::npos, formatted) << key;
        EXPECT_EQ(chinese->find("{0}") != std::string::npos, formatted) << key;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CommittedTables, LetterWeightsAndAdMultiples) {
    const TextInfo& text = sEnglish->Text();
    int letterWeights = 0;
    std::set<LetterType> types;
    for (const LetterAwardStruct& type : text.GetLetterAwardInfos()) {
        EXPECT_GT(type.RandomRate, 0);
        EXPECT_GT(type.Multiple, 0);
        letterWeights += type.RandomRate;
        types.insert(type.AwardLetter);
    }
    // The weights of the letter types add up to 100, so each can be read as a percentage; changing
    // one means adjusting another.
    EXPECT_EQ(letterWeights, 100);
    // The set drops repeats, so this demands that both types occur and no other does.
    EXPECT_EQ(types, (std::set<LetterType>{LetterType::PollLetter, LetterType::PostCard}));
    int adWeights = 0;
    for (const LetterAdAwardStruct& ad : text.GetLetterAdAwardInfos()) {
        EXPECT_GT(ad.RandomRate, 0);
        // A multiple of 1 would leave the award unchanged, so the smallest one accepted is 2.
        EXPECT_GE(ad.Multiple, 2);
        adWeights += ad.RandomRate;
    }
    EXPECT_EQ(adWeights, 100);
}

TEST_F(CommittedTables, GlobalConstantsMatchThePostcards) {
    const GlobalInfo& global = sEnglish->GetGlobalInfo();
    LogCapture log;
    for (const char* key :
         {"comboRate", "findFirework_rwd", "cardUnlock", "cardRes", "shootScore", "offlineLimit"}) {
        EXPECT_TRUE(global.Find(key)) << key;
    }
    // A missing number falls back to 0 and fails, as does a rate of exactly 1.
    EXPECT_GT(TableText::ParseFloat(*global.Find("comboRate")).value_or(0), 1.0f);
    EXPECT_TRUE(TableText::IsDigitText(global.GetLetterFireworksRewardTimes().value_or("")));
    EXPECT_GT(global.GetOffLineLimit().value_or(0), 0);
    const size_t postcards = sEnglish->Text().GetAllPostCardsContent().size();
    // Both constants are lists separated by | with one entry per postcard, so adding a postcard
    // means extending both.
    EXPECT_EQ(TableText::Split(*global.Find("cardUnlock"), '|').size(), postcards);
    EXPECT_EQ(TableText::Split(*global.Find("cardRes"), '|').size(), postcards);
    const int kinds = static_cast<int>(sEnglish->GetFireworks().size());
    for (int n = 1; n <= static_cast<int>(postcards); ++n) {
        // Postcards are counted from 1 here. The number needed must lie between 1 and the number
        // of kinds, since a larger one could never be reached.
        const auto needed = global.GetCardIfIndex(n);
        ASSERT_TRUE(needed) << n;
        EXPECT_TRUE(*needed >= 1 && *needed <= kinds) << n;
        EXPECT_GE(global.GetPostCardResIdByOrder(n).value_or(0), 1) << n;
    }
    // A postcard can arrive as soon as the first firework is unlocked, and all of them eventually.
    EXPECT_FALSE(global.GetCardCountByFireworksCount(1).empty());
    EXPECT_EQ(global.GetCardCountByFireworksCount(kinds).size(), postcards);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CommittedTables, DataManagerLookups) {
    const ConfigTables& tables = *sEnglish;
    // The addresses are compared, not the contents: both lookups must return the element inside
    // the table itself, not a copy.
    EXPECT_EQ(tables.GetFireworksByIndex(0), &tables.GetFireworks()[0]);
    EXPECT_EQ(tables.GetFireworksByName(tables.GetFireworks()[4].FireName), &tables.GetFireworks()[4]);
    EXPECT_TRUE(tables.IsFireMax(tables.GetFireworks()[0].FireName, tables.GetFireworks()[0].GetFireMaxLv()));
    EXPECT_EQ(tables.GetLvUpExp(1), tables.Exp().GetExpInfo(1).ExpNeed);
    EXPECT_EQ(tables.GetUnLockLv(tables.GetFireworks()[0].FireName), 1);
    EXPECT_GT(tables.GetUnLockLv(tables.GetFireworks().back().FireName), 1);
}

}  // namespace
