// The floating score labels through their real layout: the money of a burst floats up from it, the
// rating word of a hand-launched shell pops up where it burst, labels come from pools and go back after
// their own animation, and the rating label is kept on the screen.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/data_response.h"
#include "game/ui/game_util.h"
#include "game/ui/num_eff_items.h"
#include "tests/game/ui/screen_fixture.h"

namespace {

using screen_test::Deref;

class NumEffTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = windows->ShowWindow<Panel_NumEff>();
        // A fatal failure here keeps the test body from running, so the helpers and tests use
        // window without checking it again.
        ASSERT_NE(window, nullptr);
        Step();
    }

    // Filters on IsAnimPlaying because the panel also holds pooled labels that are waiting. The
    // pointers stay usable after a label has finished, since the pool deactivates it and keeps it.
    template <class Item>
    std::vector<Item*> Playing() const {
        std::vector<Item*> out;
        for (Item* item : window->GetComponentsInChildren<Item>(false)) {
            if (item->IsAnimPlaying()) {
                out.push_back(item);
            }
        }
        return out;
    }
    // The one label of that kind playing now.
    template <class Item>
    Item& OnlyPlaying() const {
        const std::vector<Item*> playing = Playing<Item>();
        // An ASSERT cannot be used in a function that returns a value. With two labels playing the
        // failure is recorded and the first is returned; with none, Deref gets the null.
        EXPECT_EQ(playing.size(), 1u);
        return Deref(playing.empty() ? nullptr : playing.front());
    }
    // A pool is found by the id generated from the controller's template object, so the money and
    // rating labels are counted apart.
    const UIPoolSet::Pool& PoolOf(NumEffController& controller) {
        return Deref(controller.poolSet().GetPool(UIPoolSet::GeneratePoolId(controller.target.Get())));
    }
    static glm::vec3 CanvasPos(const engine::Component& item) {
        return GameUtil::UIWorldPos_To_UICanvasLocalPos(item.transform()->position());
    }
    // The canvas point over a world point, as the main camera and the UI camera see it.
    static glm::vec3 CanvasPointOver(const glm::vec3& world, glm::vec2 screenOffset) {
        const glm::vec3 screen = Deref(engine::Camera::main()).WorldToScreenPoint(world);
        return GameUtil::UIWorldPos_To_UICanvasLocalPos(
            GameUtil::TransformScreenPos_To_UIWorldPos(glm::vec2(screen) + screenOffset));
    }
    static void Boom(const std::string& gain, glm::vec3 at) {
        DataResponse::onBoomGain.Raise(FireworksBoomMsg{"Peony", gain, at});
    }

    Panel_NumEff* window = nullptr;
};

TEST_F(NumEffTest, TheMoneyOfABurstFloatsUpFromItAndGoesBackToItsPool) {
    EarningScoreController& earning = Deref(window->earningScoreController());
    EXPECT_FALSE(Deref(earning.target.Get()).activeSelf()) << "the template itself is never shown";
    EXPECT_EQ(PoolOf(earning).Count(), 2) << "two labels made in advance";

    const glm::vec3 burst{3.0f, 22.0f, 0.0f};
    Boom("1234567", burst);
    std::vector<EarningScoreItem*> playing = Playing<EarningScoreItem>();
    ASSERT_EQ(playing.size(), 1u);
    EarningScoreItem& label = *playing.front();
    EXPECT_EQ(Deref(label.lb_score.Get()).text(), "1.23M");
    const glm::vec3 at = CanvasPos(label);
    const glm::vec3 expected = CanvasPointOver(burst, {0.0f, 100.0f});
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    EXPECT_NEAR(at.y - CanvasPointOver(burst, {0.0f, 0.0f}).y, 100.0f, 0.01f) << "100 px up on this screen";
    EXPECT_NEAR(at.z, 0.0f, 0.05f) << "on its canvas's plane";

    Step(60);  // 1 s of its 1.2 s animation
    EXPECT_TRUE(label.IsAnimPlaying());
    Step(20);
    EXPECT_FALSE(label.IsAnimPlaying());
    EXPECT_FALSE(label.gameObject()->activeSelf());
    // Two idle out of the two made in advance: the burst took a waiting label and no third one was
    // created.
    EXPECT_EQ(PoolOf(earning).IdleCount(), 2);
}

