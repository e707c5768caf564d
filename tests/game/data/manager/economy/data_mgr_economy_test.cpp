// The economy of the data manager: payouts, purchases, unlocks, experience and role levels, hits and
// combos, the rating trigger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/big_value.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/flow/game_system.h"
#include "tests/game/flow/manager/game_fixture.h"

namespace {

// Checks how the data side turns game and UI events into changes of the player record, answering
// messages, saves and analytics. A test usually sets money, experience or level directly in the
// record, raises an event or calls the data manager, then reads the record and the messages its
// subscriptions collected. Every test starts from a freshly started game with the analytics queue
// drained, so event lists can be compared whole. Time moves only through the fixture: Play for
// time in the game, Away for time outside it. Amounts are decimal strings, so sums and differences
// go through BigValue.
class EconomyTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        // Drops what the start itself sent. Without this the exact comparisons of TakeAnalytics()
        // further down would also see the start-up events.
        TakeAnalytics();
    }
    // Goes through the UI event, as the button does, so the subscription of the data side is
    // tested too. The args live on this stack frame, so a handler may use the pointer only during
    // Raise.
    void LevelUp(const char* name) {
        LevelUpClickArgs args;
        args.nameID = name;
        args.cost = "999999";  // the button's text is not what the data side charges
        GameResponse::UI::onLevelUpClick.Raise(nullptr, &args);
    }
    void Unlock(const char* name) {
        FireworkUnlockClickArgs args;
        args.nameID = name;
        GameResponse::UI::onFireworkUnlockClick.Raise(nullptr, &args);
    }
    // Calls the data manager directly for a shot of the player. A fraction of 0 is a miss, and
    // isHit is kept in step with it.
    void Hit(float fraction) {
        FireworkParticleRealExplodeArgs args;
        args.explodeInfo.isPlayerShoot = true;
        args.hitPercent = fraction;
        args.isHit = fraction > 0;
        Data().OnPlayerFireworksBoom(args);
    }
    // Gives the money added since the snapshot, as a decimal string. Take the snapshot right
    // before the step under test, or earlier payouts are counted in.
    std::string Gained(const std::string& before) { return BigValue(Record().AllGold) - BigValue(before); }
};

// ---- Payouts ----

TEST_F(EconomyTest, AnAutomaticExplosionPaysItsEarningsAndAHandLaunchedOneIsLeftToTheCombo) {
    std::vector<FireworksBoomMsg> gains;
    // The vector is declared before the subscription because locals are destroyed in reverse
    // order: the list the lambda writes to outlives the subscription.
    engine::Subscription s =
        DataResponse::onBoomGain.Subscribe([&](const FireworksBoomMsg& m) { gains.push_back(m); });
    Record().AllGold = "100";
    Record().PlayerExp = "0";
    FireworkExplodeArgs args;
    args.nameID = "Ra";
    args.worldPos = {1, 2, 3};
    GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    EXPECT_EQ(Record().AllGold, "106");  // revenue 2 x FireStep 3
    EXPECT_EQ(Record().PlayerExp, "6");
    EXPECT_EQ(Data().FireworksGetGold(), "6");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].Gain, "6");
    EXPECT_EQ(gains[0].BoomPos.z, 3.0f);
    args.explodeInfo.isPlayerShoot = true;
    // The same args again, changed only in isPlayerShoot: the money stays at 106, so the flag
    // alone decides whether this path pays.
    GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    EXPECT_EQ(Record().AllGold, "106");
    // A name the record does not hold pays nothing and says why.
    args.explodeInfo.isPlayerShoot = false;
    args.nameID = "Nope";
    GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
    EXPECT_EQ(Record().AllGold, "106");
    EXPECT_TRUE(log.Contains("not in the record, name: Nope"));
}

// A failed multiply answers "-1": paying it would take money, experience and lifetime money down.
TEST_F(EconomyTest, APayoutThatIsNotANonNegativeNumberPaysNothing) {
    Record().AllGold = "50";
    Record().PlayerExp = "5";
    const std::string lifetime = Record().AllPersistenceGold;
    // One sample for each way to be malformed: a sign in front, nothing at all, a sign in the
    // middle, a decimal point. Money, experience and lifetime money must all stay as they were.
    for (const char* bad : {"-1", "", "1-2", "3.5"}) {
        Data().AddAllGold(bad);
    }
    EXPECT_EQ(Record().AllGold, "50");
    EXPECT_EQ(Record().PlayerExp, "5");
    EXPECT_EQ(Record().AllPersistenceGold, lifetime);
    EXPECT_TRUE(log.Contains("refused payout: -1"));
    Data().AddAllGold("7");
    EXPECT_EQ(Record().AllGold, "57");
    EXPECT_EQ(Record().PlayerExp, "12");
    EXPECT_EQ(Record().AllPersistenceGold, BigValue(lifetime) + BigValue("7"));
}

