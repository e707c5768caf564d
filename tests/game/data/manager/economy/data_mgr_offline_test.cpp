// Background and return: the leave time, the offline check and its reward, the video offer, the
// daily activity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/big_value.h"
#include "game/flow/data_response.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_response.h"
#include "tests/game/flow/manager/game_fixture.h"

namespace {

class OfflineTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        UnlockInRecord({"Ra"});  // 2 per second
        mOffline = DataResponse::onOffLineEarnings.Subscribe(
            [this](const OffLineEarningsMsg& m) { offers.push_back(m); });
        TakeAnalytics();
    }
    // Goes to the background for `seconds` of wall-clock time and comes back.
    void Leave(double seconds) {
        runtime->SetApplicationPaused(true);
        Away(seconds);
        runtime->SetApplicationPaused(false);
    }
    void Collect(bool video, const std::string& amount, int multiple, int seconds) {
        OfflineEarningCollectArgs args;
        args.isVideoCollect = video;
        args.offLineEarnings = amount;
        args.multiple = multiple;
        args.offlineTotalTime = seconds;
        GameResponse::UI::onOfflineEarningsCollect.Raise(nullptr, &args);
    }
    void VideoReady(bool ready) { native->Answer("IsRewardVideoSuc", engine::NativeValue(ready)); }
    std::string Gained(const std::string& before) { return BigValue(Record().AllGold) - BigValue(before); }

    std::vector<OffLineEarningsMsg> offers;

private:
    engine::Subscription mOffline;
};

struct AwayCase {
    double seconds;
    bool window;
    int shown;
    const char* earnings;
};

// 200 s are paid silently; 400 s open the window; 10 h show 10 h and pay 6 h; 20 h show 12 h.
TEST_F(OfflineTest, TimeAwayIsPaidUpToSixHoursAndShownUpToTwelve) {
    VideoReady(true);
    const AwayCase cases[] = {{200, false, 200, "400"},
                              {400, true, 400, "800"},
                              {10 * 3600, true, 36000, "43200"},
                              {20 * 3600, true, 43200, "43200"}};
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        offers.clear();
        const std::string before = Record().AllGold;
        Leave(c.seconds);
        EXPECT_EQ(Data().CurOffTime(), c.shown);
        if (!c.window) {
            EXPECT_TRUE(offers.empty());
            EXPECT_EQ(Gained(before), c.earnings);
            continue;
        }
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].Seconds, c.shown);
        EXPECT_EQ(offers[0].OffLineEarnings, c.earnings);
        EXPECT_EQ(GameFlowState::CurState(), GameState::OffReturn);
        EXPECT_EQ(Gained(before), "0");
        Collect(false, offers[0].OffLineEarnings, 0, offers[0].Seconds);
        EXPECT_EQ(Gained(before), c.earnings);
        EXPECT_EQ(GameFlowState::CurState(), GameState::Normal);
    }
}

TEST_F(OfflineTest, WithoutAVideoTheCheckWaitsTenSecondsOfGameTimeAtMost) {
    VideoReady(false);
    Leave(1000);
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(Data().IsOffReturnPending());
    Play(9.5);
    EXPECT_TRUE(offers.empty());
    Play(1.0);
    ASSERT_EQ(offers.size(), 1u);
    // The time away is measured when the check ends: the seconds of waiting count too.
    EXPECT_GE(offers[0].Seconds, 1009);
    EXPECT_LE(offers[0].Seconds, 1010);
    // A video becoming available ends the wait early.
    offers.clear();
    Collect(false, "0", 0, 0);
    Leave(1000);
    Play(3.1);
    VideoReady(true);
    Play(1.0);
    EXPECT_EQ(offers.size(), 1u);
}

// A second pause inside the wait settles the first check, so each absence is paid once: neither
// twice (two checks on one leave time) nor never (the leave time overwritten).
TEST_F(OfflineTest, OnePendingCheckPaysEachAbsenceOnce) {
    VideoReady(false);
    const std::string before = Record().AllGold;
    Leave(100);
    Play(2.0);
    Leave(100);
    const std::int64_t first = Record().OffLineAllTime;
    EXPECT_GE(first, 101);
    EXPECT_LE(first, 102);
    EXPECT_EQ(Gained(before), std::to_string(2 * first));
    Play(2.0);
    EXPECT_TRUE(Data().IsOffReturnPending());
    Play(11.0);
    EXPECT_FALSE(Data().IsOffReturnPending());
    const std::int64_t second = Record().OffLineAllTime - first;
    EXPECT_GE(second, 109);
    EXPECT_LE(second, 110);
    EXPECT_EQ(Gained(before), std::to_string(2 * (first + second)));
    // Nothing is left to pay on the next return.
    Play(20.0);
    EXPECT_EQ(Record().OffLineAllTime, first + second);
}

