// The main game panel through the window manager and its real layout: filling the row from the start
// record, clicks and holds through the event system, the data events, the boosters and the first-unlock
// guide.

#include "game/ui/panel_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/simulated_ad_overlay.h"
#include "game/ui/mail_panel_hooks.h"
#include "tests/game/ui/panel_game_fixture.h"

namespace {

using panel_test::Deref;
using panel_test::Firework;
using panel_test::Inform;
using panel_test::StartRecord;

// A missing image and an image without a sprite both give an empty name, so the comparison fails
// with a readable message instead of a crash.
std::string SpriteName(engine::UIImage* image) {
    return image != nullptr && image->sprite() != nullptr ? image->sprite()->name : "";
}

std::string SpriteOf(engine::Component* component) {
    return component != nullptr ? SpriteName(component->gameObject()->GetComponent<engine::UIImage>()) : "";
}

// Reads the object's own switch, not that of its parents: a child left on under a hidden parent
// still counts as active.
bool Active(engine::Component* component) {
    return component != nullptr && component->gameObject()->activeSelf();
}

bool Active(engine::GameObject* object) {
    return object != nullptr && object->activeSelf();
}

// Records what the panel asks for. Clicks leave it as GameResponse events, and with no data
// manager set up here nothing answers them, so each test plays the data side itself by raising
// DataResponse events.
class PanelGame : public panel_test::PanelGameTest {
protected:
    void SetUp() override {
        PanelGameTest::SetUp();
        // The arguments are copied because the tests look at them after the event has been raised.
        subscriptions.push_back(GameResponse::UI::onLevelUpClick.Subscribe(
            [this](engine::Object*, const LevelUpClickArgs* args) { levelUps.push_back(*args); }));
        subscriptions.push_back(GameResponse::UI::onFireworkUnlockClick.Subscribe(
            [this](engine::Object*, const FireworkUnlockClickArgs* args) {
                unlocks.push_back(args->nameID);
            }));
        subscriptions.push_back(GameResponse::UI::onBoosterClick.Subscribe(
            [this](engine::Object*, const BoosterClickArgs* args) { boosts.push_back(*args); }));
        subscriptions.push_back(GameResponse::UI::onRoleLevelUpClick.Subscribe(
            [this](engine::Object*, const RoleLevelUpClickArgs*) { ++roleLevelUps; }));
    }
    void TearDown() override {
        // The handlers capture this fixture while the events are global, so they are dropped
        // first; nothing can then call into the fixture during or after the teardown.
        subscriptions.clear();
        PanelGameTest::TearDown();
    }
    FireworkItem& Item(Panel_Game& panel, std::size_t i) { return Deref(panel.Items().at(i).Get()); }
    BoosterItem& Booster(Panel_Game& panel, std::size_t i) { return Deref(panel.Boosters().at(i).Get()); }
    Panel_Tips& Tips() { return Deref(windows->GetWindow<Panel_Tips>()); }