TEST_F(NumEffTest, ManyBurstsInOneFrameTakeAsManyLabelsAndEachReturnsAfterItsOwnAnimation) {
    EarningScoreController& earning = Deref(window->earningScoreController());
    for (int i = 0; i < 12; ++i) {
        Boom(std::to_string(100 + i), {-8.0f + static_cast<float>(i), 20.0f, 0.0f});
    }
    // No frame runs between the raises, so no label can come back in time: the two made in advance
    // do not suffice and the pool grows to twelve.
    EXPECT_EQ(Playing<EarningScoreItem>().size(), 12u);
    EXPECT_EQ(PoolOf(earning).Count(), 12);
    Step(30);
    Boom("5", {0.0f, 20.0f, 0.0f});  // a reused label starts from its beginning, not finished
    Step();
    EXPECT_EQ(Playing<EarningScoreItem>().size(), 13u);
    // By now the first twelve have had 30 + 1 + 50 = 81 frames, 1.35 s, and the last one 51
    // frames, 0.85 s.
    Step(50);  // the first twelve are done at 1.2 s, the last one is not
    std::vector<EarningScoreItem*> left = Playing<EarningScoreItem>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Deref(left.front()->lb_score.Get()).text(), "5");
    Step(30);
    EXPECT_TRUE(Playing<EarningScoreItem>().empty());
    EXPECT_EQ(PoolOf(earning).IdleCount(), 13);
}

TEST_F(NumEffTest, TheRatingWordPopsUpBesideTheBurstAnAnUnknownRatingShowsMiss) {
    struct Case {
        FireworksHitType type;
        const char* sprite;
    };
    // Besides the four real ratings, the default value and a number outside the listed ones must
    // also give a usable sprite name.
    const Case cases[] = {{FireworksHitType::MISS, "miss"},     {FireworksHitType::GOOD, "good"},
                          {FireworksHitType::GREAT, "great"},   {FireworksHitType::PERFECT, "perfect"},
                          {FireworksHitType::DEFEAULT, "miss"}, {static_cast<FireworksHitType>(7), "miss"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShootScoreController::GetSpriteName(c.type), c.sprite);
    }
    const glm::vec3 burst{-2.0f, 18.0f, 0.0f};
    DataResponse::onCombo.Raise(ComboMsg{3, FireworksHitType::DEFEAULT, burst});
    std::vector<ShootScoreItem*> playing = Playing<ShootScoreItem>();
    ASSERT_EQ(playing.size(), 1u);
    const engine::UIImage& image = Deref(playing.front()->sp_score.Get());
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_EQ(image.sprite()->name, "miss");
    EXPECT_FLOAT_EQ(image.rectTransform()->rect().width, static_cast<float>(image.sprite()->rect.width))
        << "native size";
    // A rating word sits 50 px right and 50 px up from the burst, unlike the money, which sits 100
    // px straight above it.
    const glm::vec3 expected = CanvasPointOver(burst, {50.0f, 50.0f});
    EXPECT_NEAR(CanvasPos(*playing.front()).x, expected.x, 0.01f);
    EXPECT_NEAR(CanvasPos(*playing.front()).y, expected.y, 0.01f);
    Step(70);
    EXPECT_TRUE(Playing<ShootScoreItem>().empty());
}

TEST_F(NumEffTest, ARatingLabelIsKeptOnTheScreenAndAMoneyLabelIsNeverMoved) {
    // The numbers below rest on this width: the canvas origin is in the middle, so the side edges
    // are at -540 and 540.
    EXPECT_FLOAT_EQ(GameUtil::GetUICanvasSize().x, 1080.0f);
    DataResponse::onCombo.Raise(ComboMsg{1, FireworksHitType::GOOD, {10.9f, 18.0f, 0.0f}});
    ShootScoreItem& rating = OnlyPlaying<ShootScoreItem>();
    // Played near the edge, the word (298 wide) already lies inside: its right side on the edge.
    EXPECT_NEAR(CanvasPos(rating).x, 540.0f - 149.0f, 0.01f);
    // A new width shows that the clamp measures the label as it is now: half of 200 is 100, and
    // 540 - 100 = 440, where the 298 wide word stopped at 391.
    Deref(rating.sp_score.Get()).rectTransform()->SetSizeDelta({200.0f, 106.0f});
    rating.transform()->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos({530.0f, 0.0f, 0.0f}));
    rating.ClampInScreen();
    EXPECT_NEAR(CanvasPos(rating).x, 440.0f, 0.01f) << "200 wide near the right edge: centre at 440";
    // Near the left edge the other way; inside, nothing moves.
    rating.transform()->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos({-530.0f, 0.0f, 0.0f}));
    rating.ClampInScreen();
    EXPECT_NEAR(CanvasPos(rating).x, -440.0f, 0.01f);
    rating.transform()->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos({120.0f, 0.0f, 0.0f}));
    rating.ClampInScreen();
    EXPECT_NEAR(CanvasPos(rating).x, 120.0f, 0.01f);

    const glm::vec3 edge{11.2f, 20.0f, 0.0f};
    Boom("999", edge);
    EarningScoreItem& money = OnlyPlaying<EarningScoreItem>();
    EXPECT_NEAR(CanvasPos(money).x, CanvasPointOver(edge, {0.0f, 100.0f}).x, 0.01f);
    // With its centre beyond 530 the text reaches within 10 units of the edge, a place where a
    // rating label would have been pulled back.
    EXPECT_GT(CanvasPos(money).x, 530.0f);
}

