// The main panel's widgets on small hand-built trees: the row layout and its animations, the scroll
// position that shows an item, the money line, the role level bar and its wiggle, the combo counter,
// the hold-to-shoot bar, the booster's countdown and the text helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/rendering.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/uishader/ui_progress_mask.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/ui/base_item.h"
#include "game/ui/booster_item.h"
#include "game/ui/combo_widget.h"
#include "game/ui/game_score_bar.h"
#include "game/ui/game_util.h"
#include "game/ui/item_layout_processor.h"
#include "game/ui/level_bar.h"
#include "game/ui/multiple_bubble.h"
#include "game/ui/scroll_view_contorller.h"
#include "game/ui/shoot_ctrl_status_bar.h"
#include "game/ui/tween_level_up_btn.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

// Wires each widget's fields in code and steps the runtime in frames of this length, so that an
// animation can be read part-way as well as at its end. Make builds the objects for every test,
// and MakeRow adds the scroll view needed by the layout and scroll tests. Widgets are driven by
// direct calls or by raising the shared response events they listen to. Each timed check counts
// from the last change, so altering one Run shifts the moments that the later checks in that test
// look at.
constexpr double kFrame = 1.0 / 60.0;

using testing_support::Deref;

class Widgets : public ::testing::Test {
protected:
    Widgets() { engine::Rendering::Of(runtime).SetScreenSize({1080, 1920}); }

    // The object is created with a RectTransform as its transform, which RT depends on. A null
    // parent puts it at the top of the scene.
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent, glm::vec2 size) {
        engine::GameObject* go = runtime.scene().CreateGameObjectWith<engine::RectTransform>(
            name, parent != nullptr ? parent->transform() : nullptr);
        RT(*go).SetSizeDelta(size);
        return go;
    }
    static engine::RectTransform& RT(engine::GameObject& go) {
        return Deref(dynamic_cast<engine::RectTransform*>(go.transform()));
    }
    void Run(double seconds) {
        // The small slack keeps rounding from adding a frame: 0.25 s is 15 frames, and a sum a
        // hair below 0.25 would otherwise run a sixteenth. A time that is not a whole number of
        // frames is rounded up, so 0.01 s still runs one.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            runtime.Step(kFrame);
        }
    }

    // A scroll view (viewport centred, width 300) whose content is a row of items of the given widths
    // (left padding 10, right 20, spacing 5), anchored and pivoted at its left edge.
    struct Row {
        // Plain pointers to objects in the fixture's runtime; a Row must not be used after that
        // runtime is gone.
        engine::ScrollRect* scroll;
        engine::RectMask2D* mask;
        engine::GameObject* content;
        ItemLayoutProcessor* layout;
        std::vector<BaseItem*> items;
    };
    Row MakeRow(const std::vector<float>& widths) {
        Row row{};
        engine::GameObject* view = Make("scroll", nullptr, {300, 200});
        row.scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* viewport = Make("Viewport", view, {300, 200});
        row.mask = viewport->AddComponent<engine::RectMask2D>();
        row.content = Make("content", viewport, {0, 200});
        RT(*row.content).SetAnchors({0, 0.5f}, {0, 0.5f});
        RT(*row.content).SetPivot({0, 0.5f});
        RT(*row.content).SetAnchoredPosition({-150, 0});
        auto* group = row.content->AddComponent<engine::HorizontalLayoutGroup>();
        group->SetPadding({10, 20, 0, 0});
        group->SetSpacing(5);
        row.scroll->SetViewport(&RT(*viewport));
        row.scroll->SetContent(&RT(*row.content));
        row.scroll->SetHorizontal(true);
        row.scroll->SetVertical(false);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            engine::GameObject* item = Make("item" + std::to_string(i), row.content, {widths[i], 100});
            RT(*item).SetAnchors({0, 0}, {0, 0});
            // With the anchor at the content's left edge and the pivot at the item's own, the
            // anchored x is directly the distance between the two left edges, which is what X
            // returns.
            RT(*item).SetPivot({0, 0.5f});
            row.items.push_back(item->AddComponent<BaseItem>());
        }
        // Added last, when the group's padding and spacing and all the items are in place.
        row.layout = row.content->AddComponent<ItemLayoutProcessor>();
        return row;
    }
    static float X(BaseItem* item) { return Deref(item->rectTransform()).anchoredPosition().x; }

    engine::Runtime runtime;
    testing_support::DebugerCapture log;
};