    std::vector<engine::Subscription> subscriptions;
    std::vector<LevelUpClickArgs> levelUps;
    std::vector<std::string> unlocks;
    std::vector<BoosterClickArgs> boosts;
    int roleLevelUps = 0;
};

// The teaser is the first firework not obtained, and it needs at least one obtained. With Ember
// and Willow obtained but not Peony, Peony is the teaser and Comet stays hidden, although it
// follows an obtained card; with none obtained the row is empty.
TEST_F(PanelGame, FillsOneCardPerFireworkAndPreShowsOnlyTheNextOneToCome) {
    struct Case {
        std::vector<bool> get;
        std::vector<bool> shown;
        std::vector<bool> teaser;
    };
    const std::vector<Case> cases = {
        {{true, true, false, false}, {true, true, true, false}, {false, false, true, false}},
        {{false, false, false, false}, {false, false, false, false}, {false, false, false, false}},
        {{true, false, true, false}, {true, true, true, false}, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        GameStartMsg msg = StartRecord();
        for (std::size_t i = 0; i < c.get.size(); ++i) {
            msg.AllFireworks[i].IsGet = c.get[i];
        }
        // A panel that was merely hidden would keep its first row, so each case starts from a new
        // one. The step lets the destruction finish before the next panel opens.
        windows->DestroyWindow<Panel_Game>();
        Step();
        Panel_Game& panel = Open(msg, false);
        ASSERT_EQ(panel.Items().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            FireworkItem& item = Item(panel, i);
            EXPECT_EQ(item.gameObject()->activeSelf(), c.shown[i]) << i;
            EXPECT_EQ(Active(item.root_lock_notget.Get()), c.teaser[i]) << i;
        }
    }
}

TEST_F(PanelGame, CardsShowTheirFireworkAndSitBeforeTheBoostersInTheRow) {
    Panel_Game& panel = Open();
    FireworkItem& ember = Item(panel, 0);
    EXPECT_EQ(ember.nameID(), "Ember");
    // The level comes from the firework record: the level state in FireList says 1 for each card.
    EXPECT_EQ(Deref(ember.lb_Lv.Get()).text(), "Lv.3");
    EXPECT_EQ(Deref(ember.lb_Earning.Get()).text(), "1.5K/s");
    EXPECT_EQ(Deref(ember.lb_LevelUpCost.Get()).text(), "50");
    EXPECT_EQ(SpriteName(ember.sp_firework.Get()), "emitter_Ember");
    EXPECT_TRUE(Active(ember.unlockRoot.Get()));
    EXPECT_FALSE(Active(ember.lockRoot.Get()));
    // 75 money: the level-up (50) is affordable, Peony's unlock (100, and role level 2 needed) is not.
    EXPECT_EQ(SpriteOf(ember.btnLevelUp.Get()), "btn-nomal");
    FireworkItem& peony = Item(panel, 1);
    EXPECT_TRUE(Active(peony.lockRoot.Get()));
    // Peony needs role level 2 and the player has 1, so the button names the level in place of the
    // price.
    EXPECT_EQ(Deref(peony.lb_UnlockBtn.Get()).text(), "Lv.2");
    EXPECT_FALSE(Active(peony.lb_UnlockContent1_enable.Get()));
    EXPECT_TRUE(Active(peony.lb_UnlockContent1_disable.Get()));
    EXPECT_EQ(SpriteOf(peony.btnUnlock.Get()), "btn-grey");
    EXPECT_EQ(Deref(Item(panel, 2).lb_lock_notget_getLv.Get()).text(), "after level");
    // The row: padding 30, spacing 24, cards 300 wide; the template and hidden boosters take no place.
    EXPECT_FLOAT_EQ(Deref(ember.rectTransform()).anchoredPosition().x, 30.0f);
    // One card further: 30 + 300 + 24 = 354.
    EXPECT_FLOAT_EQ(Deref(peony.rectTransform()).anchoredPosition().x, 354.0f);
    EXPECT_LT(ember.transform()->GetSiblingIndex(), Booster(panel, 0).transform()->GetSiblingIndex());
    // The bars.
    EXPECT_EQ(Deref(Deref(panel.scoreBar()).lb_Score.Get()).text(), "75");
    EXPECT_EQ(Deref(Deref(panel.levelBar()).lb_Level.Get()).text(), "Level.1");
    // Hidden until opened: the boosters, the mail button, the focus label.
    EXPECT_FALSE(Active(&Booster(panel, 0)));
    EXPECT_FALSE(Active(panel.mailButton()));
    EXPECT_FALSE(Active(panel.lb_CurrentSelectedFirework.Get()));
}

TEST_F(PanelGame, FillsOnceAndACardWithoutLevelStateStartsEmpty) {
    GameStartMsg msg = StartRecord();
    // FireList is built in the order of AllFireworks, so its first entry is Ember's.
    msg.FireList.erase(msg.FireList.begin());  // no level state for Ember
    Panel_Game& panel = Open(msg);
    // The card is still made and shows zero earnings; the gap is reported as a warning.
    EXPECT_EQ(Deref(Item(panel, 0).lb_Earning.Get()).text(), "0/s");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no level state for Ember"));
    windows->HideWindow<Panel_Game>(false);
    GameStartMsg other = StartRecord();
    // A fifth firework makes a second fill visible: had the row been built again, the count below
    // would no longer be 4.
    other.AllFireworks.push_back(Firework("Palm", false, false));
    windows->ShowWindow<Panel_Game>(std::make_shared<UIWindowContextData>("", std::any(other)));
    Step();
    EXPECT_EQ(panel.Items().size(), 4u);
}

TEST_F(PanelGame, TheLevelUpButtonRaisesOnClickAndRepeatsWhileHeld) {
    Panel_Game& panel = Open();
    engine::GameObject& button = *Deref(Item(panel, 0).btnLevelUp.Get()).gameObject();
    Tap(button);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].nameID, "Ember");
    EXPECT_EQ(levelUps[0].cost, "50");
    // The tap's event is removed so that the counts below belong to the hold alone.
    levelUps.clear();
    Hold(button, 1.0);
    // Five repeats in a second of holding, and the click on release.
    EXPECT_GE(levelUps.size(), 5u);
    // Six repeats allow for one more falling inside the hold through frame timing, and the one
    // added is the click on release.
    EXPECT_LE(levelUps.size(), 6u + 1u);
    // At the top level the button's component is off: neither clicks nor holds ask for levels.
    Item(panel, 0).SetLevelUpCost("", true);
    levelUps.clear();
    // Even without repeats a working button would raise its click on release, so an empty list
    // shows that both paths are off.
    Hold(button, 0.5);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(Deref(Item(panel, 0).lb_LevelUpCost.Get()).text(), "Lv.Max");
}

