// The offline reward, the collected-amount window and the rating prompt through their real templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/game_helper.h"
#include "tests/game/ui/letter_test_support.h"

namespace {

using letter_test::Deref;
using letter_test::LetterTest;

// Records what the reward panels announce. The two UI events and the rating hook write into plain
// fields, so a test can drive the windows by taps and afterwards compare what was collected.
class RewardPanelsTest : public LetterTest {
protected:
    void SetUp() override {
        LetterTest::SetUp();
        offlineCollects = GameResponse::UI::onOfflineEarningsCollect.Subscribe(
            [this](engine::Object*, const OfflineEarningCollectArgs* args) {
                // The arguments arrive as a pointer, so a copy is stored; the tests read it long
                // after the event has returned.
                offline.push_back(Deref(args));
            });
        operations = GameResponse::UI::onCommendOperation.Subscribe(
            [this](engine::Object*, const CommendOperationArgs* args) {
                ops.emplace_back(args->opType, args->starCount);
            });
        // The hook only counts its calls here, so a test can tell that the rating page was asked
        // for without one being opened.
        GameHelper::Hooks().turnToRate = [this] { ++ratePages; };
    }
    void TearDown() override {
        // The event callbacks and the hook all capture this fixture, so they are detached before
        // it goes away; a later event or rating would otherwise run a lambda on a dead object.
        offlineCollects.Unsubscribe();
        operations.Unsubscribe();
        GameHelper::Hooks().turnToRate = nullptr;
        LetterTest::TearDown();
    }

    // Wraps an offer as the context data a window is opened with. The message travels in a
    // std::any, so a reader has to ask for exactly OffLineEarningsMsg. The amount is a string of
    // digits, not a number.
    static UIWindowData Offer(std::string earnings, int seconds, int multiple) {
        return std::make_shared<UIWindowContextData>(
            "", std::any(OffLineEarningsMsg{std::move(earnings), seconds, multiple}));
    }
    // Finds the object at `path` below window W and returns its text as a copy. Both lookups go
    // through Deref, so the path must name an existing object that carries a Text component.
    template <class W>
    std::string Label(std::string_view path) {
        engine::GameObject& part = Deref(Part<W>(path));
        return Deref(part.GetComponent<engine::Text>()).text();
    }

