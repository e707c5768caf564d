// Pop-up animations on unscaled time, delayed actions on game time, and the per-frame move and scale.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/tween/base_ui_tween.h"
#include "framework/tween/ui_tween_helper.h"
#include "tests/engine/support/deref.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing_support::Deref;

// Hosts waits that outlive the window (the window manager's part in the game).
class SharedHost : public engine::Component {};

class TweeningWindow : public BaseUITween {
public:
    engine::Component* sharedHost = nullptr;

protected:
    engine::Component* SharedRoutineHost() const override { return sharedHost; }
};

class UITweenTest : public ::testing::Test {
protected:
    UITweenTest() {
        engine::GameObject* panelObject = runtime.scene().CreateGameObjectWith<engine::RectTransform>("bg");
        panel = panelObject->transform();
        group = panelObject->AddComponent<engine::CanvasGroup>();
        mask = runtime.scene()
                   .CreateGameObjectWith<engine::RectTransform>("mask")
                   ->AddComponent<engine::UIImage>();
    }

    void Step(int frames, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(seconds);
        }
    }

    engine::Runtime runtime;
    engine::Transform* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::UIImage* mask = nullptr;
};

TEST_F(UITweenTest, PopupsRunOnUnscaledTimeWhileTheGameIsPaused) {
    runtime.time().SetTimeScale(0.0);
    engine::GameObject* other = runtime.scene().CreateGameObject("scaled");
    engine::TweenScale(*other->transform(), 2.0f, 0.25);  // the game's own tweens stand still

    int completed = 0;
    UITweenHelper::PopupOpen(panel, mask, 0.6f, [&] { ++completed; });
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(mask->color().a, 0.0f);
    // The sequence shows its start in its first frame and advances from the next: 13 frames of 1/60 s
    // are past the 0.21 s fades and inside the 0.25 s scale.
    Step(14);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(mask->color().a, 0.6f, 1e-6);
    EXPECT_GT(panel->localScale().x, 1.0f);  // out-back overshoots on the way
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(other->transform()->localScale().x, 1.0f);

    // At a raised time scale pop-ups keep their own pace too.
    runtime.time().SetTimeScale(4.0);
    int closed = 0;
    UITweenHelper::PopupClose(panel, mask, [&] { ++closed; });
    Step(14);
    EXPECT_EQ(closed, 0);
    Step(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(UITweenTest, ClosingLeavesThePanelReadyForTheNextOpening) {
    int closed = 0;
    UITweenHelper::PopupClose(panel, [&] { ++closed; });
    Step(3);
    EXPECT_GT(panel->localScale().x, 1.0f);  // in-back winds up before it shrinks
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);   // the fade starts at 0.08 s
    Step(20);
    ASSERT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    int opened = 0;
    UITweenHelper::PopupOpen(panel, [&] { ++opened; });
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.7f);
    Step(20);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(UITweenTest, TheSecondStyleSlidesByAHundredAndComesBack) {
    panel->SetLocalPosition({10.0f, 50.0f, 0.0f});
    int opened = 0;
    UITweenHelper::PopupOpen2(panel, mask, 0.5f, [&] { ++opened; });
    EXPECT_FLOAT_EQ(panel->localPosition().y, -50.0f);
    Step(32);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(panel->localPosition().x, 10.0f);
    EXPECT_NEAR(mask->color().a, 0.5f, 1e-6);

    int closed = 0;
    UITweenHelper::PopupClose2(panel, mask, [&] { ++closed; });
    Step(15);
    EXPECT_LT(panel->localPosition().y, 0.0f);
    Step(17);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 50.0f);  // back in place, invisible
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(mask->color().a, 0.0f);
}

TEST_F(UITweenTest, APopupWithoutAPanelCompletesAtOnce) {
    int completed = 0;
    UITweenHelper::PopupOpen(nullptr, [&] { ++completed; });
    UITweenHelper::PopupClose2(nullptr, mask, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(UITweenTest, DelayedActionsFollowGameTimeAndTheirHost) {
    engine::GameObject* hostObject = runtime.scene().CreateGameObject("manager");
    auto* host = hostObject->AddComponent<SharedHost>();
    engine::GameObject* windowObject = runtime.scene().CreateGameObject("window");
    auto* window = windowObject->AddComponent<TweeningWindow>();
    window->sharedHost = host;

    std::vector<int> calls;
    window->DelayDoAction(0.5f, [&] { calls.push_back(1); });        // on the manager
    window->DelayDoAction(0.5f, true, [&] { calls.push_back(2); });  // on the window
    window->DelayDoAction(-3.0f, [&] { calls.push_back(3); });       // next frame
    window->DelayDoActionNextFrame([&] { calls.push_back(4); });
    window->DelayDoAction(0.0f, nullptr);
    Step(1);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));

    // Hidden: the wait on the window ends unrun, the one on the manager goes on.
    windowObject->SetActive(false);
    runtime.time().SetTimeScale(0.0);
    Step(60);
    EXPECT_EQ(calls, (std::vector<int>{3, 4}));
    runtime.time().SetTimeScale(1.0);
    Step(30);
    EXPECT_EQ(calls, (std::vector<int>{3, 4, 1}));

    // Destroyed before the delay ends: nothing is called.
    windowObject->SetActive(true);
    window->DelayDoAction(0.1f, [&] { calls.push_back(5); });
    engine::Destroy(windowObject);
    Step(20);
    EXPECT_EQ(calls, (std::vector<int>{3, 4, 1}));
}

TEST_F(UITweenTest, MoveAndScaleStepByFrameTimeAlongTheirCurve) {
    engine::GameObject* windowObject = runtime.scene().CreateGameObject("window");
    auto* window = windowObject->AddComponent<TweeningWindow>();
    engine::GameObject* target = runtime.scene().CreateGameObject("target");

    int moved = 0;
    window->MoveTo(target->transform(), {0, 0, 0}, {100, 0, 0}, 0.5f, [&] { ++moved; });
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 0.0f);
    Step(15, 1.0 / 60.0);
    EXPECT_NEAR(target->transform()->localPosition().x, 50.0f, 1e-3);
    Step(16, 1.0 / 60.0);  // thirty frame times add up to just under half a second
    EXPECT_EQ(moved, 1);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 100.0f);

    // A curve with two keys shapes the way, unclamped: this one overshoots to 1.5 at p = 1.
    engine::AnimationCurve overshoot = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.5f);
    int scaled = 0;
    window->ScaleTo(
        target->transform(), glm::vec3(1.0f), glm::vec3(3.0f), 1.0f, [&] { ++scaled; }, &overshoot);
    Step(30);
    EXPECT_NEAR(target->transform()->localScale().x, 1.0f + 2.0f * 0.75f, 1e-3);
    Step(31);  // sixty frame times add up to just under one second
    EXPECT_EQ(scaled, 1);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 3.0f);

    // A missing target completes at once.
    window->MoveTo(nullptr, {}, {}, 1.0f, [&] { ++moved; });
    EXPECT_EQ(moved, 2);
}

}  // namespace