TEST_F(PanelGame, UnlockAndFocusTaps) {
    Panel_Game& panel = Open();
    // Peony's button is grey, with neither the money nor the role level reached, yet the tap still
    // raises the request: the look of the button does not block it, and the answer is left to
    // whoever handles the event.
    Tap(*Deref(Item(panel, 1).btnUnlock.Get()).gameObject());
    EXPECT_EQ(unlocks, std::vector<std::string>{"Peony"});

    engine::GameObject& bg = *Deref(Item(panel, 0).unlockRoot.Get()).Find("bg")->gameObject();
    Tap(bg);
    EXPECT_TRUE(Item(panel, 0).IsFocus());
    EXPECT_TRUE(Active(panel.lb_CurrentSelectedFirework.Get()));
    // Holding to shoot hides the label and drops the focus; it does not come back on release.
    GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, nullptr);
    // The raise just before carries no arguments, which the panel has to tolerate; the real press
    // begins here.
    PlayerShooterProcessArgs press;
    press.phase = StatePhase::PressBegin;
    GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &press);
    EXPECT_FALSE(Item(panel, 0).IsFocus());
    EXPECT_FALSE(Active(panel.lb_CurrentSelectedFirework.Get()));
    press.phase = StatePhase::PressEndAndNotShoot;
    GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &press);
    EXPECT_FALSE(Active(panel.lb_CurrentSelectedFirework.Get()));

    // The first tap focuses and the second takes the focus away. If the press above had left the
    // focus on, the order would be reversed and the card would end up focused.
    Tap(bg);
    Tap(bg);
    EXPECT_FALSE(Item(panel, 0).IsFocus());
    EXPECT_FALSE(Active(panel.lb_CurrentSelectedFirework.Get()));
}

TEST_F(PanelGame, TheShootBarArrowPointsAtTheFingerAndIgnoresATouchOnItself) {
    Panel_Game& panel = Open();
    engine::Transform& arrow = Deref(panel.transform()->Find("shootCtrlStatusBar/arrow"));
    const glm::vec2 onArrow = ScreenOf(*arrow.gameObject());
    PlayerShooterProcessArgs press;
    press.phase = StatePhase::PressBegin;
    // The offset is purely horizontal from the arrow's centre, so the expected direction is
    // exactly a quarter turn from upright.
    press.touchPoint = onArrow + glm::vec2(300.0f, 0.0f);  // to the right: the arrow turns clockwise
    GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &press);
    const float angle = arrow.eulerAngles().z;
    // The same turn may be reported as -90 or 270. Adding 360 and taking the remainder maps both
    // to 270: -90 + 360 = 270, and 270 + 360 = 630, which leaves 270.
    EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 270.0f, 1.0f);
    press.phase = StatePhase::PressStay;
    // The touch now has no distance from the arrow and so no direction. Normalizing such a vector
    // would give NaN and spoil the rotation, so the arrow has to keep its last angle.
    press.touchPoint = onArrow;
    GameResponse::Firework::onPlayerShooterProcess.Raise(nullptr, &press);
    EXPECT_FALSE(std::isnan(arrow.rotation().w));
    EXPECT_NEAR(arrow.eulerAngles().z, angle, 1e-3f);
}

