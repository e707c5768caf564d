/*
 * Checks the economic table, where the row with lv 0 introduces the fireworks and later rows add
 * one level of revenue and cost to each. The _r and _c endings of a column name pair the two
 * values of one firework. Tests parse inline JSON with ParseEconomicTable, look fireworks up by
 * name or index, and read their levels; the last ones work directly on FireworksInfo and on the
 * number expansion in FireWorksProperty::ResetValue.
 */
#include "game/data/fireworks_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/enter_game_flag.h"
#include "tests/game/data/log_capture.h"

namespace {

// Three fireworks whose names are not in alphabetical order, levels 1 to 10.
std::string ThreeFireworks() {
    // In the lv 0 row the _r value is the firework's FireStep, not a revenue: 2, 3 and 5 here.
    std::string text = R"({"economic":[)"
                       R"({"lv":0,"Zeta_r":2,"Zeta_c":0,"Alpha_r":3,"Alpha_c":0,"Mid_r":5,"Mid_c":0})";
    for (int n = 1; n <= 10; ++n) {
        const std::string lv = std::to_string(n);
        // The last digits tell the fireworks apart. At level 4 Zeta has 40 and 400, Alpha 41 and
        // 401, Mid 42 and 402, so a mixed-up column shows in the result.
        text += R"(,{"lv":)" + lv + R"(,"Zeta_r":")" + lv + R"(0","Zeta_c":")" + lv + R"(00","Alpha_r":")" +
                lv + R"(1","Alpha_c":")" + lv + R"(01","Mid_r":")" + lv + R"(2","Mid_c":")" + lv + R"(02"})";
    }
    return text + "]}";
}

std::vector<std::string> Names(const FireworksTable& table) {
    std::vector<std::string> names;
    for (const FireworksInfo& info : table.GetFireworks()) {
        names.push_back(info.FireName);
    }
    return names;
}

TEST(FireworksInfo, ThreeFireworksWithTenLevels) {
    // Runs twice, without and with a UTF-8 byte-order mark in front; both must give the same table
    // and log nothing.
    for (const std::string& bytes : {ThreeFireworks(), "\xEF\xBB\xBF" + ThreeFireworks()}) {
        LogCapture log;
        const auto parsed = ParseEconomicTable(bytes);
        ASSERT_TRUE(parsed.complete);
        EXPECT_TRUE(log.Lines().empty());
        const FireworksTable& table = parsed.value;
        EXPECT_EQ(Names(table), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
        const FireworksInfo* alpha = table.GetFireworksByName("Alpha");
        // A null pointer must stop the test here, since the lines below dereference it.
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->FireStep(), 3);
        EXPECT_EQ(alpha->GetFireMaxLv(), 10);
        ASSERT_NE(alpha->GetFireWorksProperty(4), nullptr);
        EXPECT_EQ(alpha->GetFireWorksProperty(4)->Revenue(), "41");
        EXPECT_EQ(alpha->GetFireWorksProperty(4)->Cost(), "401");
        EXPECT_EQ(alpha->GetFireWorksProperty(11), nullptr);
        // Levels count from 1, so 0 and 11 both lie outside the ten levels, whereas
        // GetFireworksByIndex counts from 0.
        EXPECT_EQ(alpha->GetFireWorksProperty(0), nullptr);
        EXPECT_TRUE(alpha->IsMax(10));
        EXPECT_FALSE(alpha->IsMax(9));
        EXPECT_TRUE(table.IsFireMax("Mid", 10));
        EXPECT_FALSE(table.IsFireMax("Mid", 3));
        // An unknown name is not at its maximum, however high the level.
        EXPECT_FALSE(table.IsFireMax("Ghost", 99));
        EXPECT_EQ(table.GetFireworksByIndex(2)->FireName, "Mid");
        EXPECT_EQ(table.GetFireworksByIndex(3), nullptr);
        EXPECT_EQ(table.GetFireworksByIndex(-1), nullptr);
        EXPECT_EQ(table.GetFireworksByName("Zet"), nullptr);
    }
}

// Ghost is missing from the lv 0 row, so later rows do not create it. The message comes once per
// row, not once for each of its two columns. A stands before Ghost in one row and after it in the
// other, and gets its level both times.
TEST(FireworksInfo, UnknownFireworkInARowIsLoggedAndTheOthersStillGetTheirLevel) {
    LogCapture log;
    const auto parsed = ParseEconomicTable(
        R"({"economic":[{"lv":0,"A_r":1,"A_c":0},{"lv":1,"A_r":"5","A_c":"10","Ghost_r":"1","Ghost_c":"2"},)"
        R"({"lv":2,"Ghost_r":"1","Ghost_c":"2","A_r":"6","A_c":"20"}]})");
    ASSERT_TRUE(parsed.complete);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"no fire named: Ghost", "no fire named: Ghost"}));
    EXPECT_EQ(parsed.value.GetFireworksByName("A")->GetFireMaxLv(), 2);
    EXPECT_EQ(parsed.value.GetFireworksByName("A")->GetFireWorksProperty(2)->Cost(), "20");
    EXPECT_EQ(parsed.value.GetFireworksByName("Ghost"), nullptr);
}

