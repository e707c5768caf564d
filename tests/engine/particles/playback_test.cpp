/*
 * Checks how a particle system moves between playing, paused and stopped, and what children,
 * activation and time scale do to it. Tests call Play, Pause, Stop or Clear, step frames of 1/64 s
 * and compare the state queries with the particle count. The queries answer different questions: a
 * stopped system no longer plays or emits, yet is alive while it has particles. Play, Stop and
 * IsAlive reach through the object tree unless passed false, so a parent can be alive through its
 * child alone.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::kStep;
using particletest::ParticleTest;

using Playback = ParticleTest;

TEST_F(Playback, StartDelayKeepsTheSystemAliveBeforeItEmits) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startDelay = 0.5f;
    ps->main().duration = 0.1f;
    ps->main().startLifetime = 0.25f;
    ps->emission().SetBursts({{0.0f, 3.0f}});
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->IsAlive()) << "alive from Play on, before any frame";
    EXPECT_DOUBLE_EQ(ps->remainingStartDelay(), 0.5);
    // 31 frames end one step short of the 0.5 s delay, and the next frame reaches it exactly.
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive()) << "still waiting for its delay";
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3) << "the burst at cycle time 0 comes right after the delay";
    Frames(15);
    // At 47/64 s the delay and the 0.1 s cycle are both over, so only the particles keep the
    // system alive.
    EXPECT_TRUE(ps->IsAlive());
    Frames(1);  // 0.75 s: the burst's particles reach their lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Playback, RandomStartDelayIsPickedAtPlayAndReadsAsItsUpperConstant) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startDelay = engine::MinMaxCurve(0.2f, 0.4f);
    EXPECT_FLOAT_EQ(ps->main().startDelay.constant(), 0.4f);
    ps->Play();
    // Read before any frame, so this is the picked delay itself, with nothing counted down yet.
    EXPECT_GE(ps->remainingStartDelay(), 0.2);
    EXPECT_LE(ps->remainingStartDelay(), 0.4);
}

TEST_F(Playback, StopEndsEmissionAndLetsLiveParticlesFinish) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->main().startLifetime = 1.0f;
    ps->emission().rateOverTime = 64.0f;
    ps->Play();
    // The rate matches the frame rate, one particle per frame, so particle counts can be read as
    // frame counts.
    Frames(32);
    ASSERT_EQ(ps->particleCount(), 32);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "its particles are still there";
    Frames(48);
    EXPECT_EQ(ps->particleCount(), 16) << "no new particles; those emitted by 0.25 s died by 1.25 s";
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Playback, StopAndClearRemovesEverythingAtOnce) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->emission().SetBursts({{0.0f, 10.0f}});
    ps->Play();
    Frames(1);
    // No frame is stepped afterwards: the particles and the alive state must be gone as soon as
    // the call returns.
    ps->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Playback, ClearRemovesParticlesAndKeepsPlaying) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->emission().rateOverTime = 64.0f;
    ps->Play();
    Frames(10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // Emission goes on at one particle per frame, so clearing neither restarts nor delays it.
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Playback, PauseFreezesParticlesAndPlayResumesWithoutRestarting) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startSpeed = 2.0f;
    // The edge shape makes the particle move along +Y; without a shape it would move along +Z and
    // y would stay 0.
    ps->shape().enabled = true;
    ps->shape().shapeType = engine::ShapeType::Edge;
    ps->shape().radius = 0.0f;
    ps->main().duration = 1.0f;
    ps->emission().SetBursts({{0.0f, 1.0f}, {0.75f, 1.0f}});
    ps->Play();
    Frames(32);
    const float y = ps->particles()[0].position.y;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(ps->IsAlive());
    // A full second passes while paused, yet neither the position nor the cycle time of 0.5 s may
    // change.
    Frames(64);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
    EXPECT_DOUBLE_EQ(ps->time(), 0.5);
    // On a paused system Play continues. A restart would leave the time at 0.25 s after the next
    // 16 frames and fire the first burst again.
    ps->Play();
    EXPECT_FALSE(ps->isPaused());
    Frames(16);
    EXPECT_DOUBLE_EQ(ps->time(), 0.75) << "the cycle went on from where it was";
    EXPECT_EQ(ps->particleCount(), 2);
    // 16 frames are 0.25 s, and at speed 2 that adds 0.5 to y.
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y + 0.5f);
}

TEST_F(Playback, ChildrenPlayStopAndStayAliveWithTheirParent) {
    engine::ParticleSystem* parent = MakeSystem("burst");
    // This object has no particle system, so the calls on the parent must pass through it to find
    // the child.
    engine::GameObject* plain = scene.CreateGameObject("holder", parent->transform());
    engine::ParticleSystem* child = MakeSystem("crackle", plain->transform());
    child->main().startDelay = 1.0f;
    child->main().startLifetime = 0.5f;
    child->main().duration = 0.1f;
    child->emission().SetBursts({{0.0f, 4.0f}});
    parent->main().startLifetime = 0.5f;
    parent->main().duration = 0.1f;
    parent->emission().SetBursts({{0.0f, 4.0f}});

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying()) << "without children only the system itself";
    // Undoes the solo play, so the next Play starts parent and child together from time 0.
    parent->Stop(false, engine::StopBehavior::StopEmittingAndClear);

    parent->Play();
    EXPECT_TRUE(child->isPlaying()) << "through an object without a system";
    Frames(40);  // the parent's particles died at 0.5 s; the child waits until 1 s
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "a child that will still emit keeps the tree alive";
    // 80 frames are 1.25 s: the child's burst came at 1 s and its particles live until 1.5 s.
    Frames(40);
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_TRUE(parent->IsAlive());
    parent->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_FALSE(child->IsAlive());
}

TEST_F(Playback, NodesMarkedNotPlayableAreSkippedWithTheirSubtree) {
    engine::ParticleSystem* root = MakeSystem("burst");
    engine::ParticleSystem* ring = MakeSystem("burst_ring", root->transform());
    engine::ParticleSystem* sparks = MakeSystem("burst_ring_sparks", ring->transform());
    // The mark is kept as the object's tag, which turns to "inactive" and goes back to "Untagged"
    // when it is lifted.
    ring->SetPlayable(false);
    EXPECT_EQ(ring->gameObject()->tag(), "inactive");
    EXPECT_FALSE(ring->IsPlayable());

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(ring->isPlaying());
    // The sparks carry no mark of their own; the marked node above them is enough to keep them
    // from playing.
    EXPECT_FALSE(sparks->isPlaying());
    ring->Play(false);
    EXPECT_FALSE(ring->isPlaying()) << "not even on its own";

    ring->SetPlayable(true);
    EXPECT_EQ(ring->gameObject()->tag(), "Untagged");
    // The root is still playing from the first call, so Play must descend to the children even
    // when the system itself has nothing to start.
    root->Play();
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
}

TEST_F(Playback, PlayOnAwakeStartsOnActivationUnlessTheNodeIsNotPlayable) {
    engine::GameObject* holder = scene.CreateGameObject("holder");
    engine::GameObject* go = scene.CreateGameObject("trail", holder->transform());
    // Built by hand because MakeSystem turns playOnAwake off. The object is inactive while the
    // component is added, so the start can be tied to the activation below.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    EXPECT_TRUE(ps->main().playOnAwake);
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());

    go->SetActive(false);
    // The tag is set directly on the parent, which shows that the check reads tags up the tree and
    // not only on the system's own object.
    holder->SetTag("inactive");
    go->SetActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "a node below one marked not playable";
}

TEST_F(Playback, DeactivatingStopsAndClearsAndAnInactiveSystemCannotPlay) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().loop = true;
    ps->emission().SetBursts({{0.0f, 10.0f}});
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 10);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Emit(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Deactivation also takes the system out of the world's count, although the object still
    // exists.
    EXPECT_EQ(World().systemCount(), 0u);

    ps->gameObject()->SetActive(true);
    // Now the object is active and only the component is disabled, which must block Play in the
    // same way.
    ps->SetEnabled(false);
    ps->Play();
    EXPECT_FALSE(ps->isPlaying());
    ps->SetEnabled(true);
    ps->Play();
    // The burst at 0 fires again, so playing after re-enabling starts a new cycle.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Playback, TimeScaleZeroFreezesScaledSystemsButNotUnscaledOnes) {
    engine::ParticleSystem* scaled = MakeSystem("scaled");
    engine::ParticleSystem* unscaled = MakeSystem("unscaled");
    unscaled->main().useUnscaledTime = true;
    for (engine::ParticleSystem* ps : {scaled, unscaled}) {
        ps->main().loop = true;
        ps->emission().rateOverTime = 64.0f;
        ps->Play();
    }
    // With scale 0 the scaled system gets steps of length 0, while the unscaled one still emits
    // one particle in each of the 8 frames.
    runtime.time().SetTimeScale(0.0);
    Frames(8);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 8);
    runtime.time().SetTimeScale(2.0);
    Frames(8);
    // Scale 2 turns 8 frames into 16/64 s, which gives 16 particles at 64 per second.
    EXPECT_EQ(scaled->particleCount(), 16);
}

TEST_F(Playback, SimulationSpeedScalesTheStep) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().simulationSpeed = 0.5f;
    ps->main().loop = true;
    ps->emission().rateOverTime = 64.0f;
    ps->Play();
    Frames(16);
    // 16 frames at half speed simulate 0.125 s, and 64 * 0.125 = 8. The cycle time is scaled in
    // the same way.
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_DOUBLE_EQ(ps->time(), 16 * kStep * 0.5);
}

TEST_F(Playback, DestroyingASystemTakesItOutOfTheWorld) {
    engine::ParticleSystem* a = MakeSystem("a");
    MakeSystem("b");
    // Both systems count although neither was played, so membership follows from being active. The
    // destroyed one leaves with the next frame.
    EXPECT_EQ(World().systemCount(), 2u);
    engine::Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(World().systemCount(), 1u);
}

}  // namespace
