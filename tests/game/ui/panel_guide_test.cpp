// The first-play guide through its real layout: the focus mask's hole shrinks onto the first card while
// every touch is blocked, then lets only the hole through and follows the card; the first successful
// unlock ends it; the hold-to-fire hint follows a cloud 1.5 s later and the guide closes once the player
// has held and released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/button.h"
#include "game/clouds/cloud_sprite.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "tests/game/ui/screen_fixture.h"

namespace {

using screen_test::Deref;

class GuideTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        card = MakeCard("btnUnlock");
    }

    // A firework card of the main panel stand-in: 220 x 300 at the bottom left, with its unlock button.
    engine::RectTransform* MakeCard(const std::string& buttonName) {
        engine::Transform* root = Deref(windows->Root()).transform();
        engine::GameObject* item =
            runtime->scene().CreateGameObjectWith<engine::RectTransform>("PF_Item", root);
        auto* rect = static_cast<engine::RectTransform*>(item->transform());
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetSizeDelta({220.0f, 300.0f});
        rect->SetAnchoredPosition({200.0f, 260.0f});
        engine::GameObject* button =
            runtime->scene().CreateGameObjectWith<engine::RectTransform>(buttonName, item->transform());
        auto* buttonRect = static_cast<engine::RectTransform*>(button->transform());
        buttonRect->SetSizeDelta({180.0f, 80.0f});
        buttonRect->SetAnchoredPosition({0.0f, -90.0f});
        button->AddComponent<engine::UIImage>();
        button->AddComponent<engine::Button>()->onClick.Add([this] { ++unlockClicks; });
        return rect;
    }

    // Starts the game with the player's launcher (locked) and, optionally, a wave of one cloud.
    void StartGame(bool withPlayerLauncher, bool withCloud) {
        FireworkEmitterController* ember = MakeLauncher("Ember", {{"Ember_burst", 1.0f}});
        ember->controlByPlayer = withPlayerLauncher;
        GameStartMsg start;
        FireworkMsg record = Record("Ember", 1);
        record.IsUnLock = false;
        start.AllFireworks = {record};
        InformFire data;
        data.FireName = "Ember";
        data.Lv = 1;
        data.IsSuc = true;
        start.FireList = {data};
        DataResponse::onInitGameDataSuc.Raise(start);
        if (withCloud) {
            CloudMsg wave;
            wave.Clouds = {Cloud{3, 1.0f, 2}};
            DataResponse::onTriggerCloudShow.Raise(wave);
        }
    }

    Panel_Guide& ShowGuide() {
        Panel_Guide& guide = Deref(windows->ShowWindow<Panel_Guide>());
        guide.ShowFocusMask(card, [this] { ++focusDone; });
        return guide;
    }
    // Where a transform's own point (its pivot) is on the screen.
    static glm::vec2 PivotPoint(const engine::Transform& t) {
        return glm::vec2(Deref(GameUtil::UICamera()).WorldToScreenPoint(t.position()));
    }
    glm::vec2 ButtonPoint() const { return ScreenPointOf(*card->transform()->Find("btnUnlock")); }
    bool OverUI(glm::vec2 at) { return engine::UISystem::Of(*runtime).eventSystem().IsPointerOverUI(at); }
    static void Unlock(bool success) {
        DataResponse::onLockComplete.Raise(UnLockMsg{success, "Ember", "0", {}});
    }
    static void Press(StatePhase phase) {
        PlayerShooterProcessArgs args;
        args.phase = phase;
        GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &args);
    }

    engine::RectTransform* card = nullptr;
    int unlockClicks = 0;
    int focusDone = 0;
};

TEST_F(GuideTest, TheHoleShrinksOntoTheCardBlockingEveryTouchThenLetsOnlyTheHoleThrough) {
    Panel_Guide& guide = ShowGuide();
    UIMask& mask = Deref(guide.mask());
    EXPECT_TRUE(guide.IsFocusMaskShown());
    EXPECT_TRUE(mask.FullRaycastLocationValid());
    EXPECT_FLOAT_EQ(mask.rectMask().left, 0.0f);
    EXPECT_FLOAT_EQ(mask.rectMask().up, 1.0f);

    Step(20);  // 0.33 s
    Tap(ButtonPoint());
    EXPECT_EQ(unlockClicks, 0) << "the target too is blocked while the hole shrinks";
    EXPECT_GT(mask.rectMask().left, 0.0f);
    EXPECT_EQ(focusDone, 0);

    Step(30);  // past 0.8 s
    EXPECT_EQ(focusDone, 1);
    EXPECT_FALSE(mask.FullRaycastLocationValid());
    const std::array<glm::vec3, 4> corners = card->GetWorldCorners();
    const engine::Camera& camera = Deref(GameUtil::UICamera());
    const glm::vec3 bl = camera.WorldToViewportPoint(corners[0]);
    const glm::vec3 tr = camera.WorldToViewportPoint(corners[2]);
    EXPECT_NEAR(mask.rectMask().left, bl.x, 1e-5f);
    EXPECT_NEAR(mask.rectMask().right, tr.x, 1e-5f);
    EXPECT_NEAR(mask.rectMask().down, bl.y, 1e-5f);
    EXPECT_NEAR(mask.rectMask().up, tr.y, 1e-5f);
    Tap(ButtonPoint());
    EXPECT_EQ(unlockClicks, 1);
    EXPECT_TRUE(OverUI({540.0f, 1500.0f})) << "the sky stays blocked: no launch through the mask";

    // The card slides on (the bottom bar comes in late): the hole goes with it.
    card->SetAnchoredPosition({200.0f, 460.0f});
    Step();
    EXPECT_NEAR(mask.rectMask().down, camera.WorldToViewportPoint(card->GetWorldCorners()[0]).y, 1e-5f);
    Tap(ButtonPoint());
    EXPECT_EQ(unlockClicks, 2);
    // The label and the hand show where to tap.
    const glm::vec3 label = Deref(guide.transform()->Find("mask/lb_focus")).position();
    EXPECT_GT(GameUtil::UIWorldPos_To_UICanvasLocalPos(label).y,
              GameUtil::UIWorldPos_To_UICanvasLocalPos(card->GetWorldCorners()[1]).y);
    EXPECT_LT(glm::length(PivotPoint(*guide.transform()->Find("mask/hand_focus")) - ButtonPoint()), 1.0f)
        << "the fingertip on the unlock button";
}

