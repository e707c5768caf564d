// The letter loop through the real window templates: a cleared wave's letter is picked from the mail
// box, shown in the window of its kind, collected plainly or by video exactly once, and the shooters
// are paused throughout and resume afterwards.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/card_rotator.h"
#include "game/ui/collect_button_color_modifier.h"
#include "game/ui/combo_bubble.h"
#include "tests/game/ui/letter_test_support.h"

namespace {

using letter_test::Deref;
using letter_test::LetterTest;

// Plays a letter from its draw to its payment by tapping the real windows, and reads the outcome
// from the recorded collect events. DrawAndPick raises the letter, taps the mail box and waits
// until the reading window takes taps; the test then collects, and the video answers come from the
// scripted native side. The loops reuse one running game, so they empty collected before each
// letter and need the previous window closed. The colour table at the end needs no game.
class LetterPanelsTest : public LetterTest {};

TEST_F(LetterPanelsTest, EachLetterKindOpensItsWindowAndPaysOnceWhenCollected) {
    struct Case {
        const char* name;
        LetterType type;
        const WindowClass& window;
        std::string earnings;
        std::string paid;  // what the collected record carries
    };
    const Case cases[] = {
        {"plain letter", LetterType::PollLetter, WindowClass::Of<Panel_PollLetter>(), "1200", "1200"},
        {"postcard", LetterType::PostCard, WindowClass::Of<Panel_PostCard>(), "5000", "5000"},
        {"special letter", LetterType::SpecialLetter, WindowClass::Of<Panel_Mail>(), "900", "900"},
        // A failed draw (type 0, nothing to pay) still opens a letter, so the next wave comes.
        {"failed draw", static_cast<LetterType>(0), WindowClass::Of<Panel_PollLetter>(), "", "0"},
    };
    for (const Case& c : cases) {
        collected.clear();
        DrawAndPick(Letter(c.type, c.earnings));
        EXPECT_FALSE(windows->IsWindowShown<Panel_PickLetter>()) << c.name;
        ASSERT_TRUE(windows->IsWindowShown(c.window)) << c.name;
        // Nothing else may stay open beside the letter, neither the mail box nor a window of the
        // previous case.
        EXPECT_EQ(windows->GetAllShownWindows().size(), 1u) << c.name;
        EXPECT_TRUE(ShootersPaused()) << c.name;

        engine::GameObject* button = nullptr;
        if (auto* window = windows->FindWindow(c.window)) {
            // The window type differs from case to case, so the typed ClickButton does not fit and
            // the button is searched by hand. The name is compared whole, which keeps
            // btn_collect_video out.
            for (engine::Button* b : window->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
                if (b->gameObject()->name() == "btn_collect") {
                    button = b->gameObject();
                }
            }
        }
        ASSERT_NE(button, nullptr) << c.name;
        // Goes through the input system, unlike a direct Press, so the button must also be
        // reachable on screen. A tap takes two frames, and the second one follows while the window
        // is closing.
        Tap(button);
        Tap(button);  // a second tap on the closing window pays nothing
        // Gives the window time to close, after which the shooters must run again.
        Seconds(1.5);
        ASSERT_EQ(collected.size(), 1u) << c.name;
        EXPECT_FALSE(collected[0].isVideoCollect) << c.name;
        EXPECT_EQ(collected[0].srcData.AwardLetter, c.type) << c.name;
        EXPECT_EQ(collected[0].srcData.LetterEarnings, c.paid) << c.name;
        EXPECT_FALSE(windows->IsWindowShown(c.window)) << c.name;
        EXPECT_FALSE(ShootersPaused()) << c.name;
    }
    // Counted over all four letters: only the special letter names a firework, so there is one
    // Comet and the collection entry is enabled once.
    EXPECT_EQ(newFireworks, std::vector<std::string>{"Comet"});
    EXPECT_EQ(collectItemEnabled, 1);
    EXPECT_TRUE(log.Contains("unknown type 0"));
}

TEST_F(LetterPanelsTest, TappingTheMailBoxTwiceOpensOneLetter) {
    int pollShows = 0;
    // Counts only shows of the letter window; the cast gives null for other windows, so the mail
    // box adds 0.
    engine::Subscription shows = windows->onWindowShowImmediate.Subscribe(
        [&](BaseWindow* window) { pollShows += dynamic_cast<Panel_PollLetter*>(window) != nullptr ? 1 : 0; });
    DataResponse::onLotteryLetter.Raise(LetterMsg{Letter(LetterType::PollLetter)});
    Seconds(0.6);
    ClickButton<Panel_PickLetter>("btn_PickLetter");
    // Stops in the middle of the pick, so the second tap arrives while the first is still being
    // handled.
    Seconds(0.3);
    EXPECT_TRUE(Deref(Window<Panel_PickLetter>()).IsPickingLetter());
    ClickButton<Panel_PickLetter>("btn_PickLetter");
    // Long enough for a second pick to open its letter too, if the second tap had started one.
    Seconds(Panel_PickLetter::kPickDelay + 1.0);
    EXPECT_EQ(pollShows, 1);
    EXPECT_FALSE(Deref(Window<Panel_PickLetter>()).IsPickingLetter());
}

TEST_F(LetterPanelsTest, TheRewardWindowShowsTheLetterAndIgnoresTapsUntilItsButtonsAreIn) {
    DataResponse::onLotteryLetter.Raise(LetterMsg{Letter(LetterType::PollLetter, "1234567")});
    Seconds(0.6);
    ClickButton<Panel_PickLetter>("btn_PickLetter");
    Seconds(Panel_PickLetter::kPickDelay + 0.3);  // shown, its buttons popping in
    Panel_PollLetter& window = Deref(Window<Panel_PollLetter>());
    EXPECT_TRUE(window.IsLock());
    // While the window is locked neither button may act: no payment is recorded and no video is
    // asked for.
    ClickButton<Panel_PollLetter>("btn_collect");
    ClickButton<Panel_PollLetter>("btn_collect_video");
    EXPECT_TRUE(collected.empty());
    EXPECT_FALSE(window.IsVideoPending());

    // Reads a label by its path inside the window, so the checks below see the text the player
    // sees.
    auto text = [this](std::string_view path) {
        return Deref(Deref(Part<Panel_PollLetter>(path)).GetComponent<engine::Text>()).text();
    };
    // The amounts are shortened or rounded only for display: 1234567 becomes 1.23M and the
    // multiple 1.426 becomes 1.43. The x3 is the letter's AdAwardMul.
    EXPECT_EQ(text("bg/reward/lb_reward"), "1.23M");
    EXPECT_EQ(text("bg/btn_collect_video/lb_CollectMultiple"), "x3");
    EXPECT_EQ(text("bg/comboBubble/bg/lb_combo"), "Combo 12");
    EXPECT_EQ(text("bg/comboBubble/bg/lb_multiple"), "X 1.43");
    const engine::Color violet = CollectButonColorModifier::ColorFor(3, 255);
    EXPECT_EQ(Deref(Part<Panel_PollLetter>("bg/btn_collect_video")).GetComponent<engine::UIImage>()->color(),
              violet);

    // The same button that was ignored before now pays, which shows that the early tap was dropped
    // and not kept for later.
    Seconds(1.0);
    EXPECT_FALSE(window.IsLock());
    EXPECT_TRUE(Deref(Part<Panel_PollLetter>("bg/comboBubble")).activeSelf());
    ClickButton<Panel_PollLetter>("btn_collect");
    EXPECT_EQ(collected.size(), 1u);
}

// A video collect pays the multiple once, only after a watched video, only while the same showing is
// open and nothing was collected; a late answer never pays a second time.
TEST_F(LetterPanelsTest, AVideoCollectPaysOnceAndOnlyForAWatchedVideo) {
    // One step of a script: a tap, the game going to the background or coming back, the video's
    // answer, or the window closing.
    enum class Step { Video, Plain, Pause, Resume, Watched, Failed, Close };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> paid;  // isVideoCollect of each payment
        bool openAfter;
    };
    // An empty paid list means nothing may be collected at all. In the case with the due answer,
    // the plain tap is dropped and the video's answer pays, so the list is one true and not false
    // followed by true.
    const Case cases[] = {
        {"watched", {Step::Video, Step::Watched}, {true}, false},
        {"failed, then plain", {Step::Video, Step::Failed, Step::Plain}, {false}, false},
        {"failed stays open", {Step::Video, Step::Failed}, {}, true},
        {"two taps, one video", {Step::Video, Step::Video, Step::Watched}, {true}, false},
        // Back from the video, the answer still on its way: a plain tap waits for it.
        {"plain tap while the answer is due",
         {Step::Video, Step::Pause, Step::Resume, Step::Plain, Step::Watched},
         {true},
         false},
        {"answer after the window closed", {Step::Video, Step::Close, Step::Watched}, {}, false},
    };
    for (const Case& c : cases) {
        collected.clear();
        DrawAndPick(Letter(LetterType::PollLetter));
        ASSERT_TRUE(windows->IsWindowShown<Panel_PollLetter>()) << c.name;
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Video:
                    // The tap only asks for the video; a payment can come no earlier than the
                    // Watched step.
                    ClickButton<Panel_PollLetter>("btn_collect_video");
                    break;
                case Step::Plain:
                    ClickButton<Panel_PollLetter>("btn_collect");
                    break;
                case Step::Pause:
                    DataResponse::onApplicationPauseBefore.Raise(true);
                    break;
                case Step::Resume:
                    DataResponse::onApplicationPauseBefore.Raise(false);
                    break;
                case Step::Watched:
                    AnswerVideo(true);
                    break;
                case Step::Failed:
                    AnswerVideo(false);
                    break;
                case Step::Close:
                    windows->HideWindow<Panel_PollLetter>(false);
                    break;
            }
        }
        // Lets a closing window finish, so that openAfter is compared with a settled state.
        Seconds(0.8);
        // Keeps just the flag of each payment, so a single comparison checks how many there were,
        // their kind and their order.
        std::vector<bool> paid;
        for (const LetterCollectArgs& args : collected) {
            paid.push_back(args.isVideoCollect);
        }
        EXPECT_EQ(paid, c.paid) << c.name;
        EXPECT_EQ(windows->IsWindowShown<Panel_PollLetter>(), c.openAfter) << c.name;
        // The failed case ends with its window open; it has to go before the next letter is drawn.
        windows->HideWindow<Panel_PollLetter>(false);
        AnswerVideo(false);  // leave no request behind
    }
}

