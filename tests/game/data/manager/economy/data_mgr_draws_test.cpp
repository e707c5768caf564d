// The letter drawn for a cleared sky and the next wave of clouds.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/flow/game_response.h"
#include "tests/game/flow/manager/game_fixture.h"

namespace {

class DrawTest : public game_test::GameFixture {
protected:
    void Begin(const std::map<std::string, std::string>& tables = {}) {
        StartGame(tables);
        random.TakeDraws();
        TakeAnalytics();
    }
};

// Letter types 70 / 30 (poll letter x30, postcard x60); the ad multiple table is 100 % x2.
TEST_F(DrawTest, TheLetterTypeIsDrawnByItsWeights) {
    Begin();
    UnlockInRecord({"Ra"});  // 2 per second; one unlocked firework makes postcards 1 and 2 eligible
    random.Push({71, 100});
    LetterAwardStruct poll = Data().DrawLetter();
    EXPECT_EQ(poll.AwardLetter, LetterType::PollLetter);
    EXPECT_EQ(poll.RandomRate, 70);
    EXPECT_EQ(poll.Multiple, 30);
    EXPECT_EQ(poll.LetterEarnings, "60");
    EXPECT_EQ(poll.AdAwardMul, 2);
    EXPECT_EQ(poll.Content, nullptr);
    random.Push({72, 1, 100});
    LetterAwardStruct card = Data().DrawLetter();
    EXPECT_EQ(card.AwardLetter, LetterType::PostCard);
    EXPECT_EQ(card.LetterEarnings, "120");
    ASSERT_NE(card.Content, nullptr);
    EXPECT_EQ(card.Content->Id, 2);
    EXPECT_EQ(card.Content->Content, "Card two");
    EXPECT_EQ(card.LetterResNumber, 6);
    EXPECT_EQ(random.TakeDraws(), (std::vector<std::string>{"1..100", "1..100", "1..100", "0..1", "1..100"}));
}

struct FallbackCase {
    const char* name;
    std::map<std::string, std::string> tables;
    std::vector<int> draws;
    const char* logged;
};

class DrawFallbackTest : public DrawTest, public ::testing::WithParamInterface<FallbackCase> {};

// Whatever fails, the letter is a poll letter with its normal payout: a letter of type 0 would open
// no window, and no wave would come again.
TEST_P(DrawFallbackTest, AFailedDrawGivesAPollLetter) {
    const FallbackCase& c = GetParam();
    Begin(c.tables);
    UnlockInRecord({"Ra"});
    Record().PlayerLv = c.name == std::string("noStoryLetter") ? 2 : 1;
    for (int draw : c.draws) {
        random.Push({draw});
    }
    const LetterAwardStruct letter = Data().DrawLetter();
    EXPECT_EQ(letter.AwardLetter, LetterType::PollLetter);
    EXPECT_EQ(letter.Multiple, 30);
    EXPECT_EQ(letter.LetterEarnings, "60");
    EXPECT_GE(letter.AdAwardMul, 1);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

const char* kNoLettersText = R"({"t_language":[{"key":"title","Chinese":"烟花","English":"Fireworks"},
{"key":"card_1","Chinese":"卡一","English":"Card one"}]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawFallbackTest,
    ::testing::Values(
        // A postcard drawn while no postcard is eligible (every card needs 5 unlocked fireworks).
        FallbackCase{"noPostcard",
                     {{"global", R"({"global":[{"global_key":"comboRate","global_value":"1.1"},
{"global_key":"findFirework_rwd","global_value":"100"},{"global_key":"cardUnlock","global_value":"5|5|5|5"},
{"global_key":"cardRes","global_value":"5|6|7|8"}]})"}},
                     {72},
                     "Get Letter error: no postcard available"},
        // Weights that do not cover the draw.
        FallbackCase{"shortWeights",
                     {{"letter_control", R"({"letter_control":[{"rc_type":1,"random_rate":50,"multiple":30},
{"rc_type":2,"random_rate":30,"multiple":60},{"rc_type":3,"random_rate":100,"multiple":2}]})"}},
                     {90},
                     "Get Letter error: the letter weights do not cover the draw"},
        // A firework found with no story letter to bring it.
        FallbackCase{
            "noStoryLetter", {{"t_language", kNoLettersText}}, {1}, "Get Letter error: no story letter"}),
    [](const ::testing::TestParamInfo<FallbackCase>& param) { return std::string(param.param.name); });

// Rb is findable from level 2 at 40 %, Rc from level 3 at 30 %: one more level adds 10 points, and
// the first findable firework is always the one tried.
TEST_F(DrawTest, FireworksAreFoundByTheirChanceInTableOrder) {
    Begin();
    UnlockInRecord({"Ra"});
    Record().PlayerLv = 2;
    random.Push({42, 71, 1});
    EXPECT_EQ(Data().DrawLetter().AwardLetter, LetterType::PollLetter);
    random.Push({41});
    LetterAwardStruct special = Data().DrawLetter();
    EXPECT_EQ(special.AwardLetter, LetterType::SpecialLetter);
    EXPECT_EQ(special.FireworkName, "Rb");
    EXPECT_EQ(special.LetterEarnings, "200");  // 2 per second x findFirework_rwd 100
    EXPECT_EQ(special.AdAwardMul, 0);
    ASSERT_NE(special.Content, nullptr);
    EXPECT_EQ(special.Content->Id, 1);
    EXPECT_EQ(special.Content->Title, "First letter");
    EXPECT_EQ(special.Content->Inscriber, "A friend");
    random.TakeDraws();
    Record().PlayerLv = 3;
    random.Push({52, 71, 1});
    EXPECT_EQ(Data().DrawLetter().AwardLetter, LetterType::PollLetter);  // Rb at 50 %: 51 of 100
    EXPECT_EQ(random.TakeDraws().front(), "1..100");
    Data().AddNewFirework("Rb");
    random.Push({31});
    EXPECT_EQ(Data().DrawLetter().FireworkName, "Rc");
}

