/*
 * Follows a hand-fired launch from the touch to the burst: the press events, the progress that
 * holding builds up, the speed and direction of the rocket, and the cases where no shot may leave.
 * Most tests call the shooter's touch methods themselves, with Run in between to let time pass;
 * one feeds pointer events to the engine's input so that the touch detector makes those calls.
 * Results are read from the vectors of the base fixture and from the launchers in flight.
 */
#include "game/fireworks/shooter_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/touch/touch_detector.h"
#include "tests/game/fireworks/fireworks_fixture.h"

namespace fireworks_test {
namespace {

// Sets up one hand-fired launcher, "Ember", with a full press of 1 s and speeds from 10 to 30. The
// template gets these values before InitShooters runs, and the shooter can be fetched only after
// that.
class PlayerTest : public FireworksTest {
protected:
    void SetUp() override {
        FireworksTest::SetUp();
        FireworkEmitterController* tpl = MakeLauncher("Ember", {{"Ember_burst", 0.5f}}, {0.0f, -10.0f, 0.0f});
        tpl->controlByPlayer = true;
        tpl->maxPressTime = 1.0f;
        tpl->startSpeed_PlayerShoot = {10.0f, 30.0f};
        manager = ShooterManager::Instance();
        GameStartMsg start;
        start.AllFireworks = {Record("Ember", 0)};
        manager->InitShooters(start);
        manager->StartShoot("Ember");
        player = manager->GetPlayerShooter();
        Run(1.0);  // past the first cooldown
    }

    std::vector<StatePhase> Phases() const {
        std::vector<StatePhase> out;
        for (const auto& p : presses) {
            out.push_back(p.phase);
        }
        return out;
    }

    // A press at `point` held for `seconds`, then released.
    void Press(double seconds, const glm::vec2& point = {540.0f, 1500.0f}) {
        // Stay is sent once, after the whole hold, so an accepted press gives exactly three
        // events: begin, stay and end. No frame runs after the release, so a test sees the rocket
        // as it was launched.
        player->OnTouchBegin(At(point));
        Run(seconds);
        player->OnTouchStay(At(point));
        player->OnTouchEnd(At(point));
    }

    static TouchInfo At(const glm::vec2& point) {
        TouchInfo touch;
        touch.currentPoint = point;
        return touch;
    }

    ShooterManager* manager = nullptr;
    ShooterPlayer* player = nullptr;
};

TEST_F(PlayerTest, ManagerKnowsThePlayerShooter) {
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(manager->HasPlayerShooter());
    EXPECT_TRUE(manager->IsFireworkPlayerShooter("Ember"));
    EXPECT_FALSE(manager->IsFireworkPlayerShooter(""));
    EXPECT_FALSE(manager->IsFireworkPlayerShooter("Peony"));
}

TEST_F(PlayerTest, LongPressGivesFullProgressAndTheTopSpeed) {
    // Held half a second longer than maxPressTime, so progress has to stop at 1 and the speed at
    // 30.
    Press(1.5);
    EXPECT_EQ(Phases(), (std::vector<StatePhase>{StatePhase::PressBegin, StatePhase::PressStay,
                                                 StatePhase::PressEndAndShoot}));
    EXPECT_EQ(presses.back().pressProgress, 1.0f);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(glm::length(flying.front()->currentVelocity()), 30.0f, 1e-3f);
    EXPECT_EQ(flying.front()->gravity, 0.0f);
    EXPECT_EQ(shootSounds.size(), 1u);
}

TEST_F(PlayerTest, TapGivesNearZeroProgressAndTheLowestSpeed) {
    // One frame of a 1 s press is a progress of about 0.017. A straight rise from 10 to 30 would
    // make that a speed of about 10.3, under the limit of 11 checked below.
    Press(1.0 / 60.0);
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_LT(presses.back().pressProgress, 0.05f);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_LT(glm::length(flying.front()->currentVelocity()), 11.0f);
}

TEST_F(PlayerTest, CooldownRejectsAPressTooSoonAfterAShot) {
    // Counted from this release, the second press begins at 0.3 s and is refused, and the third
    // begins at 0.6 s and is accepted. The cooldown therefore ends somewhere between the two.
    Press(0.1);
    presses.clear();
    Run(0.3);
    Press(0.1);
    EXPECT_TRUE(presses.empty());  // begin ignored, so stay and end do nothing
    EXPECT_EQ(Flying().size(), 1u);
    Run(0.2);  // 0.6 s and more after the shot
    Press(0.1);
    EXPECT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses.back().phase, StatePhase::PressEndAndShoot);
}

TEST_F(PlayerTest, ReleaseWhilePausedDoesNotShoot) {
    player->OnTouchBegin(At({100.0f, 100.0f}));
    // The pause falls inside a press that has already begun. Its release must still be reported,
    // so that every begin has an end, but as one without a shot.
    manager->PauseAllShooter();
    player->OnTouchEnd(At({100.0f, 100.0f}));
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses.back().phase, StatePhase::PressEndAndNotShoot);
    EXPECT_TRUE(Flying().empty());
    // A press cannot begin while paused.
    presses.clear();
    player->OnTouchBegin(At({100.0f, 100.0f}));
    EXPECT_TRUE(presses.empty());
}

