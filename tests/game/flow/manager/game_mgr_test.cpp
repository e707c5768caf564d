/*
 * Plays the game through its event hubs and checks what comes out of it. The tests raise
 * GameResponse events as windows and fireworks would, or call the game's ad callbacks themselves,
 * and let time pass with Play. They read the results from the DataResponse messages, the record,
 * the native calls, the analytics and the log. BoostLog gathers the speed messages for the boost
 * tests, and CollectTest runs one letter collection per table row. Each test calls StartGame
 * before it raises anything, and what is subscribed earlier also hears the start-up messages.
 */
#include "game/flow/manager/game_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/game_time.h"
#include "game/data/big_value.h"
#include "game/flow/data_response.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_response.h"
#include "game/flow/game_system.h"
#include "game/flow/manager/game_start_state.h"
#include "tests/game/flow/manager/game_fixture.h"

namespace {

using game_test::GameFixture;

// The boost messages, written down in the order they come.
class BoostLog {
public:
    BoostLog() {
        mState = DataResponse::onSpeedState.Subscribe(
            [this](const SpeedStateMsg& m) { lines.push_back("state " + std::to_string(m.Multiple)); });
        // Ticks and the end of a boost arrive through the same event, told apart by IsSpeedOver.
        // Ticks come by the hundred, so they are counted instead of being listed with the state
        // changes.
        mSpeed = DataResponse::onSpeed.Subscribe([this](const SpeedMsg& m) {
            if (m.IsSpeedOver) {
                lines.push_back("over " + std::to_string(m.Multiple) + " " + std::to_string(m.RemainTime));
            } else {
                // The multiple is the index into arrays of four, so it must lie between 0 and 3.
                // The boosts started with a BoostLog listening are 2 and 3.
                ++ticks[m.Multiple];
                lastRemain[m.Multiple] = m.RemainTime;
            }
        });
    }
    std::vector<std::string> lines;
    int ticks[4] = {};
    float lastRemain[4] = {};

private:
    engine::Subscription mState;
    engine::Subscription mSpeed;
};

class GameMgrTest : public GameFixture {
protected:
    // The hub gets the address of a local, which is valid until Raise returns. A click asks for a
    // boost but announces none; the tests then call OnTwiceCallBack or OnTripleCallBack in place
    // of the ad's answer.
    void Click(int multiple, float duration = 10.0f, ClickState state = ClickState::Normal) {
        BoosterClickArgs args;
        args.id = 7;
        args.multiple = multiple;
        args.duration = duration;
        args.currentClickState = state;
        GameResponse::UI::onBoosterClick.Raise(nullptr, &args);
    }
    std::string MuValue() { return Record().MuValue; }
};

// ---- Start-up ----

TEST_F(GameMgrTest, ANewPlayerStartsOnceWithTheFirstWaveAndNoOfflineCheck) {
    // Both subscriptions must come before StartGame, because the first wave is already raised
    // while it runs.
    int starts = 0;
    std::vector<CloudMsg> waves;
    engine::Subscription s1 = DataResponse::onStartGame.Subscribe([&] { ++starts; });
    engine::Subscription s2 =
        DataResponse::onTriggerCloudShow.Subscribe([&](const CloudMsg& m) { waves.push_back(m); });
    StartGame();
    Play(2.0);
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_FALSE(waves[0].Clouds.empty());
    EXPECT_EQ(log.Count("Start Game!"), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), GameMgr::kFrameRate);
    EXPECT_EQ(engine::Time::vSyncCount(), 0);
    EXPECT_TRUE(GameMgr::IsNewer());
    EXPECT_FALSE(Data().IsOffReturnPending());
    // Time is counted in ticks of 1e7 per second, and the game is entered one frame of 1/45 s
    // after the start: 1e7 / 45 = 222222.2, which the added 0.5 and the cast round to 222222.
    EXPECT_EQ(GameMgr::EnterGameTime(),
              game_test::StartTicks() + static_cast<std::int64_t>(1e7 / 45.0 + 0.5));
    EXPECT_NE(GameSystem::InstanceNotAutoCreate(), nullptr);
    // The native side reported readiness inside the start step, and the data manager heard it.
    EXPECT_EQ(NativeCalls("SendProperty"),
              (std::vector<std::string>{"SendProperty(\"activeDay\", \"1\", 1) -> void"}));
    // No opening animation in this scene: logged, and the game started as soon as it was ready.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no start animator"));
}