// ---- Purchases ----

TEST_F(EconomyTest, ALevelIsBoughtAtTheTablesCostDownToExactlyZero) {
    std::vector<InformFire> informs;
    engine::Subscription s =
        DataResponse::onLvUpComplete.Subscribe([&](const InformFire& m) { informs.push_back(m); });
    Record().AllGold = "100";  // Ra level 2 costs 100
    const int saves = Record().SaveCount();
    // Four seconds of play give the level_up event below its on_time of 4.
    Play(4.0);
    LevelUp("Ra");
    EXPECT_EQ(Record().AllGold, "0");
    EXPECT_EQ(Record().GetFireworks("Ra")->FireworkLv, 2);
    EXPECT_EQ(Record().SaveCount(), saves + 1);
    ASSERT_EQ(informs.size(), 1u);
    const InformFire& i = informs[0];
    EXPECT_TRUE(i.IsSuc);
    EXPECT_EQ(i.Lv, 2);
    EXPECT_EQ(i.Earnings, "12");  // revenue 4 x FireStep 3
    EXPECT_EQ(i.EarningsSingle, "4");
    // The price of the following level, 3, not the 100 just paid.
    EXPECT_EQ(i.Cost, "200");
    EXPECT_FALSE(i.IsMax);
    EXPECT_FLOAT_EQ(i.ratio, 2.0f / 19.0f);
    EXPECT_FALSE(i.FireList.empty());
    EXPECT_EQ(Record().CountEarnings("Ra"), "12");
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{R"(level_up {"fld":"Ra","level":2,"on_time":4,"off_time":0})"}));
}

TEST_F(EconomyTest, OneShortChangesNothingButSaysSo) {
    std::vector<InformFire> informs;
    engine::Subscription s =
        DataResponse::onLvUpComplete.Subscribe([&](const InformFire& m) { informs.push_back(m); });
    // The price is 100, so this is the closest amount that must still fail. The refusal is
    // announced with IsSuc false, but nothing is saved.
    Record().AllGold = "99";
    const int saves = Record().SaveCount();
    LevelUp("Ra");
    EXPECT_EQ(Record().AllGold, "99");
    EXPECT_EQ(Record().GetFireworks("Ra")->FireworkLv, 1);
    EXPECT_EQ(Record().SaveCount(), saves);
    ASSERT_EQ(informs.size(), 1u);
    EXPECT_FALSE(informs[0].IsSuc);
    EXPECT_EQ(informs[0].FireName, "Ra");
    // Unknown names and top levels announce nothing at all.
    LevelUp("Nope");
    // Level 5 is the top for Hand. The large sum set next rules out missing money as the reason
    // for the silence.
    Record().GetFireworks("Hand")->FireworkLv = 5;
    Record().AllGold = "100000";
    LevelUp("Hand");
    EXPECT_EQ(informs.size(), 1u);
    EXPECT_TRUE(TakeAnalytics().empty());
}

// The last level leaves no stale price: the next cost is empty in the record and in the message.
TEST_F(EconomyTest, BuyingTheTopLevelLeavesNoNextCost) {
    std::vector<InformFire> informs;
    engine::Subscription s =
        DataResponse::onLvUpComplete.Subscribe([&](const InformFire& m) { informs.push_back(m); });
    // One below the top, so this single purchase has to set IsMax and empty the price.
    Record().GetFireworks("Hand")->FireworkLv = 4;
    Record().AllGold = "160";
    LevelUp("Hand");
    ASSERT_EQ(informs.size(), 1u);
    EXPECT_TRUE(informs[0].IsSuc);
    EXPECT_TRUE(informs[0].IsMax);
    EXPECT_EQ(informs[0].Cost, "");
    EXPECT_EQ(Record().GetFireworks("Hand")->FireLvUpCost, "");
    EXPECT_TRUE(Record().GetFireworks("Hand")->IsMax);
}