TEST_F(PanelGame, TopButtonsOpenTheirWindowsAndTheRoleLevelUpWaitsForFullExperience) {
    Panel_Game& panel = Open();
    engine::GameObject& roleButton = *Deref(Deref(panel.levelBar()).btn_LevelUp.Get()).gameObject();
    // The start record has the experience at 0.4, so this tap must raise nothing.
    Tap(roleButton);
    EXPECT_EQ(roleLevelUps, 0);
    // A rate of 1 is full experience: the button changes its sprite, and the same tap now raises
    // the request.
    DataResponse::onExpChange.Raise(ExpChangeMsg{"100", 1.0f});
    EXPECT_EQ(SpriteOf(Deref(panel.levelBar()).btn_LevelUp.Get()), "等级btn黄");
    Tap(roleButton);
    EXPECT_EQ(roleLevelUps, 1);

    engine::GameObject* setting = Deref(panel.transform()->Find("topbar/btn_setting")).gameObject();
    Tap(*setting);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Setting>());
}

TEST_F(PanelGame, DataEventsUpdateTheCards) {
    Panel_Game& panel = Open();
    FireworkItem& ember = Item(panel, 0);
    // The ratio goes from the start record's 0.25 to 0: the ring has been filled and starts over.
    InformFire up = Inform("Ember", 0.0f);
    up.Lv = 21;
    up.Cost = "9000";
    DataResponse::onLvUpComplete.Raise(up);
    EXPECT_EQ(Deref(ember.lb_Lv.Get()).text(), "Lv.21");
    EXPECT_EQ(Deref(ember.lb_LevelUpCost.Get()).text(), "9K");
    // A completed block of levels sweeps the ring for half a second with the button off.
    engine::Button& button = Deref(Deref(ember.btnLevelUp.Get()).button());
    EXPECT_TRUE(ember.IsProgressLevelUp());
    EXPECT_FALSE(button.enabled());
    // 33 frames, three more than the half second the sweep takes, so the end is not checked on its
    // last frame.
    Run(0.55);
    EXPECT_FALSE(ember.IsProgressLevelUp());
    EXPECT_TRUE(button.enabled());

    // Affordability is judged against the new cost of 9000 and not the old 50: 12000 turns the
    // button on, 10 turns it grey.
    DataResponse::onAllValueChange.Raise(All{"12000"});
    EXPECT_EQ(SpriteOf(ember.btnLevelUp.Get()), "btn-nomal");
    EXPECT_EQ(Deref(Deref(panel.scoreBar()).lb_Score.Get()).text(), "12K");
    DataResponse::onAllValueChange.Raise(All{"10"});
    EXPECT_EQ(SpriteOf(ember.btnLevelUp.Get()), "btn-grey");

    FireworkItem& peony = Item(panel, 1);
    // Role level 2 meets Peony's requirement, so the button changes from the level to the price of
    // 100. The money is still 10 at this point, so the enabled line follows the level and not what
    // the player can pay.
    DataResponse::onClickLvUp.Raise(LvUpMsg{true, false, 2});
    EXPECT_EQ(Deref(peony.lb_UnlockBtn.Get()).text(), "100");
    EXPECT_TRUE(Active(peony.lb_UnlockContent1_enable.Get()));
    UnLockMsg unlocked;
    unlocked.IsSuc = true;
    unlocked.FireName = "Peony";
    // Differs from the 50 in the start record, which shows that the card takes its next level-up
    // cost from the unlock result.
    unlocked.Cost = "60";
    DataResponse::onLockComplete.Raise(unlocked);
    EXPECT_FALSE(peony.IsLock());
    EXPECT_TRUE(Active(peony.unlockRoot.Get()));
    EXPECT_EQ(Deref(peony.lb_LevelUpCost.Get()).text(), "60");

    // Names without a card and failed results change nothing.
    InformFire stranger = Inform("Nobody");
    DataResponse::onLvUpComplete.Raise(stranger);
    unlocked.FireName = "Ember";
    // Ember is unlocked already, so a refused result must not lock it again.
    unlocked.IsSuc = false;
    DataResponse::onLockComplete.Raise(unlocked);
    EXPECT_FALSE(ember.IsLock());
}