TEST_F(Widgets, RowLayoutPlacesActiveChildrenLeftToRight) {
    Row row = MakeRow({100, 120, 100, 80});
    row.items[3]->gameObject()->SetActive(false);
    row.layout->DoLayout();
    // The left padding gives 10, then 10 + 100 + 5 = 115 and 115 + 120 + 5 = 240. The content ends
    // at 240 + 100 + 20 = 360, so the hidden fourth item adds neither its width of 80 nor a
    // spacing.
    EXPECT_FLOAT_EQ(X(row.items[0]), 10.0f);
    EXPECT_FLOAT_EQ(X(row.items[1]), 115.0f);
    EXPECT_FLOAT_EQ(X(row.items[2]), 240.0f);
    EXPECT_FLOAT_EQ(RT(*row.content).rect().width, 360.0f);
    EXPECT_FLOAT_EQ(Deref(row.items[0]->rectTransform()).anchoredPosition().y, 100.0f);  // half the height
    // The layout group only carries settings.
    EXPECT_FALSE(Deref(row.content->GetComponent<engine::HorizontalLayoutGroup>()).enabled());
}

TEST_F(Widgets, FadeJumpsItemsAndFadesNewOnesWithScrollingOffMeanwhile) {
    Row row = MakeRow({100, 120, 100});
    row.layout->DoLayout();
    // Off, on and transparent: item 1 now stands for one that has just come in, while item 0
    // leaves the row and gives up the first place.
    row.items[1]->gameObject()->SetActive(false);
    row.items[1]->gameObject()->SetActive(true);
    row.items[1]->SetAlpha(0.0f);
    row.items[0]->gameObject()->SetActive(false);
    row.layout->DoLayoutTweenFade();
    EXPECT_FLOAT_EQ(X(row.items[1]), 10.0f);  // at once
    // Scrolling and clipping go off together for as long as the fade runs, and both have to come
    // back at its end.
    EXPECT_FALSE(row.scroll->enabled());
    EXPECT_FALSE(row.mask->enabled());
    Run(0.25);
    // Half the alpha after 0.25 s means a fade of about 0.5 s. One frame is then worth about
    // 0.033, so the tolerance allows for nearly two frames.
    EXPECT_NEAR(row.items[1]->alpha(), 0.5f, 0.06f);
    Run(0.3);
    EXPECT_FLOAT_EQ(row.items[1]->alpha(), 1.0f);
    EXPECT_TRUE(row.scroll->enabled());
    EXPECT_TRUE(row.mask->enabled());
    // Nothing to animate: scrolling comes straight back.
    row.layout->DoLayoutTweenFade();
    EXPECT_TRUE(row.scroll->enabled());
}