TEST_F(LetterPanelsTest, WithoutAVideoTheTipShowsAndTheLetterStaysOpen) {
    DrawAndPick(Letter(LetterType::PollLetter));
    // Set after the letter is open, so the readiness has to be asked for at the tap. Without a
    // video there is no payment, no closing and no video state left on.
    SetVideoReady(false);
    ClickButton<Panel_PollLetter>("btn_collect_video");
    EXPECT_TRUE(collected.empty());
    EXPECT_TRUE(windows->IsWindowShown<Panel_PollLetter>());
    // Before the game text is read the tip is the text's key.
    EXPECT_EQ(Deref(Window<Panel_Tips>()).tips(), "Ads are loading, please wait...");
    EXPECT_FALSE(AdManager::IsInVideo());
}

TEST(CollectButtonColor, ColourByMultiple) {
    struct Case {
        int multiple;
        int r, g, b;
    };
    // 3, 5 and 7 have colours of their own, and 10 and 20 share one. 4 and 0 get the common
    // fallback colour.
    const Case cases[] = {{3, 110, 81, 252},  {5, 140, 81, 252}, {7, 180, 81, 252}, {10, 244, 18, 255},
                          {20, 244, 18, 255}, {4, 81, 97, 252},  {0, 81, 97, 252}};
    for (const Case& c : cases) {
        const engine::Color color = CollectButonColorModifier::ColorFor(c.multiple, 128);
        // The alpha is passed through unchanged, 128 of 255, while the multiple decides red, green
        // and blue.
        EXPECT_EQ(color, engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 128 / 255.0f)) << c.multiple;
    }
}

}  // namespace