TEST_F(GameMgrTest, AReturningPlayerGetsTheOfflineCheckAtTheStart) {
    // The first run leaves a record behind, and the second run finds it, which makes the player a
    // returning one.
    StartGame();
    Restart();
    EXPECT_FALSE(GameMgr::IsNewer());
    // No video can be shown (the recording side answers false): the check waits for one.
    EXPECT_TRUE(Data().IsOffReturnPending());
    // No video turns up, so the wait must end by itself within these 10.5 s.
    Play(10.5);
    EXPECT_FALSE(Data().IsOffReturnPending());
}

// ---- Boosts ----

TEST_F(GameMgrTest, ABoosterClickAsksForItsAdWritesMuValueAndSendsAnalytics) {
    StartGame();
    TakeAnalytics();
    Play(3.0);
    Click(2, 10.0f, ClickState::Boosting);
    EXPECT_EQ(MuValue(), "2");
    Click(3, 10.0f, ClickState::NoVideo);
    // MuValue follows the click, not the ad's answer: it reads "3" although the 3x never starts.
    EXPECT_EQ(MuValue(), "3");
    Click(5);
    EXPECT_EQ(MuValue(), "5");
    EXPECT_EQ(NativeCalls("ShowInterstitialAD"),
              (std::vector<std::string>{"ShowInterstitialAD(\"interstitial_speedup\", 0, 0) -> void"}));
    // No video can be played on the recording side: the request is refused at once, nothing starts.
    EXPECT_EQ(Game().TripleSpeedTimer(), nullptr);
    // The activity follows the click state: 3 for Boosting, 4 for NoVideo, 2 for Normal. The 3 s
    // played before the clicks come back as on_time.
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{R"(ad_boost {"b_type":"2","activity":"3","on_time":3})",
                                        R"(ad_boost {"b_type":"3","activity":"4","on_time":3})",
                                        R"(ad_boost {"b_type":"5","activity":"2","on_time":3})"}));
}

TEST_F(GameMgrTest, BoostsFollowTheirTable) {
    StartGame();
    BoostLog boosts;
    // 2x, 2x again (not restarted, announced again), then a 3x video: the 2x ends first.
    Click(2, 10.0f);
    Game().OnTwiceCallBack(true);
    Play(1.0);
    // The 2x does not depend on the ad's result: even false announces it again, while a false
    // answer for the 3x, further down, changes nothing.
    Game().OnTwiceCallBack(false);
    EXPECT_EQ(boosts.lines, (std::vector<std::string>{"state 2", "state 2"}));
    EXPECT_NEAR(Game().TwiceSpeedTimer()->GetRemainTime(), 9.0f, 0.05f);
    const int videos = Data().VideoCount();
    Game().OnTripleCallBack(true);
    EXPECT_EQ(boosts.lines, (std::vector<std::string>{"state 2", "state 2", "over 2 0.000000", "state 3"}));
    EXPECT_EQ(Data().VideoCount(), videos + 1);
    EXPECT_EQ(Game().CurrentSpeedMultiple(), 3);
    // A failed video changes nothing.
    boosts.lines.clear();
    Game().OnTripleCallBack(false);
    EXPECT_TRUE(boosts.lines.empty());
    // 2x bought 3 s into the 3x: both count down, the 3x stays announced; when it ends the 2x is
    // announced again, until it ends too.
    Play(3.0);
    Game().OnTwiceCallBack(true);
    // The 2x is announced first and the 3x right after it, so the last message heard names the
    // boost in force.
    EXPECT_EQ(boosts.lines, (std::vector<std::string>{"state 2", "state 3"}));
    EXPECT_EQ(Game().CurrentSpeedMultiple(), 3);
    EXPECT_EQ(MuValue(), "3");
    // Now 3 + 6.5 = 9.5 s into the 3x, just short of its end, so no new line may appear.
    Play(6.5);
    EXPECT_EQ(boosts.lines, (std::vector<std::string>{"state 2", "state 3"}));
    // At 10.5 s the 3x is over. The 2x, bought at 3 s, has used 7.5 s of its 10 s and takes over
    // with 2.5 s left.
    Play(1.0);
    EXPECT_EQ(boosts.lines, (std::vector<std::string>{"state 2", "state 3", "over 3 0.000000", "state 2"}));
    EXPECT_EQ(MuValue(), "2");
    EXPECT_EQ(Game().CurrentSpeedMultiple(), 2);
    // Longer than the 2.5 s left. With no boost running MuValue is "0", but the multiple is 1.
    Play(3.0);
    EXPECT_EQ(boosts.lines.back(), "over 2 0.000000");
    EXPECT_EQ(MuValue(), "0");
    EXPECT_EQ(Game().CurrentSpeedMultiple(), 1);
    // Shows that the 2x also ticks while the 3x covers it: it was the announced boost for about 1
    // s and 2.5 s, which is some 160 frames of 1/45 s.
    EXPECT_GT(boosts.ticks[2], 400);
    EXPECT_GT(boosts.ticks[3], 400);
}