// After the check the leave time is used up: a start without a pause in between (a crash) pays
// nothing for the time played since.
TEST_F(OfflineTest, TheLeaveTimeIsConsumed) {
    VideoReady(true);
    Leave(1000);
    ASSERT_EQ(offers.size(), 1u);
    Collect(false, offers[0].OffLineEarnings, 0, 1000);
    Play(120.5);
    offers.clear();
    const std::string before = Record().AllGold;
    Data().OffReturn();
    EXPECT_EQ(Data().CurOffTime(), 120);  // the time since the check, not since the pause
    EXPECT_TRUE(offers.empty());          // under 300 s: paid silently
    EXPECT_EQ(Gained(before), "240");
}

TEST_F(OfflineTest, PlainCollectionsRaiseTheVideoOfferAndAVideoResetsIt) {
    VideoReady(true);
    std::vector<int> offered;
    for (int round = 0; round < 5; ++round) {
        offers.clear();
        Leave(4000);
        ASSERT_EQ(offers.size(), 1u);
        offered.push_back(offers[0].Mutiple);
        Collect(false, offers[0].OffLineEarnings, 0, offers[0].Seconds);
    }
    EXPECT_EQ(offered, (std::vector<int>{2, 3, 4, 5, 5}));
    // Less than an hour away does not raise it.
    offers.clear();
    Leave(1000);
    Collect(false, offers.at(0).OffLineEarnings, 0, 1000);
    EXPECT_EQ(Record().OffLineEarningsTimesReal, 5);
    offers.clear();
    Leave(4000);
    const std::string before = Record().AllGold;
    const int videos = Data().VideoCount();
    Collect(true, offers.at(0).OffLineEarnings, 5, 4000);
    EXPECT_EQ(Gained(before), BigValue(offers[0].OffLineEarnings) * BigValue("5"));
    EXPECT_EQ(Record().OffLineEarningsTimesReal, 2);
    EXPECT_EQ(Data().VideoCount(), videos + 1);
}

TEST_F(OfflineTest, OnlyTheFirstCollectionOfARunSendsItsAnalyticsAndMessage) {
    VideoReady(true);
    std::vector<CollectEarningsMsg> collects;
    engine::Subscription s =
        DataResponse::onClickCollect.Subscribe([&](const CollectEarningsMsg& m) { collects.push_back(m); });
    Leave(1000);
    Collect(true, offers.at(0).OffLineEarnings, 2, 1000);
    offers.clear();
    Leave(1000);
    Collect(false, offers.at(0).OffLineEarnings, 0, 1000);
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].CollectType, CollectEarningsType::OffLine);
    EXPECT_EQ(collects[0].EarningsValue, "4000");
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{
                  R"(enter {"off_time_once":1000,"co_type":"2","ad_ready":"no","from":"push"})"}));
}

// The window shows only the newest reward; one announced before and never collected is paid plainly.
TEST_F(OfflineTest, AnUncollectedRewardIsPaidBeforeANewOneReplacesIt) {
    VideoReady(true);
    const std::string before = Record().AllGold;
    Leave(1000);
    Leave(500);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(Gained(before), "2000");
    EXPECT_EQ(Data().UnpaidOfflineEarnings(), "1000");
    EXPECT_TRUE(log.Contains("offline reward replaced before it was collected, paid plainly: 2000"));
    Collect(false, offers[1].OffLineEarnings, 0, 500);
    EXPECT_EQ(Gained(before), "3000");
    EXPECT_EQ(Data().UnpaidOfflineEarnings(), "");
}

TEST_F(OfflineTest, RepeatedPauseAndResumeReportsChangeNothing) {
    VideoReady(true);
    int befores = 0;
    engine::Subscription s = DataResponse::onApplicationPauseBefore.Subscribe([&](bool) { ++befores; });
    Data().GameStateChange(true);
    const std::int64_t leave = Record().LeaveTime;
    Away(600);
    Data().GameStateChange(true);
    EXPECT_EQ(Record().LeaveTime, leave);
    Data().GameStateChange(false);
    Data().GameStateChange(false);
    EXPECT_EQ(befores, 2);
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(OfflineTest, NoEarningsNoOffer) {
    VideoReady(true);
    Record().GetFireworks("Ra")->IsUnLock = false;  // only the hand-launched firework is left
    Leave(5000);
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(Record().OffLineAllTime, 5000);
}

// A returning player's daily activity is decided against the loaded record's leave time.
TEST_F(OfflineTest, TheDailyActivityIsSentOnANewDayOnly) {
    EXPECT_EQ(NativeCalls("SendProperty").size(), 0u);  // cleared by TakeAnalytics in SetUp
    Restart();                                          // left just now: the same day
    EXPECT_TRUE(NativeCalls("SendProperty").empty());
    native->ClearCalls();
    runtime->SetApplicationPaused(true);  // leaves today
    Away(2 * 86400);
    Restart();
    EXPECT_EQ(NativeCalls("SendProperty"),
              (std::vector<std::string>{"SendProperty(\"activeDay\", \"1\", 1) -> void"}));
}

}  // namespace