TEST_F(PlayerTest, ShotsGoTowardsTheTouchPointOnThePlane) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Size 16 is half the visible height, so on a 1080 by 1920 screen the touch at (540, 1920),
    // top centre, is the world point (0, 16). The launcher stands at (0, -10), directly below,
    // which is why the shot must have no sideways speed.
    camera->SetOrthographicSize(16.0f);
    engine::Rendering::Of(*runtime).SetScreenSize({1080, 1920});
    const glm::vec3 world = player->ConvertToWorldPos({540.0f, 1920.0f});
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 16.0f, 1e-3f);
    EXPECT_EQ(world.z, 0.0f);
    Press(0.5, {540.0f, 1920.0f});
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    const glm::vec3 v = flying.front()->currentVelocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_GT(v.y, 0.0f);
}

TEST_F(PlayerTest, TheMainTouchDetectorDrivesThePress) {
    // The detector has to exist before InitShooters, or the new shooter would have nothing to
    // listen to.
    TouchDetector::CreateMain();
    GameStartMsg start;
    start.AllFireworks = {Record("Ember", 0)};
    manager->InitShooters(start);  // the player shooter now listens to the detector
    manager->StartShoot("Ember");
    // Fetched again, because the pointer from SetUp belongs to the earlier InitShooters call.
    player = manager->GetPlayerShooter();
    auto& input = engine::Input::Of(*runtime);
    input.Feed(engine::PointerEvent{0, engine::PointerAction::Down, 540.0f, 1500.0f, 0, 0});
    Run(0.5);
    input.Feed(engine::PointerEvent{0, engine::PointerAction::Up, 540.0f, 1500.0f, 0, 0});
    // A fed event takes effect when a frame runs, so the release needs this one more step.
    Run(1.0 / 60.0);
    // The detector may report a stay on each frame, so the total is open; only the first two
    // events and the last are fixed.
    ASSERT_GE(presses.size(), 3u);
    EXPECT_EQ(presses.front().phase, StatePhase::PressBegin);
    EXPECT_EQ(presses[1].phase, StatePhase::PressStay);
    EXPECT_EQ(presses.back().phase, StatePhase::PressEndAndShoot);
    // Half a second of a 1 s press, with room for three frames of 1/60 s either way.
    EXPECT_NEAR(presses.back().pressProgress, 0.5f, 0.05f);
    EXPECT_EQ(shootSounds.size(), 1u);
}

TEST_F(PlayerTest, PlayerBlastsCarryThePlayerFlag) {
    Press(0.2);
    // The burst comes 0.5 s after launch, so one second is enough for it. The event carries the
    // plain kind "Ember", not the object's name "emitter_Ember".
    Run(1.0);
    ASSERT_EQ(explodes.size(), 1u);
    EXPECT_TRUE(explodes[0].explodeInfo.isPlayerShoot);
    EXPECT_EQ(explodes[0].nameID, "Ember");
}

}  // namespace
}  // namespace fireworks_test