TEST_F(EconomyTest, AnUnlockPaysOnceOpensTheSpeedUpAndIsNeverBoughtTwice) {
    std::vector<UnLockMsg> unlocks;
    int speedUps = 0;
    engine::Subscription s1 =
        DataResponse::onLockComplete.Subscribe([&](const UnLockMsg& m) { unlocks.push_back(m); });
    // This message is raised with a null pointer, so a listener must not dereference it.
    engine::Subscription s2 = DataResponse::onUnLockSpeed.Subscribe([&](const UnLockSpeedMsg* m) {
        EXPECT_EQ(m, nullptr);
        ++speedUps;
    });
    Data().AddNewFirework("Rb");  // found by a letter: in the record, locked
    Record().PlayerLv = 2;
    Record().AllGold = "600";
    Play(2.0);
    Unlock("Rb");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_TRUE(unlocks[0].IsSuc);
    EXPECT_EQ(unlocks[0].Cost, "1000");
    // 600 less the unlock price of 500. The Cost of 1000 in the message is already the price of
    // the next level.
    EXPECT_EQ(Record().AllGold, "100");
    EXPECT_TRUE(Record().GetFireworks("Rb")->IsUnLock);
    EXPECT_EQ(Record().CountEarnings("Rb"), "20");
    EXPECT_EQ(Record().GetFireworks("Rb")->FireLvUpCost, "1000");  // no longer the unlock price
    EXPECT_TRUE(GameFlags::IsLockAD());
    EXPECT_EQ(speedUps, 1);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{R"(ad_boost {"activity":"1","on_time":2})"}));
    // Again: refused before anything is charged or announced.
    Record().AllGold = "600";
    // The 600 would cover the price again, so the refusal comes from the unlocked state. Unlike a
    // failure for level or money, it sends no message at all, which is why the count stays at 1.
    Unlock("Rb");
    Unlock("Rc");  // not in the record
    EXPECT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(Record().AllGold, "600");
    EXPECT_EQ(Record().CountEarnings("Rb"), "20");
    EXPECT_EQ(speedUps, 1);
    EXPECT_TRUE(log.Contains("nothing to unlock named: Rb"));
}

// The two attempts isolate one condition each: first enough money at too low a level, then the
// right level with 499 of the 500 needed. Both are announced with IsSuc false and leave the record
// unchanged.
TEST_F(EconomyTest, AnUnlockBelowItsRoleLevelOrWithoutTheMoneyFails) {
    std::vector<UnLockMsg> unlocks;
    engine::Subscription s =
        DataResponse::onLockComplete.Subscribe([&](const UnLockMsg& m) { unlocks.push_back(m); });
    Data().AddNewFirework("Rb");
    Record().AllGold = "600";
    Unlock("Rb");  // Rb needs role level 2
    Record().PlayerLv = 2;
    Record().AllGold = "499";
    Unlock("Rb");
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_FALSE(unlocks[0].IsSuc);
    EXPECT_FALSE(unlocks[1].IsSuc);
    EXPECT_FALSE(Record().GetFireworks("Rb")->IsUnLock);
    EXPECT_EQ(Record().AllGold, "499");
    EXPECT_FALSE(GameFlags::IsLockAD());
}

// ---- Experience and role levels ----

TEST_F(EconomyTest, ExperienceStopsAtTheNeedAndTheTopLevelPaysWithoutFailing) {
    std::vector<ExpChangeMsg> changes;
    engine::Subscription s =
        DataResponse::onExpChange.Subscribe([&](const ExpChangeMsg& m) { changes.push_back(m); });
    Record().PlayerExp = "90";
    Data().AddAllGold("50");
    // 90 + 50 would be 140, but experience is capped at the 100 this level needs; the surplus is
    // not carried over.
    EXPECT_EQ(Record().PlayerExp, "100");
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().ExpRate, 1.0f);
    // Level 4 is the top, with a need of "0".
    Record().PlayerLv = 4;
    const std::string before = Record().AllGold;
    Data().AddAllGold("25");
    EXPECT_EQ(Gained(before), "25");
    EXPECT_EQ(Record().PlayerExp, "0");
    // With a need of "0" there is nothing to divide by, so the bar is reported as full while the
    // stored experience is "0".
    EXPECT_FLOAT_EQ(changes.back().ExpRate, 1.0f);
}