TEST_F(GameMgrTest, BoostsFreezeWithTheShootersAndWithTheGame) {
    StartGame();
    Click(2, 10.0f);
    Game().OnTwiceCallBack(true);
    ShooterPauseOrResumeArgs pause;
    pause.isPauseState = true;
    GameResponse::Firework::onShooterPauseOrResume.Raise(nullptr, &pause);
    Play(5.0);
    EXPECT_NEAR(Game().TwiceSpeedTimer()->GetRemainTime(), 10.0f, 0.05f);
    pause.isPauseState = false;
    GameResponse::Firework::onShooterPauseOrResume.Raise(nullptr, &pause);
    Play(2.0);
    // 10 s less the 2 s played after the resume; the 5 s of the pause do not count. The tolerance
    // of 0.05 s leaves room for about two frames of 1/45 s.
    EXPECT_NEAR(Game().TwiceSpeedTimer()->GetRemainTime(), 8.0f, 0.05f);
    GameSystem::Instance()->PauseGame();
    Play(5.0);
    EXPECT_NEAR(Game().TwiceSpeedTimer()->GetRemainTime(), 8.0f, 0.05f);
}

// ---- Letters ----

struct CollectCase {
    const char* name;
    LetterType type;
    bool video;
    // When true, the native side answers that an interstitial is ready, which turns the cotype of
    // a poll letter from "0" into "1".
    bool interstitialReady;
    const char* earnings;
    int adAwardMul;
    const char* paid;  // money added
    CollectEarningsType collectType;
    const char* cotype;  // the next wave's ad state, as the wave analytics send it
    int videosCounted;
};

