/*
 * Checks the table of player levels: experience needed, fireworks unlocked or discovered, and the
 * settings from which cloud waves are drawn. Row and Table build the JSON text, and Sample parses
 * six rows that several tests share as their fixed data. Tests with chance in them pass a
 * ScriptedRandom, which supplies prepared results and records what was asked, so both the outcome
 * and the sequence of draws can be compared.
 */
#include "game/data/firework_exp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"
#include "tests/game/data/scripted_random.h"

namespace {

// The level is written as a number and the next three columns as quoted text. Nothing is escaped,
// so the arguments must not contain quotes or backslashes. The clouds argument replaces the four
// cloud columns as a whole.
std::string Row(int level, const std::string& unlock, const std::string& exp, const std::string& discover,
                const std::string& clouds =
                    R"("c_num":"2|4","c_range":"1|2|3","c_scale":"0.8|1.2","c_thickness":"1|3")") {
    return R"({"r_levels":)" + std::to_string(level) + R"(,"unlock":")" + unlock + R"(","exp":")" + exp +
           R"(","discover":")" + discover + R"(",)" + clouds + "}";
}

// Rows are joined as raw JSON, so a test can also pass an entry that is no object, such as "7".
std::string Table(const std::vector<std::string>& rows) {
    std::string text = R"({"role_levels":[)";
    for (size_t i = 0; i < rows.size(); ++i) {
        text += (i > 0 ? "," : "") + rows[i];
    }
    return text + "]}";
}

// R10 and R2 start; R1 is found at 3 and unlockable at 3; Q is found at 5 and unlockable at 6.
FireworkExp Sample() {
    const auto parsed = ParseRoleLevelTable(Table({
        Row(1, "R10|R2", "100", ""),
        Row(2, "", "2.5E+3", ""),
        Row(3, "R1", "5000", "R1|20"),
        Row(4, "", "9000", ""),
        Row(5, "", "12000", "Q|35"),
        Row(6, "Q", "20000", ""),
    }));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(parsed.complete);
    return parsed.value;
}