TEST_F(EconomyTest, ARoleLevelUpRestartsTheExperienceAndPays45SecondsOfEarnings) {
    UnlockInRecord({"Ra"});  // 2 per second
    std::vector<LvUpMsg> ups;
    std::vector<CollectEarningsMsg> collects;
    engine::Subscription s1 =
        DataResponse::onClickLvUp.Subscribe([&](const LvUpMsg& m) { ups.push_back(m); });
    engine::Subscription s2 =
        DataResponse::onClickCollect.Subscribe([&](const CollectEarningsMsg& m) { collects.push_back(m); });
    Record().PlayerExp = "99";
    GameMgrRelays::onGameMgrLvUp.Raise();
    ASSERT_EQ(ups.size(), 1u);
    // One point short: the answer still comes, with IsSuc false and -1 in place of a level.
    EXPECT_FALSE(ups[0].IsSuc);
    EXPECT_EQ(ups[0].Lv, -1);
    EXPECT_TRUE(log.Contains("Exp not enough: 100, 99"));
    Record().PlayerExp = "100";
    const std::string before = Record().AllGold;
    Play(3.0);
    GameMgrRelays::onGameMgrLvUp.Raise();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(ups[1].IsSuc);
    EXPECT_EQ(ups[1].Lv, 2);
    EXPECT_FALSE(ups[1].IsMax);
    EXPECT_EQ(Record().PlayerLv, 2);
    // 2 per second x 45 seconds. The reward is paid after the experience restarts; in the other
    // order the 90 would be lost from the new bar.
    EXPECT_EQ(Gained(before), "90");
    EXPECT_EQ(Record().PlayerExp, "90");  // the reward moves the new level's bar at once
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].CollectType, CollectEarningsType::LvUp);
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{R"(role_level_up {"role_level":2,"gold":)" +
                                        Record().AllPersistenceGold + R"(,"on_time":3,"off_time":"0"})"}));
}

// Reading the online time for analytics counts nothing twice: after two purchases it is still the
// time played.
TEST_F(EconomyTest, OnlineTimeIsCountedOnce) {
    UnlockInRecord({"Ra"});
    Record().AllGold = "100000";
    Play(60.0);
    LevelUp("Ra");
    LevelUp("Ra");
    Play(40.0);
    const std::int64_t played = Data().FireOnLineAllTime();
    EXPECT_EQ(played, 100);
    runtime->SetApplicationPaused(true);
    // Pausing writes the running session into the record. The hour away that follows must not be
    // added.
    EXPECT_EQ(Record().OnLineAllTime, 100);
    Away(3600);
    runtime->SetApplicationPaused(false);
    Play(20.5);
    // 100 + 20.5 is 120.5, and the fraction is cut off.
    EXPECT_EQ(Data().FireOnLineAllTime(), 120);
}

// ---- Hits and combos ----

struct HitCase {
    float fraction;
    const char* gain;  // of a base of 12345
    FireworksHitType type;
    // The streak expected after this hit. It builds on the rows before it, so the order of the
    // cases matters.
    int streak;
};

TEST_F(EconomyTest, HitFractionsPayTheirShareAndCountTheirType) {
    Record().SetEarningMap("Hand", "12345");
    std::vector<ComboMsg> combos;
    engine::Subscription s = DataResponse::onCombo.Subscribe([&](const ComboMsg& m) { combos.push_back(m); });
    // The shares are 35 %, 70 % and 100 % of the base, rounded down: 12345 x 0.35 = 4320.75 pays
    // 4320, and 12345 x 0.7 = 8641.5 pays 8641. 0.35 still counts as GOOD and 0.7 still as GREAT.
    const HitCase cases[] = {
        {0.2f, "4320", FireworksHitType::GOOD, 1},     {0.35f, "4320", FireworksHitType::GOOD, 2},
        {0.5f, "8641", FireworksHitType::GREAT, 3},    {0.7f, "8641", FireworksHitType::GREAT, 4},
        {0.9f, "12345", FireworksHitType::PERFECT, 5}, {0.0f, "0", FireworksHitType::MISS, 0},
        {1.0f, "12345", FireworksHitType::PERFECT, 1}};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.fraction);
        const std::string before = Record().AllGold;
        Hit(c.fraction);
        EXPECT_EQ(Gained(before), c.gain);
        ASSERT_FALSE(combos.empty());
        EXPECT_EQ(combos.back().HitType, c.type);
        EXPECT_EQ(combos.back().ComboTimes, c.streak);
        EXPECT_EQ(DataMgr::GetHitType(c.fraction), c.type);
    }
    EXPECT_EQ(Data().PlayerComboMax(), 5);  // a miss ends the streak, not the longest one
    // The order is miss, good, great, perfect.
    EXPECT_EQ(Data().HitCounts(), (std::array<int, 4>{1, 2, 2, 2}));
    // 2 x 4320 + 2 x 8641 + 2 x 12345: the sum of the rounded payouts, not a rounded sum.
    EXPECT_EQ(Data().PlayerGetGold(), "50612");
}