TEST(FireworksInfo, UnreadablePairsAreLoggedAndSkipped) {
    LogCapture log;
    const auto parsed = ParseEconomicTable(
        R"({"economic":[{"lv":0,"A_r":"x","A_c":0,"B_r":2.0,"B_c":0,"C_r":4},)"
        R"({"lv":1,"A_r":"five","A_c":"1","B_r":"7","B_c":"1-2","C_r":"9","C_c":"1.5E+3"},)"
        R"({"lv":2,"A_r":"1","A_c":"2","B_r":"8","B_c":"30","C_r":"9"}]})");
    ASSERT_TRUE(parsed.complete);
    // A pair is dropped as a whole if one half is unreadable, and the message names that half.
    // C_r:9 is logged for a different reason: its C_c is missing. The same gap in the lv 0 row is
    // not logged.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "read economic error: A_r:x",
                                "read economic error: A_r:five",
                                "read economic error: B_c:1-2",
                                "read economic error: C_r:9",
                            }));
    const FireworksTable& table = parsed.value;
    // A exists (created from row 0) but keeps FireStep 0; B's 2.0 reads as 2.
    EXPECT_EQ(table.GetFireworksByName("A")->FireStep(), 0);
    EXPECT_EQ(table.GetFireworksByName("B")->FireStep(), 2);
    EXPECT_EQ(table.GetFireworksByName("C")->FireStep(), 4);
    // Levels are numbered by the pairs that were added, not by the lv column. A lost its pair in
    // the lv 1 row, so the pair from the lv 2 row becomes its level 1; the same happens to B.
    EXPECT_EQ(table.GetFireworksByName("A")->GetFireMaxLv(), 1);
    EXPECT_EQ(table.GetFireworksByName("B")->GetFireMaxLv(), 1);
    const FireworksInfo* c = table.GetFireworksByName("C");
    ASSERT_EQ(c->GetFireMaxLv(), 1);
    // RawCost keeps the text of the cell, while Cost gives the expanded number.
    EXPECT_EQ(c->GetFireWorksProperty(1)->RawCost(), "1.5E+3");
    EXPECT_EQ(c->GetFireWorksProperty(1)->Cost(), "1500");
}

// One text breaks off in the middle and the other has no economic member; each adds one error.
TEST(FireworksInfo, AFileThatIsNotTheTableIsIncomplete) {
    LogCapture log;
    EXPECT_FALSE(ParseEconomicTable(R"({"economic":[{"lv":0})").complete);
    EXPECT_FALSE(ParseEconomicTable(R"({"global":[]})").complete);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(FireworksInfo, AdditionsAreRefusedOnceTheGameIsEntered) {
    FireworksInfo info("A");
    info.AddFireProperty("1", "2");
    EnterGameFlag::Set(true);
    info.AddFireProperty("3", "4");
    // Set back before the check, because the flag is shared with whatever test runs next.
    EnterGameFlag::Set(false);
    EXPECT_EQ(info.GetFireMaxLv(), 1);
}

TEST(FireworksInfo, ResetValueExpandsEveryExponentForm) {
    // The exponent moves the decimal point and the fraction left over is cut, not rounded:
    // 1234.5E-2 is 12.345 and gives "12", and 5E-1 gives "0". In 1.5E+20 one of the 20 places is
    // used by the digit 5, which leaves 19 zeros. Blanks and leading zeros disappear. Text that is
    // no valid number comes back unchanged, and so does 1E+99999 with its huge exponent.
    const std::pair<const char*, std::string> cases[] = {
        {"100", "100"},
        {"2.25E+3", "2250"},
        {"1.5E+20", "15" + std::string(19, '0')},
        {"2.25e3", "2250"},
        {"1E+20", "1" + std::string(20, '0')},
        {"1.2345E+2", "123"},
        {"0.5E+3", "500"},
        {"5E-1", "0"},
        {"1234.5E-2", "12"},
        {"-4.0E+2", "-400"},
        {" 3.5 E + 2 ", "350"},
        {"007E+1", "70"},
        {"abc", "abc"},
        {"1.5Ex", "1.5Ex"},
        {"E+5", "E+5"},
        {"1.2.3E+4", "1.2.3E+4"},
        {"1E+99999", "1E+99999"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(FireWorksProperty::ResetValue(value), expected) << value;
    }
}

}  // namespace