TEST_F(NumEffTest, TheCountDownKeepsTheAmountForHalfTheAnimationThenReachesZero) {
    struct Case {
        std::string gain;
        std::string first;    // shown in the first half
        std::string pattern;  // at three quarters
        std::string last;     // at the end
    };
    // The unit of the starting amount is kept down to zero, so 1250000 ends as 0.00M and does not
    // change to K on the way.
    const Case cases[] = {
        {"120000", "120K", "^[0-9]+K$", "0K"},
        {"1250000", "1.25M", "^[0-9]\\.[0-9]{2}M$", "0.00M"},
        // A negative gain has no number: no count-down, the marker stays.
        {"-5", "----", "^----$", "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        Boom(c.gain, {0.0f, 20.0f, 0.0f});
        EarningScoreItem& label = OnlyPlaying<EarningScoreItem>();
        // Set while the label is already playing but before its first frame, so the whole
        // count-down runs with it.
        label.useNumTween = true;
        engine::Text& text = Deref(label.lb_score.Get());
        Step(30);  // 0.5 s of 1.2 s
        EXPECT_EQ(text.text(), c.first);
        Step(24);  // 0.9 s: three quarters
        // Only the form is checked here, the unit and the number of decimals, not the amount
        // reached.
        EXPECT_TRUE(std::regex_match(text.text(), std::regex(c.pattern))) << text.text();
        // 84 frames in all, 1.4 s, so the label is finished before the next case, where
        // OnlyPlaying expects a single one.
        Step(30);
        EXPECT_FALSE(label.IsAnimPlaying());
        EXPECT_EQ(text.text(), c.last);
        // The label lives on in the pool and may serve the next burst, so the flag must not stay
        // on it.
        label.useNumTween = false;
    }
}

TEST_F(NumEffTest, ALabelThatCannotPlayGoesBackAtOnce) {
    Boom("120", {0.0f, 20.0f, 0.0f});
    EarningScoreItem& label = OnlyPlaying<EarningScoreItem>();
    label.m_Animator = nullptr;
    // Without an animator there is no animation whose end could return the label, so PlayAnim has
    // to give it back itself, before any frame runs.
    label.PlayAnim();
    EXPECT_FALSE(label.IsAnimPlaying());
    EXPECT_FALSE(label.gameObject()->activeSelf());
    EXPECT_EQ(PoolOf(Deref(window->earningScoreController())).IdleCount(), 2);
    EXPECT_TRUE(log.Contains("has no animator state to play"));
}

TEST_F(NumEffTest, LabelsNeverTakeATouch) {
    Boom("120", {0.0f, 15.0f, 0.0f});
    DataResponse::onCombo.Raise(ComboMsg{1, FireworksHitType::PERFECT, {0.0f, 15.0f, 0.0f}});
    Step(10);
    const glm::vec3 screen = Deref(engine::Camera::main()).WorldToScreenPoint({0.0f, 15.0f, 0.0f});
    engine::EventSystem& events = engine::UISystem::Of(*runtime).eventSystem();
    // The first two offsets are where the money and the rating word start; the third is higher,
    // along the way the money floats.
    for (glm::vec2 offset : {glm::vec2(0.0f, 100.0f), glm::vec2(50.0f, 50.0f), glm::vec2(0.0f, 140.0f)}) {
        EXPECT_FALSE(events.IsPointerOverUI(glm::vec2(screen) + offset));
    }
}

}  // namespace