TEST_F(DrawTest, GetLetterAddsTheLongestComboAndStartsItAgain) {
    Begin();
    FireworkParticleRealExplodeArgs hit;
    hit.explodeInfo.isPlayerShoot = true;
    hit.hitPercent = 0.5f;
    for (int i = 0; i < 3; ++i) {
        Data().OnPlayerFireworksBoom(hit);
    }
    hit.hitPercent = 0.0f;
    Data().OnPlayerFireworksBoom(hit);
    random.Push({1, 1});
    const LetterAwardStruct letter = Data().GetLetter();
    EXPECT_EQ(letter.Combo, 3);
    EXPECT_FLOAT_EQ(letter.Times, 1.33f);
    EXPECT_EQ(Data().PlayerComboMax(), 0);
    EXPECT_EQ(Data().PlayerComboTimes(), 0);
    EXPECT_EQ(
        TakeAnalytics(),
        (std::vector<std::string>{R"(shot {"t_shot":4,"t_miss":1,"t_good":0,"t_great":3,"t_perfect":0})"}));
}

TEST_F(DrawTest, TheFirstWaveSendsNothingAndTheNextOneTheFinishedWave) {
    Begin();
    UnlockInRecord({"Ra"});
    Data().GetClouds(LetterType::PollLetter, 0);
    EXPECT_TRUE(TakeAnalytics().empty());
    Record().SetEarningMap("Hand", "100");
    FireworkParticleRealExplodeArgs hit;
    hit.explodeInfo.isPlayerShoot = true;
    hit.hitPercent = 1.0f;
    Data().OnPlayerFireworksBoom(hit);  // 100 by hand
    FireworkExplodeArgs boom;
    boom.nameID = "Ra";
    for (int i = 0; i < 50; ++i) {
        GameResponse::Firework::onFireworkExplode.Raise(nullptr, &boom);  // 300 automatically
    }
    Away(42);
    Data().GetClouds(LetterType::PostCard, 3);
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{
                  R"(m_mail {"role_level":1,"m_gap":42,"shot_percent":0.33,"m_type":"2","cotype":"3"})"}));
    EXPECT_EQ(Data().PlayerGetGold(), "0");
    EXPECT_EQ(Data().FireworksGetGold(), "0");
}

// "c_num" 2|4 reaches 2, 3 and 4; each cloud draws its slot, scale and thickness.
TEST_F(DrawTest, AWaveDrawsItsCountAndEachCloudFromTheRoleLevelRow) {
    Begin({{"role_levels", R"({"role_levels":[
{"r_levels":1,"unlock":"Hand|Ra","exp":"100","discover":"","c_num":"2|4","c_range":"4|5|6","c_scale":"0.5|1.5","c_thickness":"1|3"},
{"r_levels":2,"unlock":"Rb","exp":"200","discover":"","c_num":"0|0","c_range":"2","c_scale":"1","c_thickness":"2"},
{"r_levels":4,"unlock":"","exp":"0","discover":"","c_num":"1|1","c_range":"3","c_scale":"1","c_thickness":"1"}
]})"}});
    for (int count : {2, 3, 4}) {
        random.Push({count});
        EXPECT_EQ(Data().GetClouds(LetterType::PollLetter, 0).size(), static_cast<std::size_t>(count));
    }
    random.TakeDraws();
    random.Push({2, 2, 1 << 24, 3, 0, 0, 1});
    const std::vector<Cloud> wave = Data().GetClouds(LetterType::PollLetter, 0);
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(wave[0].CloudSpaceNo, 6);
    EXPECT_FLOAT_EQ(wave[0].CloudScale, 1.5f);
    EXPECT_EQ(wave[0].CloudThikness, 3);
    EXPECT_EQ(wave[1].CloudSpaceNo, 4);
    EXPECT_FLOAT_EQ(wave[1].CloudScale, 0.5f);
    EXPECT_EQ(wave[1].CloudThikness, 1);
    EXPECT_EQ(random.TakeDraws(), (std::vector<std::string>{"2..4", "0..2", "0..16777216", "1..3", "0..2",
                                                            "0..16777216", "1..3"}));
    // A row that draws no cloud still gives one, or the wave could never be cleared.
    Record().PlayerLv = 2;
    const std::vector<Cloud> one = Data().GetClouds(LetterType::PollLetter, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].CloudSpaceNo, 2);
    EXPECT_EQ(one[0].CloudThikness, 2);
    // A level the table lacks draws from the nearest lower one.
    Record().PlayerLv = 3;
    EXPECT_EQ(Data().GetClouds(LetterType::PollLetter, 0).size(), 1u);
    EXPECT_TRUE(log.Contains("lv: 3 not existed! clouds of level 2 instead"));
    Record().PlayerLv = 9;
    const std::vector<Cloud> top = Data().GetClouds(LetterType::PollLetter, 0);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].CloudSpaceNo, 3);
}

}  // namespace