class CollectTest : public GameMgrTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, PaysMarksAndDrawsTheNextWave) {
    const CollectCase& c = GetParam();
    int waves = 0;
    engine::Subscription s2 = DataResponse::onTriggerCloudShow.Subscribe([&](const CloudMsg&) { ++waves; });
    // The start draws a wave of its own. It is checked and the counter cleared, so that the later
    // count is the wave drawn by the collection.
    StartGame();
    EXPECT_EQ(waves, 1);
    waves = 0;
    if (c.interstitialReady) {
        native->Answer("IsInterstitialADSuc", engine::NativeValue(true));
    }
    std::vector<CollectEarningsMsg> collects;
    engine::Subscription s1 =
        DataResponse::onClickCollect.Subscribe([&](const CollectEarningsMsg& m) { collects.push_back(m); });
    TakeAnalytics();
    LetterCollectArgs args;
    args.isVideoCollect = c.video;
    args.srcData.AwardLetter = c.type;
    args.srcData.LetterEarnings = c.earnings;
    args.srcData.AdAwardMul = c.adAwardMul;
    args.srcData.Combo = 2;  // comboRate 1.1: 1.21
    if (c.type == LetterType::PostCard) {
        // The last value becomes the card's bit in the record: 2 sets 1 << 2 = 4 in
        // PlayerPostCards. The special letter below has 1 and sets 1 << 1 = 2 in PlayerLetters.
        args.srcData.Content = std::make_shared<MailInfo>(MailInfo{"", "Card two", "", 2});
    } else if (c.type == LetterType::SpecialLetter) {
        args.srcData.Content = std::make_shared<MailInfo>(MailInfo{"First letter", "Hello", "A friend", 1});
        args.srcData.FireworkName = "Rb";
    }
    const std::string before = Record().AllGold;
    const int videos = Data().VideoCount();
    GameResponse::UI::onLetterCollect.Raise(nullptr, &args);

    EXPECT_EQ(BigValue(Record().AllGold) - BigValue(before), c.paid);
    EXPECT_EQ(Data().VideoCount() - videos, c.videosCounted);
    EXPECT_EQ(waves, 1);
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].EarningsValue, c.paid);
    EXPECT_EQ(collects[0].CollectType, c.collectType);
    EXPECT_EQ(Record().PlayerPostCards, c.type == LetterType::PostCard ? std::int64_t{1} << 2 : 0);
    EXPECT_EQ(Record().PlayerLetters, c.type == LetterType::SpecialLetter ? std::int64_t{1} << 1 : 0);
    EXPECT_EQ(Data().IsExistFirework("Rb"), c.type == LetterType::SpecialLetter);
    const std::vector<std::string> events = TakeAnalytics();
    ASSERT_FALSE(events.empty());
    // The wave is drawn after the payment, so its event is the last one and carries the ad state
    // of this collection.
    EXPECT_NE(events.back().find(std::string("\"cotype\":\"") + c.cotype + "\""), std::string::npos)
        << events.back();
}

// Each row becomes a test named after its name field, so names must be unique. The poll rows carry
// an ad multiple of 2 but are collected without a video, so they pay 1000 x 1.21 = 1210 and not
// 2420.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectTest,
    ::testing::Values(
        // A special letter by video pays only earnings x combo multiple and counts no video.
        CollectCase{"special", LetterType::SpecialLetter, true, false, "1000", 0, "1210",
                    CollectEarningsType::Letter, "0", 0},
        // A postcard by video: earnings x (1.21 x 3), the ad multiple goes with the next wave.
        CollectCase{"postcard", LetterType::PostCard, true, false, "1000", 3, "3630",
                    CollectEarningsType::PostCard, "3", 1},
        CollectCase{"pollReady", LetterType::PollLetter, false, true, "1000", 2, "1210",
                    CollectEarningsType::PollLetter, "1", 0},
        CollectCase{"pollNotReady", LetterType::PollLetter, false, false, "1000", 2, "1210",
                    CollectEarningsType::PollLetter, "0", 0},
        // A failed draw's empty record or a malformed amount pays nothing; the next wave still comes.
        CollectCase{"empty", static_cast<LetterType>(0), false, false, "", 0, "0",
                    CollectEarningsType::Letter, "0", 0},
        CollectCase{"malformed", LetterType::PollLetter, false, false, "1-2", 0, "0",
                    CollectEarningsType::PollLetter, "0", 0}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return std::string(param.param.name); });