    std::vector<OfflineEarningCollectArgs> offline;
    std::vector<std::pair<OperationType, int>> ops;
    int ratePages = 0;
    engine::Subscription offlineCollects;
    engine::Subscription operations;
};

TEST_F(RewardPanelsTest, TheOfflineRewardPaysPlainlyOrAfterAWatchedVideoAndTakesANewerOffer) {
    // This offer is handed over as the window's context, while the next one arrives through an
    // event. The amount label shortens 2500000 to 2.5M, but the time label prints the plain number
    // of seconds.
    windows->ShowWindow<Panel_OfflineReward>(Offer("2500000", 3600, 3));
    Seconds(0.7);
    EXPECT_EQ(Label<Panel_OfflineReward>("bg/reward/lb_reward"), "2.5M");
    EXPECT_EQ(Label<Panel_OfflineReward>("bg/btn_collect_video/lb_CollectMultiple"), "x3");
    EXPECT_EQ(Label<Panel_OfflineReward>("bg/temp_test_time"), "time: 3600");

    // A newer offer while it is open replaces the amount in place (no second opening).
    int shows = 0;
    // Counting starts after the first opening, so a count above 0 right after the next event means
    // that the newer offer opened a window again.
    engine::Subscription counting = windows->onWindowShowImmediate.Subscribe([&](BaseWindow*) { ++shows; });
    DataResponse::onOffLineEarnings.Raise(OffLineEarningsMsg{"7000", 120, 2});
    EXPECT_EQ(Label<Panel_OfflineReward>("bg/reward/lb_reward"), "7K");
    EXPECT_EQ(shows, 0);

    // A video, then the plain button while its answer is due: only the video pays, once.
    ClickButton<Panel_OfflineReward>("btn_collect_video");
    ClickButton<Panel_OfflineReward>("btn_collect");
    EXPECT_TRUE(offline.empty());
    // Nothing is paid until the video is answered. The same answer is then given a second time and
    // must not add another payout.
    AnswerVideo(true);
    AnswerVideo(true);
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_TRUE(offline[0].isVideoCollect);
    // These are the newer offer's values, not the 2500000, 3 and 3600 the window opened with. The
    // amount is the full string rather than the label's 7K, and it is not multiplied yet: 7000 and
    // 2 are reported side by side, not as 14000.
    EXPECT_EQ(offline[0].offLineEarnings, "7000");
    EXPECT_EQ(offline[0].multiple, 2);
    EXPECT_EQ(offline[0].offlineTotalTime, 120);
    Seconds(0.7);
    EXPECT_FALSE(windows->IsWindowShown<Panel_OfflineReward>());

    // Next time: a failed video leaves it open, and the plain collect pays without any interstitial.
    windows->ShowWindow<Panel_OfflineReward>(Offer("90", 30, 2));
    Seconds(0.7);
    ClickButton<Panel_OfflineReward>("btn_collect_video");
    AnswerVideo(false);
    EXPECT_TRUE(windows->IsWindowShown<Panel_OfflineReward>());
    ClickButton<Panel_OfflineReward>("btn_collect");
    // The total includes the video payout from the first half, so 2 means that the failed video
    // added nothing and the plain button added one entry.
    ASSERT_EQ(offline.size(), 2u);
    EXPECT_FALSE(offline[1].isVideoCollect);
    EXPECT_EQ(offline[1].offLineEarnings, "90");
}

TEST_F(RewardPanelsTest, TheCollectedAmountShowsItsTextAndClosesOnATap) {
    // No window is shown by hand in this test; raising the event is what brings the panel up.
    DataResponse::onClickCollect.Raise(CollectEarningsMsg{"1234567", CollectEarningsType::LvUp});
    Seconds(0.7);
    ASSERT_TRUE(windows->IsWindowShown<Panel_CollectEarnings>());
    // Before the game text is read a label shows its key.
    EXPECT_EQ(Label<Panel_CollectEarnings>("bg/lb_Content"), "You received when you level up");
    EXPECT_EQ(Label<Panel_CollectEarnings>("bg/reward/lb_Earning"), "1.23M");
    Tap(Part<Panel_CollectEarnings>("bg"));
    Seconds(0.7);
    EXPECT_FALSE(windows->IsWindowShown<Panel_CollectEarnings>());

    // The second round uses the other earnings type and taps the background instead of the panel,
    // which has to close it as well.
    DataResponse::onClickCollect.Raise(CollectEarningsMsg{"10", CollectEarningsType::OffLine});
    Seconds(0.7);
    ASSERT_TRUE(windows->IsWindowShown<Panel_CollectEarnings>());
    TapBackground();
    Seconds(0.7);
    EXPECT_FALSE(windows->IsWindowShown<Panel_CollectEarnings>());
}

TEST_F(RewardPanelsTest, TheRatingPromptReportsWhatThePlayerDid) {
    enum class Do { Star2, Star3, Star5, Rate, Close, Later, Ok, Background };
    struct Case {
        const char* name;
        std::vector<Do> steps;
        std::vector<std::pair<OperationType, int>> ops;
        int ratePages;
    };
    using O = OperationType;
    // Each row lists the taps, the events expected in order with their star counts, and the number
    // of rating pages. With five stars, Rate is the last step: it yields ConfirmVote 5,
    // CloseAfterStars 5 and one page. With three stars no page opens and the prompt goes on to
    // Later or Ok, where Ok puts SendFeedback 3 before the closing event. Without a star, Rate
    // confirms no vote, so only CloseDirectly 0 remains.
    const Case cases[] = {
        {"five stars", {Do::Star5, Do::Rate}, {{O::ConfirmVote, 5}, {O::CloseAfterStars, 5}}, 1},
        {"three stars, later",
         {Do::Star3, Do::Rate, Do::Later},
         {{O::ConfirmVote, 3}, {O::CloseAfterStars, 3}},
         0},
        {"three stars, feedback",
         {Do::Star3, Do::Rate, Do::Ok},
         {{O::ConfirmVote, 3}, {O::SendFeedback, 3}, {O::CloseAfterStars, 3}},
         0},
        {"closed at once", {Do::Background, Do::Close}, {{O::CloseDirectly, 0}}, 0},
        {"rate needs a star first", {Do::Rate, Do::Close}, {{O::CloseDirectly, 0}}, 0},
        {"a star, then closed", {Do::Star2, Do::Close}, {{O::CloseAfterStars, 2}}, 0},
    };
    for (const Case& c : cases) {
        // The recorders belong to the fixture and keep growing through the whole test, so each
        // case empties them; otherwise the second case would still hold the five-star events.
        ops.clear();
        ratePages = 0;
        DataResponse::onTriggerCommend.Raise(TriggerCommendMsg{});
        Seconds(0.5);
        ASSERT_TRUE(windows->IsWindowShown<Panel_CommentRemind>()) << c.name;
        // This reference is good for one case only: the prompt is gone at the end of each, as the
        // last check confirms, so it is fetched again after every trigger.
        Panel_CommentRemind& prompt = Deref(Window<Panel_CommentRemind>());
        EXPECT_EQ(Deref(prompt.askPanel()).GetStarCount(), 0) << c.name;  // a new prompt each time
        for (const Do step : c.steps) {
            switch (step) {
                case Do::Star2:
                case Do::Star3:
                case Do::Star5: {
                    const char* star = step == Do::Star2   ? "bgAsk/layout_star/star2"
                                       : step == Do::Star3 ? "bgAsk/layout_star/star3"
                                                           : "bgAsk/layout_star/star5";
                    Tap(Part<Panel_CommentRemind>(star));
                    break;
                }
                case Do::Rate:
                    ClickButton<Panel_CommentRemind>("btn_rate");
                    // Later and Ok come after Rate in the table, so the prompt gets time to change
                    // over before the next button is tapped.
                    Seconds(0.4);
                    break;
                case Do::Close:
                    // The page of the current state has its own close button.
                    Tap(Part<Panel_CommentRemind>(prompt.currentPanelState() ==
                                                          Panel_CommentRemind::PanelState::Ask
                                                      ? "bgAsk/btn_close"
                                                      : "bgEmail/btn_close"));
                    break;
                case Do::Later:
                    ClickButton<Panel_CommentRemind>("btn_later");
                    break;
                case Do::Ok:
                    ClickButton<Panel_CommentRemind>("btn_ok");
                    break;
                case Do::Background:
                    TapBackground();
                    break;
            }
        }
        Seconds(0.6);
        // The whole list is compared, so an extra, missing or reordered event fails just as a
        // wrong star count does.
        EXPECT_EQ(ops, c.ops) << c.name;
        EXPECT_EQ(ratePages, c.ratePages) << c.name;
        EXPECT_EQ(windows->FindWindow(WindowClass::Of<Panel_CommentRemind>()), nullptr)
            << c.name;  // destroyed
    }
}

}  // namespace
