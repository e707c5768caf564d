/*
 * Checks how a fireworkEffect JSON table turns into lists of effect details grouped by level.
 * Inline JSON goes to ParseFireworkEffectTable, and mFireEffects in the parsed value is compared
 * with details built by the Detail helper, while a LogCapture records what is logged meanwhile.
 * The complete flag tells a table read to its end from one that stopped at a cell. One test sets
 * EnterGameFlag, a state shared with the code under test, and has to set it back before it ends.
 */
#include "game/data/firework_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/enter_game_flag.h"
#include "tests/game/data/log_capture.h"

namespace {

using Type = FireEffectType;

// FireName is the node name up to its first underscore, so "S_x_y" gives "S"; with no underscore,
// find returns npos and the whole name is taken.
FireworkEffectDetail Detail(Type type, std::optional<std::string> value, std::string node) {
    FireworkEffectDetail detail;
    detail.EffectType = type;
    detail.EffectValue = std::move(value);
    detail.FireName = node.substr(0, node.find('_'));
    // Moved last, because the line above still reads node.
    detail.NodeName = std::move(node);
    return detail;
}

// A key has the form node@effect. For lifeTime and startSize the first of several numbers is a
// mode: "1|2" gives the fixed value "2", "3|1|2" the random range "1,2", and a bare 2.5 counts as
// mode 0 with the value "2.5". A blastAtt cell with two numbers yields two details, range 1.5 and
// then penetration 3. shapeScale has no mode, so both of its numbers stay in the value.
TEST(FireworkEffect, CellsBecomeDetailsByKeyAndMode) {
    LogCapture log;
    const auto parsed = ParseFireworkEffectTable(R"({"fireworkEffect":[{"e_level":2,
        "R_a@blastAtt":"1.5|3",
        "R_a@lifeTime":"3|1|2",
        "R_b@lifeTime":"1|2",
        "R_c@lifeTime":2.5,
        "R_a@startSize":"1|0.4",
        "R_b@startSize":"3|0.5|1.5",
        "R_a@shapeScale":"3|4",
        "R_a@active":false,
        "R_b@active":1,
        "R_a@maxPart":120,
        "R_a@count":"2",
        "R_a@startSpd":9.5,
        "R_a@trailsLifetime":0.75,
        "R_a@SphDirc":0.5,
        "S_x_y@lifeTime":"7|1|2",
        "S_x@blastAtt":4
    }]})");
    ASSERT_TRUE(parsed.complete);
    EXPECT_TRUE(log.Lines().empty());
    const std::vector<FireworkEffectDetail> expected = {
        Detail(Type::BoomRange, "1.5", "R_a"),
        Detail(Type::BoomPenetration, "3", "R_a"),
        Detail(Type::Main_StartLifeTime_Random, "1,2", "R_a"),
        Detail(Type::Main_StartLifeTime, "2", "R_b"),
        Detail(Type::Main_StartLifeTime_Random, "2.5", "R_c"),
        Detail(Type::Main_StartSize, "0.4", "R_a"),
        Detail(Type::Main_StartSize_Random, "0.5,1.5", "R_b"),
        Detail(Type::Shape_Scale, "3,4", "R_a"),
        Detail(Type::Active, "False", "R_a"),
        Detail(Type::Active, "1", "R_b"),
        Detail(Type::Main_MaxParticles, "120", "R_a"),
        Detail(Type::Emission_Bursts_Count, "2", "R_a"),
        Detail(Type::Main_StartSpeed, "9.5", "R_a"),
        Detail(Type::Trails_Lifetime, "0.75", "R_a"),
        Detail(Type::Shape_SpherizeDirection, "0.5", "R_a"),
        // Another mode leaves the value absent; a plain blastAtt number has mode 0, which changes nothing.
        Detail(Type::Main_StartLifeTime_Random, std::nullopt, "S_x_y"),
        Detail(Type::Null, "4", "S_x"),
    };
    // The ASSERT stops the test when level 2 is absent, since at() on the next line would throw.
    ASSERT_EQ(parsed.value.mFireEffects.count(2), 1u);
    EXPECT_EQ(parsed.value.mFireEffects.at(2), expected);
}

// Effect keys are matched with their case, so MaxPart is as unknown as glow although maxPart is
// known. Such a cell still becomes a detail with its value, and the table stays complete.
TEST(FireworkEffect, UnknownEffectKeyIsLoggedAndKeptWithoutType) {
    LogCapture log;
    const auto parsed =
        ParseFireworkEffectTable(R"({"fireworkEffect":[{"e_level":1,"Q_n@glow":3,"Q_n@MaxPart":1}]})");
    ASSERT_TRUE(parsed.complete);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Get FireworkEffect Error: Q_n, glow",
                                                      "Get FireworkEffect Error: Q_n, MaxPart"}));
    EXPECT_EQ(
        parsed.value.mFireEffects.at(1),
        (std::vector<FireworkEffectDetail>{Detail(Type::Null, "3", "Q_n"), Detail(Type::Null, "1", "Q_n")}));
}