TEST_F(GuideTest, TheFirstSuccessfulUnlockEndsTheMaskAndTheHintFollowsACloudUntilHoldAndRelease) {
    StartGame(true, true);
    ASSERT_FALSE(CloudSprite::AllClouds().empty());
    Panel_Guide& guide = ShowGuide();
    Step(50);
    Unlock(false);
    EXPECT_TRUE(guide.IsFocusMaskShown()) << "a failed unlock keeps the guide on the card";
    Unlock(true);
    EXPECT_FALSE(guide.IsFocusMaskShown());
    guide.HideFocusMask();         // what the main panel does on the click: harmless now
    guide.ShowPlayerShootGuide();  // likewise: the hint is already on its way
    Guide_PlayerShoot& hint = Deref(guide.shootGuide());

    Step(80);  // 1.33 s
    EXPECT_FALSE(hint.gameObject()->activeSelf());
    Press(StatePhase::PressBegin);  // before the hint shows: nothing happens to it
    Step(15);                       // past 1.5 s
    ASSERT_TRUE(hint.gameObject()->activeSelf());
    const CloudSprite& cloud = *CloudSprite::AllClouds().front();
    EXPECT_EQ(hint.followedTarget(), cloud.transform());
    // Over the cloud, moved sideways only as far as its 900-wide lines need to stay on screen.
    const glm::vec3 cloudOnScreen =
        Deref(engine::Camera::main()).WorldToScreenPoint(cloud.transform()->position());
    const glm::vec3 cloudOnCanvas = GameUtil::UIWorldPos_To_UICanvasLocalPos(
        GameUtil::TransformScreenPos_To_UIWorldPos(glm::vec2(cloudOnScreen)));
    const glm::vec3 hintOnCanvas = GameUtil::UIWorldPos_To_UICanvasLocalPos(hint.transform()->position());
    EXPECT_NEAR(hintOnCanvas.y, cloudOnCanvas.y, 0.01f);
    EXPECT_NEAR(hintOnCanvas.x, std::clamp(cloudOnCanvas.x, -90.0f, 90.0f), 0.01f);
    engine::Text& lb1 = Deref(hint.lb1.Get());
    engine::Text& lb2 = Deref(hint.lb2.Get());
    EXPECT_FLOAT_EQ(lb1.color().a, 1.0f);
    Press(StatePhase::PressEndAndShoot);  // the release of that early press does not count
    Step(30);
    EXPECT_FLOAT_EQ(lb2.color().a, 1.0f);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Guide>());

    Press(StatePhase::PressBegin);
    Step(25);
    EXPECT_FLOAT_EQ(lb1.color().a, 0.0f);
    EXPECT_FLOAT_EQ(lb2.color().a, 1.0f);
    EXPECT_FALSE(Deref(hint.hand.Get()).gameObject()->activeSelf());
    Press(StatePhase::PressStay);
    Press(StatePhase::PressEndAndNotShoot);
    EXPECT_TRUE(hint.isFinishDoing());
    Step(10);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Guide>()) << "until the fade has played";
    Step(15);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Guide>());
    Step();
    EXPECT_EQ(windows->FindWindow(WindowClass::Of<Panel_Guide>()), nullptr) << "closed for good";
}

TEST_F(GuideTest, WithoutAHandLauncherOrACloudTheGuideEndsAtTheUnlock) {
    StartGame(false, false);
    Panel_Guide& guide = ShowGuide();
    Unlock(true);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Guide>()) << "no hand launcher: hidden at the unlock";

    // Asked for the hint without any cloud, there is nothing to point at: the guide closes.
    ASSERT_TRUE(CloudSprite::AllClouds().empty());
    windows->ShowWindow<Panel_Guide>();
    guide.ShowPlayerShootGuide();
    EXPECT_FALSE(windows->IsWindowShown<Panel_Guide>());
    Step();
    EXPECT_EQ(windows->FindWindow(WindowClass::Of<Panel_Guide>()), nullptr);
}

TEST_F(GuideTest, ACardWithoutAnUnlockButtonIsPointedAtItsCentreAndNoTargetShowsNothing) {
    Panel_Guide& guide = Deref(windows->ShowWindow<Panel_Guide>());
    guide.ShowFocusMask(nullptr, [this] { ++focusDone; });
    EXPECT_FALSE(guide.IsFocusMaskShown());
    Step(60);
    EXPECT_EQ(focusDone, 0);

    card = MakeCard("btnOther");
    guide.ShowFocusMask(card, nullptr);
    EXPECT_TRUE(log.Contains("btnUnlock"));
    Step();
    const glm::vec2 hand = PivotPoint(*guide.transform()->Find("mask/hand_focus"));
    EXPECT_LT(glm::length(hand - ScreenPointOf(*card)), 1.0f);
    // Hiding the window hides the mask; showing it again starts clean.
    windows->HideWindow<Panel_Guide>(false);
    EXPECT_FALSE(guide.IsFocusMaskShown());
}

}  // namespace