TEST_F(EconomyTest, TheComboBreaksOnceFiveSecondsOfGameTimeAfterTheLastHit) {
    int breaks = 0;
    engine::Subscription s = DataResponse::onComboBreak.Subscribe([&] { ++breaks; });
    Hit(0.5f);
    Play(3.0);
    Hit(0.5f);  // starts the five seconds again
    // Seven seconds after the first hit but only four after the second, so the streak of 2 still
    // stands.
    Play(4.0);
    EXPECT_EQ(breaks, 0);
    EXPECT_EQ(Data().PlayerComboTimes(), 2);
    // Paused games do not count down.
    GameSystem::Instance()->PauseGame();
    Play(10.0);
    EXPECT_EQ(breaks, 0);
    GameSystem::Instance()->ResumeGame();
    // 4 + 1.2 = 5.2 seconds of game time since the last hit; the ten paused seconds do not count.
    Play(1.2);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(Data().PlayerComboTimes(), 0);
    EXPECT_EQ(Data().PlayerComboMax(), 2);
    // Well past another five seconds: the break must not repeat without a new hit.
    Play(10.0);
    EXPECT_EQ(breaks, 1);
    // A miss cancels the pending break.
    Hit(0.5f);
    Hit(0.0f);
    Play(6.0);
    EXPECT_EQ(breaks, 1);
}

// The shot analytics read the counts, so they are kept whether or not a combo widget listens.
TEST_F(EconomyTest, HitsAreCountedWithoutAnyScreen) {
    Hit(0.9f);
    Hit(0.0f);
    Hit(0.3f);
    EXPECT_EQ(Data().HitCounts(), (std::array<int, 4>{1, 1, 0, 1}));
    // Drawing the letter sends the shot event and sets the counts back to zero. t_shot is the sum
    // of the four counts, here 1 + 1 + 0 + 1 = 3.
    Data().GetLetter();
    const std::vector<std::string> events = TakeAnalytics();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), R"(shot {"t_shot":3,"t_miss":1,"t_good":1,"t_great":0,"t_perfect":1})");
    EXPECT_EQ(Data().HitCounts(), (std::array<int, 4>{}));
}

// ---- Rating ----

TEST_F(EconomyTest, EveryVideoFromTheThirdAsksForARatingUntilItIsAnswered) {
    int asks = 0;
    engine::Subscription s =
        DataResponse::onTriggerCommend.Subscribe([&](const TriggerCommendMsg&) { ++asks; });
    for (int video = 1; video <= 4; ++video) {
        // The setter itself raises the request, so the count goes up one by one: videos 3 and 4
        // ask, which makes two.
        Data().SetVideoCount(Data().VideoCount() + 1);
    }
    EXPECT_EQ(asks, 2);
    CommendOperationArgs answer;
    answer.opType = OperationType::SendFeedback;
    GameMgrRelays::onGuideComplete.Raise(answer);
    EXPECT_TRUE(Data().RateState());
    // A fifth video would ask again if the answer had not set the rate state.
    Data().SetVideoCount(5);
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{R"(vote_guide {"tr_type":"1","ac_type":"3"})"}));
}

TEST_F(EconomyTest, TheMailCollectionWindowSendsItsAnalyticsAndClearsTheNewMarks) {
    Record().PlayerLv = 3;
    Data().AddLetter(1);
    Data().AddPostCard(2);
    // Another window first: the single event expected below shows that this one sends nothing.
    Data().OnWindowShow("Panel_Game");
    Data().OnWindowShow("Panel_MailCollection");
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{R"(letter_clec {"clec_open":3})"}));
    Data().OnWindowHide("Panel_MailCollection");
    EXPECT_EQ(Record().PlayerLettersNew, 0);
    EXPECT_EQ(Record().PlayerPostCardsNew, 0);
    // Postcard 2 sits at index 1. Hiding the window clears the new mark but keeps the ownership.
    EXPECT_FALSE(Data().GetLocalPostCards()[1].IsNew);
    EXPECT_TRUE(Data().GetLocalPostCards()[1].IsOwner);
}

#ifndef NDEBUG
// Built only without NDEBUG. The 43200 equals 2 per second over 21600 seconds, so the amount
// follows the unlocked fireworks.
TEST_F(EconomyTest, AddMoneyIsADeveloperOperation) {
    UnlockInRecord({"Ra"});
    const std::string before = Record().AllGold;
    Data().AddMoney();
    EXPECT_EQ(Gained(before), "43200");
}
#endif

}  // namespace