TEST_F(GameMgrTest, AClearedSkyDrawsALetterUnlessTheOfflineWindowIsOpen) {
    StartGame();
    std::vector<LetterMsg> letters;
    engine::Subscription s =
        DataResponse::onLotteryLetter.Subscribe([&](const LetterMsg& m) { letters.push_back(m); });
    // Set by hand in place of an open offline window. In this state a cleared sky is noted in
    // IsCloudsOver and no letter is drawn.
    GameMgr::SetGameCurState(GameState::OffReturn);
    GameResponse::Firework::onAllCloudFinishDestroyed.Raise(nullptr, nullptr);
    EXPECT_TRUE(letters.empty());
    EXPECT_TRUE(Data().IsCloudsOver);
    // Collecting the offline reward draws the letter that waited.
    OfflineEarningCollectArgs collect;
    collect.offLineEarnings = "0";
    collect.multiple = 2;
    GameResponse::UI::onOfflineEarningsCollect.Raise(nullptr, &collect);
    // Collecting returns the game to Normal and uses up the note, so the waiting letter is drawn
    // once.
    EXPECT_EQ(GameMgr::GameCurState(), GameState::Normal);
    EXPECT_FALSE(Data().IsCloudsOver);
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_NE(letters[0].Letter.AwardLetter, static_cast<LetterType>(0));
    GameResponse::Firework::onAllCloudFinishDestroyed.Raise(nullptr, nullptr);
    EXPECT_EQ(letters.size(), 2u);
}

TEST_F(GameMgrTest, CollectionItemsSendTheirAnalyticsAndHints) {
    StartGame();
    std::vector<std::string> hints;
    engine::Subscription s =
        DataResponse::onFaoritesShow.Subscribe([&](const FaoritesMsg& m) { hints.push_back(m.Content); });
    TakeAnalytics();
    // The index counts from 0 and the analytics from 1: index 2 is sent as 3, index 40 as 41.
    MailCollectionItemOpenArgs args;
    args.type = ItemType::Postcard;
    args.index = 2;  // postcard 3 needs 2 unlocked fireworks
    GameResponse::UI::onMailCollectionItemOpen.Raise(nullptr, &args);
    args.postcardData.IsOwner = true;
    GameResponse::UI::onMailCollectionItemOpen.Raise(nullptr, &args);
    args.type = ItemType::Mail;
    // The postcard's IsOwner is still true here, but it does not count for a letter: the hint and
    // the check event come all the same.
    args.index = 0;
    GameResponse::UI::onMailCollectionItemOpen.Raise(nullptr, &args);
    // A postcard the tables do not have: no hint, and nothing fails.
    args.type = ItemType::Postcard;
    args.index = 40;
    args.postcardData.IsOwner = false;
    GameResponse::UI::onMailCollectionItemOpen.Raise(nullptr, &args);
    EXPECT_EQ(hints, (std::vector<std::string>{"After the 2nd firework", "With the 3rd firework"}));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   R"(letter_clec {"celc_check":3})", R"(letter_clec {"clec_read":3})",
                                   R"(letter_clec {"celc_check":1})", R"(letter_clec {"celc_check":41})"}));
    EXPECT_TRUE(log.Contains("no hint for postcard 41"));
}

TEST_F(GameMgrTest, TheRelaysReachTheDataManager) {
    StartGame();
    Record().PlayerExp = "100";
    GameResponse::UI::onRoleLevelUpClick.Raise(nullptr, nullptr);
    EXPECT_EQ(Record().PlayerLv, 2);
    CommendOperationArgs rate;
    // Even closing without an answer sets IsRate.
    rate.opType = OperationType::CloseDirectly;
    GameResponse::UI::onCommendOperation.Raise(nullptr, &rate);
    EXPECT_TRUE(Record().IsRate);
    FireworkParticleRealExplodeArgs hit;
    hit.explodeInfo.isPlayerShoot = true;
    hit.hitPercent = 0.5f;
    GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &hit);
    EXPECT_EQ(Data().PlayerComboTimes(), 1);
}

#ifndef NDEBUG
TEST_F(GameMgrTest, TheDeveloperCheatAddsSixHoursOfEarnings) {
    StartGame();
    UnlockInRecord({"Ra"});
    // The difference is compared, so gold held before the call does not matter.
    const std::string before = Record().AllGold;
    Game().AddMoney();
    EXPECT_EQ(BigValue(Record().AllGold) - BigValue(before), "43200");  // 2 per second x 21600
}
#endif

}  // namespace