TEST(FireworkEffect, AnUnreadableCellEndsTheTable) {
    struct Case {
        const char* cell;
        int col;
        size_t kept;  // details of level 1 read before the failure
    };
    const Case cases[] = {
        {R"("A_b@blastAtt":"1.5")", 2, 1},
        {R"("A_b@lifeTime":"x|1")", 2, 1},
        {R"("A_b@lifeTime":"3|1")", 2, 1},
        {R"("A_b@shapeScale":"2")", 2, 1},
        {R"("A_b":1)", 2, 1},
        {R"("A_b@count":[1])", 2, 1},
        {R"("A_b@count":null)", 2, 1},
        // A comma splits the cell: "A_b@count" reads "1,2", then the part "2" has no "@".
        {R"("A_b@count":"1,2")", 3, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The bad cell comes after e_level (part 0) and A_a@maxPart (part 1), so the failure is
        // expected at col 2 with one detail kept.
        const std::string row = std::string(R"({"e_level":1,"A_a@maxPart":5,)") + c.cell + "}";
        const auto parsed = ParseFireworkEffectTable(R"({"fireworkEffect":[{"e_level":0,"A_a@maxPart":1},)" +
                                                     row + R"(,{"e_level":2,"A_a@maxPart":9}]})");
        EXPECT_FALSE(parsed.complete) << c.cell;
        ASSERT_EQ(log.Errors().size(), 1u) << c.cell;
        // rfind with position 0 can match just at the start of the line, which makes this a prefix
        // check.
        EXPECT_EQ(log.Errors()[0].rfind("Parse fireworkEffect error: {\"e_level\":1,", 0), 0u)
            << log.Errors()[0];
        // Rows are counted from 0, and the level 1 row is the second one, hence row = 1.
        EXPECT_NE(log.Errors()[0].find(", row = 1, col = " + std::to_string(c.col)), std::string::npos)
            << log.Errors()[0];
        // What came before is kept; the row after is never read.
        EXPECT_EQ(parsed.value.mFireEffects.at(1).size(), c.kept) << c.cell;
        EXPECT_EQ(parsed.value.mFireEffects.count(2), 0u) << c.cell;
    }
    LogCapture log;
    // A level that is not a number and a row without e_level end the table as well.
    EXPECT_FALSE(ParseFireworkEffectTable(R"({"fireworkEffect":[{"e_level":"one"}]})").complete);
    EXPECT_FALSE(ParseFireworkEffectTable(R"({"fireworkEffect":[{}]})").complete);
}

// Both rows of level 3 feed one list in table order, so firework A gets A_a from the first row and
// A_b from the third, while B_a is filtered out.
TEST(FireworkEffect, RowsOfOneLevelAddUpAndLookupsFilterByFirework) {
    LogCapture log;
    const auto parsed = ParseFireworkEffectTable(R"({"fireworkEffect":[
        {"e_level":3,"A_a@maxPart":1,"B_a@maxPart":2},
        {"e_level":4,"B_a@maxPart":3},
        {"e_level":3,"A_b@count":4}]})");
    ASSERT_TRUE(parsed.complete);
    const FireworkEffect& effect = parsed.value;
    const auto a3 = effect.GetLvFireEffect(3, "A");
    ASSERT_TRUE(a3);
    EXPECT_EQ(*a3, (std::vector<FireworkEffectDetail>{Detail(Type::Main_MaxParticles, "1", "A_a"),
                                                      Detail(Type::Emission_Bursts_Count, "4", "A_b")}));
    EXPECT_FALSE(effect.GetLvFireEffect(4, "A"));
    // Level 4 exists but holds nothing for A, which gives no result and no log line. This check
    // must come before the lookup of level 5, which does log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(effect.GetLvFireEffect(5, "A"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"no lv named: 5"}));
}

// Once the flag is set, Add leaves the stored list as it was. Parsing then still reports complete
// but stores nothing, so complete alone does not prove that entries were added.
TEST(FireworkEffect, AdditionsAreRefusedOnceTheGameIsEntered) {
    FireworkEffect effect;
    effect.Add(1, Detail(Type::Active, "1", "A_b"));
    EnterGameFlag::Set(true);
    effect.Add(1, Detail(Type::Active, "0", "A_b"));
    const auto parsed = ParseFireworkEffectTable(R"({"fireworkEffect":[{"e_level":1,"A_a@maxPart":5}]})");
    // Reset before the checks, because the flag outlives this test and would make later additions
    // fail.
    EnterGameFlag::Set(false);
    EXPECT_EQ(effect.mFireEffects.at(1).size(), 1u);
    EXPECT_TRUE(parsed.complete);
    EXPECT_TRUE(parsed.value.mFireEffects.empty());
}

TEST(FireworkEffect, EffectTypeOfEveryKeyAndMode) {
    struct Case {
        const char* key;
        int mode;
        // nullopt means an unknown key; Type::Null means a known key whose mode selects no effect,
        // such as blastAtt with mode 3.
        std::optional<Type> type;
    };
    const Case cases[] = {
        {"maxPart", 7, Type::Main_MaxParticles},
        {"startSize", 1, Type::Main_StartSize},
        {"startSize", 3, Type::Main_StartSize_Random},
        {"startSpd", 0, Type::Main_StartSpeed},
        {"active", 0, Type::Active},
        {"lifeTime", 1, Type::Main_StartLifeTime},
        {"lifeTime", 0, Type::Main_StartLifeTime_Random},
        {"trailsLifetime", 0, Type::Trails_Lifetime},
        {"count", 0, Type::Emission_Bursts_Count},
        {"blastAtt", 1, Type::BoomRange},
        {"blastAtt", 2, Type::BoomPenetration},
        {"blastAtt", 3, Type::Null},
        {"shapeScale", 0, Type::Shape_Scale},
        {"SphDirc", 0, Type::Shape_SpherizeDirection},
        {"sphdirc", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FireworkEffect::GetFireEffectType(c.key, c.mode), c.type) << c.key << " " << c.mode;
    }
}

}  // namespace