TEST(FireworkExp, RowsAreReadByColumnName) {
    LogCapture log;
    const FireworkExp exp = Sample();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(exp.GetPlayerLvMax(), 6);
    // The cell holds "2.5E+3"; the exponent form is written out when it is read.
    EXPECT_EQ(exp.GetLvUpExpByLv(2), "2500");
    EXPECT_EQ(exp.GetLvUnLockFirework(3), "R1");
    const ExpStruct& three = exp.GetExpInfo(3);
    EXPECT_EQ(three.FindFirework, "R1");
    EXPECT_EQ(three.FindProb, 20);
    EXPECT_EQ(three.CloudCount.min, 2);
    EXPECT_EQ(three.CloudCount.max, 4);
    EXPECT_EQ(three.CloudRange, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(three.CloudScale.min, 0.8f);
    EXPECT_FLOAT_EQ(three.CloudScale.max, 1.2f);
    EXPECT_EQ(three.CloudThickness.max, 3);
    // Only levels with a discoverable firework are listed, in table order.
    EXPECT_EQ(exp.LvFireworks(), (std::vector<std::pair<int, std::string>>{{3, "R1,20"}, {5, "Q,35"}}));
    // The starting fireworks are the level 1 unlock list, split at "|" with its order kept.
    EXPECT_EQ(exp.GetDefualtFireworks(), (std::vector<std::string>{"R10", "R2"}));
}

// One broken row does not end this table. Row by row the faults are: an experience text that is no
// number, a discover cell without a chance, a cloud count that is no number, missing columns, and
// an entry that is no object. The last row repeats level 1.
TEST(FireworkExp, BadAndRepeatedRowsAreLoggedAndSkipped) {
    LogCapture log;
    const auto parsed = ParseRoleLevelTable(Table({
        Row(1, "A", "10", ""),
        Row(2, "", "lots", ""),
        Row(3, "", "10", "B"),
        Row(4, "", "10", "", R"("c_num":"x","c_range":"1","c_scale":"1","c_thickness":"1")"),
        R"({"r_levels":5,"unlock":""})",
        "7",
        Row(1, "Other", "99", ""),
    }));
    ASSERT_TRUE(parsed.complete);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u);
    // The number in the message is the row position counted from 0, not the level: the row of
    // level 2 is logged as 1.
    EXPECT_EQ(lines[0].rfind("parse lv info error: 1 ,{\"r_levels\":2,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("parse lv info error: 2 ,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("parse lv info error: 3 ,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], R"(parse lv info error: 4 ,{"r_levels":5,"unlock":""})");
    EXPECT_EQ(lines[4], "parse lv info error: 5 ,7");
    EXPECT_EQ(lines[5], "lv: 1 is existed!");
    // The failing rows are logged at the normal level; the repeated level is an error.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"lv: 1 is existed!"}));
    // Levels 2 to 5 were skipped, so 1 is the highest left, and the first row of level 1 keeps its
    // place over the later one.
    EXPECT_EQ(parsed.value.GetPlayerLvMax(), 1);
    EXPECT_EQ(parsed.value.GetLvUnLockFirework(1), "A");
}

TEST(FireworkExp, UnknownLevelGivesAnEmptyRecord) {
    const FireworkExp exp = Sample();
    LogCapture log;
    const ExpStruct& missing = exp.GetExpInfo(7);
    EXPECT_EQ(missing.ExpNeed, "");
    EXPECT_EQ(missing.CanUnlockFirework, "");
    EXPECT_EQ(missing.CloudCount.max, 0);
    // Compared before the cloud draw below, so the line can come only from GetExpInfo.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"lv: 7 not existed!"}));
    ScriptedRandom random;
    EXPECT_TRUE(exp.GetLvClouds(7, random).empty());
}

// Names are compared as whole entries of the "|" lists. The starting fireworks report level 1
// everywhere, although no discover cell names them. For an unknown name the three lookups fall
// back to different numbers: 1, 999999 and 9999.
TEST(FireworkExp, UnlockAndFindLevelsMatchWholeNames) {
    const FireworkExp exp = Sample();
    struct Case {
        const char* name;
        int unlockLv;
        int unlockPlayerLv;
        int findLv;
    };
    const Case cases[] = {
        {"R10", 1, 1, 1},
        {"R2", 1, 1, 1},
        // "R1" is inside "R10|R2" as text but is not a starting firework.
        {"R1", 3, 3, 3},
        {"Q", 6, 6, 5},
        {"R", 1, 999999, 9999},
        {"Unknown", 1, 999999, 9999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exp.GetUnLockLv(c.name), c.unlockLv) << c.name;
        EXPECT_EQ(exp.GetUnLockPlayerLv(c.name), c.unlockPlayerLv) << c.name;
        EXPECT_EQ(exp.GetFindFireworksLv(c.name), c.findLv) << c.name;
    }
}

TEST(FireworkExp, FindingTriesTheFirstFireworkNotHeldWithAGrowingChance) {
    const FireworkExp exp = Sample();
    std::set<std::string> held = {"R10", "R2"};
    // The lambda captures held by reference, so the insert of R1 further down changes the answers
    // of the same holds object.
    const FireworkExp::HoldsFirework holds = [&held](std::string_view name) {
        return held.count(std::string(name)) > 0;
    };
    EXPECT_TRUE(exp.GetCurLvFindFireworks(2, holds).empty());
    // Each entry joins level, name and base chance: the cell "R1|20" at level 3 becomes "3,R1,20".
    EXPECT_EQ(exp.GetCurLvFindFireworks(5, holds), (std::vector<std::string>{"3,R1,20", "5,Q,35"}));

    ScriptedRandom random;
    EXPECT_EQ(exp.GetLvUpDiscFirework(2, holds, random), "");
    // With nothing to find at level 2, no chance is drawn at all.
    EXPECT_TRUE(random.probAsked.empty());
    // At level 3 the chance is 20; at level 5 it is 20 + 2 * 10; Q cannot come before R1.
    random.probThreshold = 40;
    EXPECT_EQ(exp.GetLvUpDiscFirework(3, holds, random), "");
    EXPECT_EQ(exp.GetLvUpDiscFirework(5, holds, random), "R1");
    held.insert("R1");
    EXPECT_EQ(exp.GetLvUpDiscFirework(5, holds, random), "");
    // Q is found from level 5 with a base of 35, so level 6 asks for 35 + 10 = 45, which passes
    // the threshold of 40, while the 35 before it did not.
    EXPECT_EQ(exp.GetLvUpDiscFirework(6, holds, random), "Q");
    // From 8 levels past its level on, the chance is capped at 100.
    EXPECT_EQ(exp.GetLvUpDiscFirework(30, holds, random), "Q");
    // Five draws for six calls, in call order; the call for level 2 made none.
    EXPECT_EQ(random.probAsked, (std::vector<int>{20, 40, 35, 45, 100}));
}

// The first int is the wave's cloud count, 3 out of 2 to 4. Every cloud then draws an index into
// c_range and a thickness: index 2 picks 9 with thickness 5, then index 0 picks 1 with thickness
// 2.
TEST(FireworkExp, CloudWavesAreDrawnFromTheLevelSettings) {
    const auto parsed = ParseRoleLevelTable(Table({
        Row(1, "A", "10", "", R"("c_num":"2|4","c_range":"1|5|9","c_scale":"0.5|1.5","c_thickness":"2|6")"),
        Row(2, "", "10", "", R"("c_num":"3","c_range":7,"c_scale":1.25,"c_thickness":"4")"),
    }));
    ASSERT_TRUE(parsed.complete);
    ScriptedRandom random;
    random.ints = {3, 2, 5, 0, 2};
    random.floats = {0.75f, 1.5f};
    const std::vector<Cloud> clouds = parsed.value.GetLvClouds(1, random);
    ASSERT_EQ(clouds.size(), 3u);
    // One count draw plus two int draws for each of three clouds makes seven ranges; changing the
    // order of the draws would hand the scripted numbers to the wrong fields.
    EXPECT_EQ(random.intRanges,
              (std::vector<std::pair<int, int>>{{2, 4}, {0, 2}, {2, 6}, {0, 2}, {2, 6}, {0, 2}, {2, 6}}));
    EXPECT_EQ(clouds[0].CloudSpaceNo, 9);
    EXPECT_FLOAT_EQ(clouds[0].CloudScale, 0.75f);
    EXPECT_EQ(clouds[0].CloudThikness, 5);
    EXPECT_EQ(clouds[1].CloudSpaceNo, 1);
    EXPECT_FLOAT_EQ(clouds[1].CloudScale, 1.5f);
    EXPECT_EQ(clouds[1].CloudThikness, 2);
    // Single values need no draw.
    random.intRanges.clear();
    const std::vector<Cloud> fixed = parsed.value.GetLvClouds(2, random);
    ASSERT_EQ(fixed.size(), 3u);
    // Holds because intRanges was cleared after the level 1 draw. Here c_range and c_scale are
    // JSON numbers instead of text, and they are read the same way.
    EXPECT_TRUE(random.intRanges.empty());
    EXPECT_EQ(fixed[2].CloudSpaceNo, 7);
    EXPECT_FLOAT_EQ(fixed[2].CloudScale, 1.25f);
    EXPECT_EQ(fixed[2].CloudThikness, 4);
}

}  // namespace