TEST_F(Widgets, MoveFadesInPlaceThenSlidesAndANewAnimationTakesOver) {
    Row row = MakeRow({100, 120, 100});
    row.layout->DoLayout();
    // Moved well away from its place at 240, so that a slide can be told from an item that was
    // there already.
    RT(*row.items[2]->gameObject()).SetAnchoredPosition({500, 100});
    row.items[2]->SetAlpha(0.0f);
    row.layout->DoLayoutTweenMove(0.3f);
    Run(0.75);
    EXPECT_FLOAT_EQ(row.items[2]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(X(row.items[2]), 500.0f);  // still where it stood: the slide runs from 1.0 s to 1.3 s
    // Now 0.95 s after the call, just short of the slide's start, with the item waiting at 500 and
    // scrolling still off.
    Run(0.2);
    EXPECT_FLOAT_EQ(X(row.items[2]), 500.0f);
    EXPECT_FALSE(row.scroll->enabled());
    // Now 1.35 s after the call, past the end of the slide at 1.3 s.
    Run(0.4);
    EXPECT_NEAR(X(row.items[2]), 240.0f, 0.01f);
    EXPECT_TRUE(row.scroll->enabled());

    // Two animations 0.2 s apart: scrolling returns only when the second ends, and the first no
    // longer drags the items to its places.
    RT(*row.items[2]->gameObject()).SetAnchoredPosition({500, 100});
    row.layout->DoLayoutTweenMove(0.0f);
    Run(0.2);
    row.items[0]->gameObject()->SetActive(false);
    row.layout->DoLayoutTweenMove(0.0f);
    // This is 1.05 s after the first call and 0.85 s after the second. Scrolling has to stay off
    // on the second's account, whatever the first has done by then.
    Run(0.85);
    EXPECT_FALSE(row.scroll->enabled());
    Run(0.3);
    EXPECT_TRUE(row.scroll->enabled());
    EXPECT_EQ(row.layout->RunningAnimations(), 0u);
    // Without item 0 the row is 10 and 10 + 120 + 5 = 135. Had the first animation won, the two
    // items would stand at its places, 115 and 240.
    EXPECT_NEAR(X(row.items[1]), 10.0f, 0.01f);
    EXPECT_NEAR(X(row.items[2]), 135.0f, 0.01f);
}

TEST_F(Widgets, ScrollPositionThatShowsAnItem) {
    // The width is 10 + 4 * 200 + 3 * 5 + 20 = 845, and W = 845 - 300 is the distance the content
    // can travel, by which a scroll offset is divided to get the normalized position.
    Row row = MakeRow({200, 200, 200, 200});  // content 845 wide in a 300 viewport: W = 545
    row.layout->DoLayout();
    struct Case {
        float contentX;
        std::size_t item;
        bool moves;
        float position;
    };
    // Item 2 spans 420 to 620. Bringing its right edge to the right edge of the view takes an
    // offset of 620 - 300 = 320, about 0.587 of W. At local x -700 the view begins at 550, so item
    // 0, spanning 10 to 210, lies to its left, and bringing its left edge to the view's takes an
    // offset of 10, about 0.018.
    const std::vector<Case> cases = {
        {-150, 0, false, 0},                          // inside the view
        {-150, 2, true, (420 + 200 - 300) / 545.0f},  // right of the view
        {-700, 0, true, 10 / 545.0f},                 // left of the view
    };
    for (const Case& c : cases) {
        // The content is anchored to the viewport's left edge, which lies at local x -150, so the
        // anchored value is the local one plus 150: -150 becomes 0 and -700 becomes -550.
        RT(*row.content).SetAnchoredPosition({c.contentX + 150, 0});  // local x = contentX
        const float before = row.scroll->horizontalNormalizedPosition();
        // Lies outside the range of 0 to 1, so a call that leaves the output unset is noticed.
        float position = -1;
        EXPECT_EQ(ScrollViewContorller::CalcHorizontalNormalizedPositionToShowTarget(
                      row.scroll, row.items[c.item]->rectTransform(), position),
                  c.moves);
        // When no move is needed the output is still written, with the current scroll position, so
        // a caller can apply it either way.
        EXPECT_NEAR(position, c.moves ? c.position : before, 1e-4f) << c.item;
    }
    float position = 5;
    // With no scroll view and no target the answer is false and the 5 is overwritten with 0.
    EXPECT_FALSE(
        ScrollViewContorller::CalcHorizontalNormalizedPositionToShowTarget(nullptr, nullptr, position));
    EXPECT_EQ(position, 0.0f);
}

TEST_F(Widgets, ScoreBarRollsUpOnlyAndGroupsDigits) {
    engine::GameObject* go = Make("score", nullptr, {600, 100});
    auto* shortForm = Make("lb_Score", go, {600, 60})->AddComponent<engine::Text>();
    auto* detail = Make("lb_ScoreDetail", go, {600, 40})->AddComponent<engine::Text>();
    auto* bar = go->AddComponent<GameScoreBar>();
    bar->lb_Score = shortForm;
    bar->lb_ScoreDetail = detail;

    bar->SetScore("999");
    // Up to three digits the short form says it all and the detail line is hidden; 1000 is the
    // first value to bring it up.
    EXPECT_EQ(shortForm->text(), "999");
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    bar->SetScore("1000");
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    Run(2.0);
    EXPECT_EQ(detail->text(), "1,000");
    EXPECT_FALSE(bar->IsRolling());

    bar->SetScore("5000");
    // Three frames into the roll the value has left 1000 but not reached 5000, so a jump in either
    // direction would fail.
    Run(0.05);
    EXPECT_GT(bar->CurrentValue(), 1000);
    EXPECT_LT(bar->CurrentValue(), 5000);
    Run(2.0);
    bar->SetScore("4000");  // down: at once
    EXPECT_EQ(detail->text(), "4,000");
    bar->SetScore("4009");  // a difference of 9 snaps in the next frame
    Run(kFrame);
    EXPECT_EQ(bar->CurrentValue(), 4009);
    // A long frame never shows more than the money.
    bar->SetScore("9000000");
    // One frame of half a second instead of many short ones, to give the roll the chance to
    // overshoot.
    runtime.Step(0.5);
    EXPECT_LE(bar->CurrentValue(), 9000000);

    const std::vector<std::pair<std::string, std::string>> grouped = {
        {"1234567", "1,234,567"}, {"123", "123"}, {"123456", "123,456"}, {"1", "1"}};
    // Going down takes effect at once, so the long roll at the end starts from 5.
    bar->SetScore("5");
    // Digits are grouped from the right. The lengths 3 and 6 are the edge cases, as a whole number
    // of groups must not get a comma in front.
    for (const auto& [in, out] : grouped) {
        EXPECT_EQ(bar->ConvertScore(in), out);
    }
    bar->SetScore("1234567890123");  // 13 digits: the first 12, grouped, then "..."
    Run(3.0);
    // The thirteenth digit, the final 3, is cut off before grouping. The commas therefore fall as
    // in a number of 12 digits, not as in the full amount.
    EXPECT_EQ(detail->text(), "123,456,789,012...");
}

TEST_F(Widgets, LevelBarButtonWiggleAndGlide) {
    engine::GameObject* go = Make("levelBar", nullptr, {600, 100});
    engine::GameObject* buttonObject = Make("btn_levelup_role", go, {200, 80});
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<engine::UIImage>();
    // The wiggle sits on the button's own object and is in none of the bar's fields set below, yet
    // the bar has to start and stop it.
    auto* wiggle = buttonObject->AddComponent<Tween_LevelUpBtn>();
    auto* caption = Make("caption", buttonObject, {200, 80})->AddComponent<engine::Text>();
    engine::GameObject* barObject = Make("bar", go, {300, 40});
    auto* progress = barObject->AddComponent<UIProgressMask>();
    auto* level = Make("lb_Level", go, {200, 60})->AddComponent<engine::Text>();
    auto* bar = go->AddComponent<LevelBar>();
    bar->btn_LevelUp = button;
    bar->lb_LevelUpBtn = caption;
    bar->slider_LevelProgress = progress;
    bar->lb_Level = level;

    // A progress of 1 is what enables the button and starts the wiggle; anything less, like the
    // 0.3 below, ends both.
    bar->Set(7, false, 1.0f, false);
    EXPECT_EQ(level->text(), "Level.7");
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(wiggle->IsPlaying());
    Run(0.1);
    // The swing goes to both sides, so only its size is checked.
    EXPECT_GT(std::abs(buttonObject->transform()->localEulerAngles().z), 0.5f);
    bar->SetExpProgress(0.3f, false);
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(wiggle->IsPlaying());
    // Stopping in mid-swing must also set the button upright again, or it would stay tilted.
    EXPECT_NEAR(buttonObject->transform()->localEulerAngles().z, 0.0f, 1e-3f);

    // The wiggle's swing: none at 0, none after the active part, damped inside it.
    EXPECT_FLOAT_EQ(wiggle->AngleAt(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(wiggle->AngleAt(0.6f), 0.0f);
    // The damping leaves 1 - 0.125 = 0.875 of the full swing of 8, which is an angle of 7.
    EXPECT_NEAR(wiggle->AngleAt(0.125f), (1 - 0.125f) * 8.0f, 1e-4f);

    // A successful level-up drops the bar to 0; it then glides back to the target.
    DataResponse::onExpChange.Raise(ExpChangeMsg{"50", 0.6f});
    // Long enough for the bar to glide from 0.3 to the new target of 0.6.
    Run(2.0);
    EXPECT_NEAR(progress->value(), 0.6f, 1e-3f);
    // The level-up empties the bar within the call but keeps the target of 0.6, so the next frames
    // fill it again without another experience message.
    DataResponse::onClickLvUp.Raise(LvUpMsg{true, true, 8});
    EXPECT_EQ(progress->value(), 0.0f);
    EXPECT_EQ(level->text(), "Level.8");
    EXPECT_EQ(caption->text(), "Lv.Max");
    EXPECT_FALSE(button->enabled());
    runtime.Step(1.0);  // a long frame lands on the target, never past it
    EXPECT_NEAR(progress->value(), 0.6f, 1e-3f);
    // A level-up that did not succeed carries -1 as its level, which must not reach the label.
    DataResponse::onClickLvUp.Raise(LvUpMsg{false, false, -1});
    EXPECT_EQ(level->text(), "Level.8");
}

TEST_F(Widgets, ComboCounterShowsEachComboAndFadesOnABreak) {
    engine::GameObject* go = Make("combo", nullptr, {200, 200});
    // Kept off while the label is wired, so the widget finds lb_combo set when switching the
    // object on brings it to life.
    go->SetActive(false);
    auto* label = Make("lb_combo", go, {200, 100})->AddComponent<engine::Text>();
    auto* combo = go->AddComponent<ComboWidget>();
    combo->lb_combo = label;
    go->SetActive(true);  // created: listens, and hides itself
    EXPECT_FALSE(combo->IsShown());

    DataResponse::onCombo.Raise(ComboMsg{3});
    EXPECT_TRUE(combo->IsShown());
    EXPECT_EQ(label->text(), "3");
    Run(0.1);
    DataResponse::onCombo.Raise(ComboMsg{4});
    EXPECT_FLOAT_EQ(combo->alpha(), 1.0f);
    DataResponse::onComboBreak.Raise();
    // Half the alpha after 0.15 s puts the whole fade at about 0.3 s. One frame is worth about
    // 0.056, so the tolerance covers a single frame.
    Run(0.15);
    EXPECT_NEAR(combo->alpha(), 0.5f, 0.06f);
    DataResponse::onCombo.Raise(ComboMsg{5});  // a combo during the fade cancels it
    // Longer than a whole fade, so one that was not cancelled would have hidden the counter by
    // now.
    Run(0.4);
    EXPECT_TRUE(combo->IsShown());
    EXPECT_FLOAT_EQ(combo->alpha(), 1.0f);
    // A combo of 0 acts like a break: the counter fades out and hides instead of showing a zero.
    DataResponse::onCombo.Raise(ComboMsg{0});
    Run(0.35);
    EXPECT_FALSE(combo->IsShown());
}

TEST_F(Widgets, ShootBarEndsAPressEitherWayAndFadesOut) {
    engine::GameObject* go = Make("shoot", nullptr, {400, 60});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    engine::GameObject* arrow = Make("arrow", go, {40, 80});
    auto* bar = go->AddComponent<ShootCtrlStatusBar>();
    bar->canvasGroup = group;
    bar->arrow = arrow->transform();
    int begins = 0;
    int ends = 0;
    bar->onBegin = [&] { ++begins; };
    bar->onEnd = [&] { ++ends; };
    // The first frame is what brings the bar to its hidden state, before any press.
    runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    // Both ways of ending a press go through the same steps on the same bar, so the second round
    // also shows that it can begin again after an end.
    for (StatePhase end : {StatePhase::PressEndAndShoot, StatePhase::PressEndAndNotShoot}) {
        PlayerShooterProcessArgs args;
        args.phase = StatePhase::PressBegin;
        args.pressProgress = 0.2f;
        GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &args);
        EXPECT_TRUE(bar->IsBeginPress());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        // Holding sends no further message, and the bar must stay fully visible until the press
        // ends.
        Run(0.5);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        args.phase = end;
        GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &args);
        EXPECT_FALSE(bar->IsBeginPress());
        Run(0.25);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    }
    // One call for each round: neither the frames of the hold nor the fade may repeat a callback.
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(Widgets, BoosterCountdownAndRing) {
    engine::GameObject* go = Make("booster", nullptr, {200, 400});
    auto* countdown = Make("lb_timeCountdown", go, {200, 50})->AddComponent<engine::Text>();
    auto* multiple = Make("lb_multiple", go, {200, 50})->AddComponent<engine::Text>();
    engine::GameObject* ringObject = Make("border", go, {150, 150});
    auto* ring = ringObject->AddComponent<engine::UIImage>();
    // The fill component shares the ring's object and is not handed to the booster, which gets the
    // image alone; the booster has to reach the fill through it.
    auto* fill = ringObject->AddComponent<UIFillAmount>();
    auto* booster = go->AddComponent<BoosterItem>();
    booster->lb_timeCountdown = countdown;
    booster->lb_multiple = multiple;
    booster->border = ring;
    booster->boostMultiple = 3;
    booster->boosterDuration = 3600;
    booster->ResetData();
    EXPECT_EQ(multiple->text(), "x3");
    // Puts the remaining time back to the full duration, here 3600 s, so the clock shows one hour
    // and the ring is full.
    booster->ResetRemainTime();
    EXPECT_EQ(countdown->text(), "01:00:00");
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    // The fraction is dropped, not rounded up, and below an hour the hours part disappears: 3599.9
    // gives 59:59.
    booster->OnBoostUpdate(3599.9f);
    EXPECT_EQ(countdown->text(), "59:59");
    booster->OnBoostUpdate(900.0f);
    // The ring shows the remaining share of the duration, 900 / 3600.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    booster->SetState(BoosterItem::State::Boosting);
    EXPECT_TRUE(countdown->gameObject()->activeSelf());
    EXPECT_TRUE(ringObject->activeSelf());
    booster->SetState(BoosterItem::State::Inactive);
    EXPECT_FALSE(countdown->gameObject()->activeSelf());
}

TEST_F(Widgets, TheMultipleBubblePopsInThenIdles) {
    engine::GameObject* go = Make("bubble", nullptr, {200, 100});
    auto* animator = go->AddComponent<engine::Animator>();
    auto* bubble = go->AddComponent<MultipleBubble>();
    bubble->anim = animator;
    bubble->PlayAnim();
    // The animator is off for the whole pop-in, which starts from scale 0, and is switched on only
    // when the scale has reached 1.
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.0f);
    Run(0.25);
    EXPECT_GT(go->transform()->localScale().x, 0.5f);  // OutBack: most of the way early
    Run(0.3);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(bubble->IsPopping());
    // Hidden while popping: the pop-in stops where it is and does not finish later.
    bubble->PlayAnim();
    Run(0.1);
    // Hidden 0.1 s into the pop-in, so the scale read next is one caught part-way.
    bubble->Hide();
    const float stopped = go->transform()->localScale().x;
    // Longer than the 0.55 s in which the first pop-in was complete, so an animation left running
    // would have changed the scale and switched the animator on.
    Run(0.6);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, stopped);
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
