// The tip line through MessageTips and its real layout: fade in, full alpha for the tip's life time,
// fade out, then the window hides; a new tip restarts the timing; tips run on unscaled time.
#include <gtest/gtest.h>

#include "engine/time/game_time.h"
#include "game/ui/message_tips.h"
#include "tests/game/ui/screen_fixture.h"

namespace {

using screen_test::Deref;

class TipsTest : public screen_test::ScreenTest {
protected:
    static constexpr double kTick = 0.05;

    Panel_Tips& Tips() { return Deref(windows->GetWindow<Panel_Tips>()); }
    engine::Text& Content() { return Part<engine::Text>(Tips(), "box/lb_Content"); }
    bool BoxShown() { return Part<engine::CanvasGroup>(Tips(), "box").gameObject()->activeSelf(); }
    void Wait(double seconds) { Step(static_cast<int>(seconds / kTick + 0.5), kTick); }
};

TEST_F(TipsTest, ATipFadesInStaysItsLifeTimeFadesOutAndTheWindowHides) {
    MessageTips::Show("Watching only Peony", 1.5f, 0.5f, 0.5f);
    ASSERT_TRUE(windows->IsWindowShown<Panel_Tips>());
    EXPECT_EQ(Content().text(), "Watching only Peony");
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::FadeIn);
    Wait(0.25);
    EXPECT_NEAR(Tips().alpha(), 0.5f, 0.01f);
    Wait(0.3);  // 0.55 s: faded in
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Show);
    EXPECT_FLOAT_EQ(Tips().alpha(), 1.0f);
    Wait(1.4);  // 1.95 s: still within its 1.5 s at full alpha
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Show);
    Wait(0.35);  // 2.3 s: fading out
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::FadeOut);
    EXPECT_GT(Tips().alpha(), 0.0f);
    EXPECT_LT(Tips().alpha(), 1.0f);
    Wait(0.5);
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Hide);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(windows->IsWindowShown<Panel_Tips>());
    // Kept when hidden, and ready for the next tip.
    EXPECT_NE(windows->FindWindow(WindowClass::Of<Panel_Tips>()), nullptr);
    MessageTips::Show("again", 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Tips>());
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::FadeIn);
}

TEST_F(TipsTest, ASecondTipReplacesTheFirstAtFullAlphaForAWholeNewLifeTime) {
    MessageTips::Show("first", 1.5f, 0.5f, 0.5f);
    Wait(1.0);
    MessageTips::Show("second", 1.5f, 0.5f, 0.5f);
    EXPECT_EQ(Content().text(), "second");
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Show);
    EXPECT_FLOAT_EQ(Tips().alpha(), 1.0f);
    Wait(1.45);
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Show);
    EXPECT_FLOAT_EQ(Tips().alpha(), 1.0f);
    Wait(0.3);
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::FadeOut);

    // Arriving while the line fades out, a tip is at full alpha at once too.
    MessageTips::Show("third", 1.5f, 0.5f, 0.5f);
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Show);
    EXPECT_FLOAT_EQ(Tips().alpha(), 1.0f);
}

TEST_F(TipsTest, NoFadeInIsFullAlphaInTheNextFrameAndTipsRunWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0);
    MessageTips::Show("paused", 0.5f, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(Tips().alpha(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(Tips().alpha(), 1.0f);
    Wait(0.8);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Tips>());
    engine::Time::SetTimeScale(1.0);

    // MessageTips::Hide hides the line at once.
    MessageTips::Show("hidden", 3.0f, 0.5f, 0.5f);
    MessageTips::Hide();
    EXPECT_FALSE(windows->IsWindowShown<Panel_Tips>());
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Tips().showState(), Panel_Tips::ShowState::Hide);
}

}  // namespace