TEST_F(PanelGame, NewFireworkFromALetterMakesTheNextCardTheTeaser) {
    Panel_Game& panel = Open();
    // Goes through the global hook that the panel fills in, and the last line of the test calls
    // the panel directly.
    MailPanelHooks::Get().enableNewFirework("Willow");
    EXPECT_TRUE(Item(panel, 2).IsGet());
    EXPECT_TRUE(Active(Item(panel, 2).root_lock_get.Get()));
    EXPECT_TRUE(Active(&Item(panel, 3)));
    EXPECT_TRUE(Active(Item(panel, 3).root_lock_notget.Get()));
    // The new teaser is switched on at once but starts transparent and fades in, so being active
    // does not yet mean being visible.
    EXPECT_FLOAT_EQ(Item(panel, 3).alpha(), 0.0f);
    Run(0.6);
    EXPECT_FLOAT_EQ(Item(panel, 3).alpha(), 1.0f);
    // A name without a card must be passed over without a crash.
    panel.EnableNewFirework("Nobody");
}

TEST_F(PanelGame, BoostersAppearCentredThenJoinTheRow) {
    Panel_Game& panel = Open();
    DataResponse::onUnLockSpeed.Raise(nullptr);
    BoosterItem& x2 = Booster(panel, 0);
    BoosterItem& x3 = Booster(panel, 1);
    ASSERT_TRUE(Active(&x2));
    // Positions are compared in the local space of the appear point, since the boosters are not
    // yet at their places in the row.
    engine::Transform& appear = Deref(panel.boosterItemAppearPos.Get());
    const float w = x2.GetSize().x;
    const auto localX = [&](BoosterItem& b) {
        return appear.InverseTransformPoint(b.transform()->position()).x;
    };
    // The pair is centred on the point with a gap of 10, and the left edges are measured. For a
    // width of 200, the double booster would run from -205 to -5 and the triple one start at 5.
    EXPECT_NEAR(localX(x2), -(w + 10.0f / 2.0f), 0.01f);
    EXPECT_NEAR(localX(x3), 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(x2.alpha(), 0.0f);
    engine::ScrollRect& scroll = Deref(panel.scrollRect.Get());
    // Scrolling is held off until the boosters have joined the row, and comes back 1.35 seconds
    // later at the latest.
    EXPECT_FALSE(scroll.enabled());
    Run(0.75);
    EXPECT_FLOAT_EQ(x2.alpha(), 1.0f);
    Run(0.6);
    EXPECT_TRUE(scroll.enabled());
    // After the four cards (three shown) come the boosters.
    EXPECT_FLOAT_EQ(Deref(x2.rectTransform()).anchoredPosition().x, 30.0f + 3 * (300.0f + 24.0f));
}

TEST_F(PanelGame, BoosterStatesFollowAdsAndTheRunningBoost) {
    GameStartMsg msg = StartRecord();
    // Opens the panel with the boosters already in the row, without the centred appearance.
    msg.IsOpenSpeedUp = true;
    Panel_Game& panel = Open(msg);
    BoosterItem& x2 = Booster(panel, 0);
    BoosterItem& x3 = Booster(panel, 1);
    ASSERT_EQ(x2.boostMultiple, 2);
    ASSERT_EQ(x3.boostMultiple, 3);
    EXPECT_EQ(Deref(x2.lb_multiple.Get()).text(), "x2");
    Deref(panel.scrollRect.Get()).SetHorizontalNormalizedPosition(1.0f);  // the boosters into view
    Step();

    // Without a native side no ad is ready: every show reports both as unavailable.
    EXPECT_EQ(x2.CurrentState(), BoosterItem::State::Inactive);
    // An inactive booster can still be pressed: it answers with a tip and raises no click. A
    // boosting one, further down, is not interactable at all.
    Tap(*Deref(x2.btnBooster.Get()).gameObject());
    EXPECT_EQ(Tips().tips(), "Ads are loading, please wait...");
    EXPECT_TRUE(boosts.empty());

    // A ready booster raising onBoosterClick: panel_game_ads_test.cpp, over the simulated ads.

    // A double-speed boost without a video to watch: the triple booster waits too.
    DataResponse::onSpeedState.Raise(SpeedStateMsg{0, 2, true});
    EXPECT_TRUE(panel.m_IsBoosting());
    EXPECT_EQ(x2.CurrentState(), BoosterItem::State::Boosting);
    EXPECT_EQ(x3.CurrentState(), BoosterItem::State::Inactive);
    EXPECT_FALSE(Deref(x2.btnBooster.Get()).interactable());

    // The countdown drops the fraction: 3599.9 seconds read 59:59, where rounding would give
    // 60:00.
    DataResponse::onSpeed.Raise(SpeedMsg{0, 2, 3599.9f, false});
    EXPECT_EQ(Deref(x2.lb_timeCountdown.Get()).text(), "59:59");
    DataResponse::onSpeed.Raise(SpeedMsg{7, 2, 10.0f, false});  // no such booster
    EXPECT_EQ(Deref(x2.lb_timeCountdown.Get()).text(), "59:59");

    // The boost ends: the boosters show what the ad manager says now, not a blanket "ready".
    DataResponse::onSpeed.Raise(SpeedMsg{0, 2, 0.0f, true});
    EXPECT_FALSE(panel.m_IsBoosting());
    EXPECT_EQ(x2.CurrentState(), BoosterItem::State::Inactive);
    EXPECT_EQ(x3.CurrentState(), BoosterItem::State::Inactive);
}

TEST_F(PanelGame, ATripleBoostMakesEveryOtherBoosterInactiveAndIgnoresAdReports) {
    GameStartMsg msg = StartRecord();
    msg.IsOpenSpeedUp = true;
    Panel_Game& panel = Open(msg);
    // With no native side the booster would be inactive anyway. Setting it to ready first proves
    // that the triple boost is what turns it off.
    Booster(panel, 0).SetState(BoosterItem::State::Normal);
    DataResponse::onSpeedState.Raise(SpeedStateMsg{1, 3, true});
    EXPECT_EQ(panel.boostState(), Panel_Game::BoostState::_3);
    EXPECT_EQ(Booster(panel, 0).CurrentState(), BoosterItem::State::Inactive);
    EXPECT_EQ(Booster(panel, 1).CurrentState(), BoosterItem::State::Boosting);
    // Asks for an ad report in the middle of the boost; neither the running booster nor the one it
    // holds back may change its state.
    Deref(AdManager::Instance()).CheckInterstitialADStateNow(AppConst::AdInterstitialBoostKey);
    EXPECT_EQ(Booster(panel, 1).CurrentState(), BoosterItem::State::Boosting);
    EXPECT_EQ(Booster(panel, 0).CurrentState(), BoosterItem::State::Inactive);
    // The double booster says a boost is running rather than that its ad is loading.
    Deref(panel.scrollRect.Get()).SetHorizontalNormalizedPosition(1.0f);
    Step();
    Tap(*Deref(Booster(panel, 0).btnBooster.Get()).gameObject());
    EXPECT_EQ(Tips().tips(), "Is Boosting Now！");
    EXPECT_TRUE(boosts.empty());
}

TEST_F(PanelGame, AfterTheEntryTheRowSitsAboveTheBottomBannerStrip) {
    Panel_Game& panel = Open();
    engine::Camera& camera = Deref(Deref(windows->uiCamera()).currentCamera());
    // Corner 0 is the lower left one, and screen y grows upwards, so this measures the gap under
    // the card. The upper bound keeps the row from floating too high.
    const auto corners = Item(panel, 0).rectTransform()->GetWorldCorners();
    // At the 1080 x 1920 design size a screen pixel is a design unit.
    EXPECT_GE(camera.WorldToScreenPoint(corners[0]).y, SimulatedAdOverlay::kBannerHeight);
    EXPECT_LT(camera.WorldToScreenPoint(corners[0]).y, SimulatedAdOverlay::kBannerHeight + 200.0f);
}

TEST_F(PanelGame, TheFirstUnlockGuideFocusesTheCardAfterTheEntryAndEndsOnASuccessfulUnlock) {
    GameStartMsg msg = StartRecord();
    // Ember is the first card and obtained, so locking it makes it the card the guide leads to.
    msg.AllFireworks[0].IsUnLock = false;
    Panel_Game& panel = Open(msg, false);
    // Raised while the entry is still running, since Open was told not to wait; the guide has to
    // hold back until the row has stopped.
    DataResponse::onStartGame.Raise();
    EXPECT_FALSE(windows->IsWindowShown<Panel_Guide>());  // the row is still sliding in
    Run(1.7);
    ASSERT_TRUE(windows->IsWindowShown<Panel_Guide>());
    Panel_Guide& guide = Deref(windows->GetWindow<Panel_Guide>(false, false));
    EXPECT_TRUE(guide.IsFocusMaskShown());
    EXPECT_TRUE(panel.IsGuideShow());
    // Scrolling is off while the guide is up, because the focus hole is placed over a card that
    // must not move away.
    EXPECT_FALSE(Deref(panel.scrollRect.Get()).enabled());
    Run(1.0);  // the hole closes in on the card; until then every touch is held back

    // The click alone does not end it: a refused unlock keeps the player on the card.
    Tap(*Deref(Item(panel, 0).btnUnlock.Get()).gameObject());
    EXPECT_EQ(unlocks, std::vector<std::string>{"Ember"});
    EXPECT_TRUE(panel.IsGuideShow());
    EXPECT_TRUE(guide.IsFocusMaskShown());
    UnLockMsg unlocked;
    // A successful result for the same card is what ends the guide, gives the scrolling back and
    // removes the mask.
    unlocked.IsSuc = true;
    unlocked.FireName = "Ember";
    unlocked.Cost = "20";
    DataResponse::onLockComplete.Raise(unlocked);
    EXPECT_FALSE(panel.IsGuideShow());
    EXPECT_TRUE(Deref(panel.scrollRect.Get()).enabled());
    EXPECT_FALSE(guide.IsFocusMaskShown());
    // The mask goes at once, but the window is checked after one more frame.
    Step();
    // No hand launcher in this scene: the guide has nothing more to show.
    EXPECT_FALSE(windows->IsWindowShown<Panel_Guide>());
}

TEST_F(PanelGame, TheCollectionEntryAppearsOnceAndOpensTheCollection) {
    Panel_Game& panel = Open();
    CollectionItem& entry = Deref(panel.GetCollectionItem());
    EXPECT_FALSE(Active(&entry));
    // The letter windows reach the entry through the panel's hooks.
    ASSERT_TRUE(static_cast<bool>(MailPanelHooks::Get().collectionItem));
    EXPECT_EQ(MailPanelHooks::Get().collectionItem(), entry.rectTransform());
    MailPanelHooks::Get().enableCollectItem();
    EXPECT_TRUE(Active(&entry));
    // The last sibling is the end of the row, behind the cards and boosters.
    EXPECT_EQ(entry.transform()->GetSiblingIndex(),
              static_cast<int>(entry.transform()->parent()->childCount()) - 1);
    Run(0.6);
    EXPECT_FLOAT_EQ(entry.alpha(), 1.0f);
    // A second call must not start the fade again, which would put the alpha back to 0.
    panel.EnableCollectItem();
    EXPECT_FLOAT_EQ(entry.alpha(), 1.0f);
    // The row is wider than the screen: the entry was scrolled into view.
    engine::ScrollRect& scroll = Deref(panel.scrollRect.Get());
    EXPECT_GT(scroll.horizontalNormalizedPosition(), 0.5f);
    // The tap lands because the entry was scrolled onto the screen; at its unscrolled place the
    // touch would fall outside it.
    Tap(Deref(entry.bg.Get()));
    EXPECT_TRUE(windows->IsWindowShown<Panel_MailCollection>());
    // The hooks are global and outlive the panel, so it must take its own out when destroyed; a
    // hook left behind would reach into a dead object.
    windows->DestroyWindow<Panel_Game>();
    Step();
    EXPECT_FALSE(static_cast<bool>(MailPanelHooks::Get().collectionItem));
}

}  // namespace
