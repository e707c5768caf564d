/*
 * Checks how a PersistentSingleton is found, created, kept and lost. Instance() takes a component
 * the scene already has or makes a persistent object for it, while InstanceNotAutoCreate() only
 * looks. Destroying the held instance leaves a mark that makes Instance() return null until
 * another runtime exists; destroying a duplicate must leave no such mark. The log is part of the
 * contract, so the tests compare messages as well as pointers.
 */
#include "framework/singleton/persistent_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "tests/framework/support/debuger_capture.h"

namespace game {
// Lives in a namespace so that the tests can tell the qualified name from the bare one in object
// names and messages.
class Keeper : public PersistentSingleton<Keeper> {};
}  // namespace game

// Each type is a singleton of its own, so Found and Twice can both be held in one runtime without
// disturbing each other.
class Found : public PersistentSingleton<Found> {};
class Twice : public PersistentSingleton<Twice> {};
class Spare : public PersistentSingleton<Spare> {};
class Looked : public PersistentSingleton<Looked> {};

namespace {

using testing_support::DebugerCapture;

TEST(PersistentSingleton, CreatesAPersistentObjectNamedAfterTheFullType) {
    // Declared before the runtime and therefore destroyed after it, so the capture is still there
    // while the runtime is torn down.
    DebugerCapture log;
    engine::Runtime runtime;
    game::Keeper* keeper = game::Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->gameObject()->name(), "(singleton)game::Keeper");
    EXPECT_TRUE(keeper->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(log.Contains("game::Keeper is instance"));
    EXPECT_EQ(game::Keeper::Instance(), keeper);
    runtime.scene().DestroyNonPersistentRoots();
    EXPECT_EQ(game::Keeper::Instance(), keeper);
}

TEST(PersistentSingleton, UsesTheOneInTheSceneAndComplainsAboutDuplicates) {
    DebugerCapture log;
    engine::Runtime runtime;
    Found* found = runtime.scene().CreateGameObject("data")->AddComponent<Found>();
    EXPECT_EQ(Found::Instance(), found);
    EXPECT_TRUE(log.Contains("Found singleton already created!"));

    Twice* first = runtime.scene().CreateGameObject("first")->AddComponent<Twice>();
    runtime.scene().CreateGameObject("second")->AddComponent<Twice>();
    EXPECT_EQ(Twice::Instance(), first);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "there should never be more than one singleton!"));
    // The objects are "data", "first" and "second": Instance() added none, and the duplicate was
    // reported but not removed.
    EXPECT_EQ(runtime.scene().objectCount(), 3u);
}

TEST(PersistentSingleton, GoneForTheRestOfTheRunOnceDestroyed) {
    DebugerCapture log;
    {
        engine::Runtime runtime;
        game::Keeper* keeper = game::Keeper::Instance();
        engine::Destroy(keeper->gameObject());
        // Destroy() takes effect when the frame is stepped; the instance is gone only after this.
        runtime.Step(0.02);
        log.Clear();
        EXPECT_EQ(game::Keeper::Instance(), nullptr);
        EXPECT_EQ(game::Keeper::Instance(), nullptr);
        // One message for each of the two calls above: the complaint is repeated, not given once.
        EXPECT_EQ(log.Count("game::Keeper singleton already destroyed! returning null."), 2);
        EXPECT_EQ(runtime.scene().objectCount(), 0u);
    }
    // A new run (a new runtime at the same address, even) starts without the mark.
    engine::Runtime next;
    EXPECT_NE(game::Keeper::Instance(), nullptr);
}

TEST(PersistentSingleton, LookingWithoutCreatingFindsOnlyWhatTheSceneHas) {
    DebugerCapture log;
    engine::Runtime runtime;
    EXPECT_EQ(Looked::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(runtime.scene().objectCount(), 0u);  // nothing made
    Looked* made = runtime.scene().CreateGameObject("data")->AddComponent<Looked>();
    EXPECT_EQ(Looked::InstanceNotAutoCreate(), made);
    EXPECT_EQ(Looked::Instance(), made);
    engine::Destroy(made->gameObject());
    runtime.Step(0.02);
    log.Clear();
    EXPECT_EQ(Looked::InstanceNotAutoCreate(), nullptr);
    EXPECT_TRUE(log.Lines().empty());  // quiet, unlike Instance()
}

TEST(PersistentSingleton, DestroyingADuplicateLeavesTheHeldInstanceAlive) {
    DebugerCapture log;
    engine::Runtime runtime;
    Spare* held = Spare::Instance();
    Spare* duplicate = runtime.scene().CreateGameObject("copy")->AddComponent<Spare>();
    // The duplicate shares its type with the held instance, so its destruction must compare
    // instances before it marks the singleton as gone.
    engine::Destroy(duplicate->gameObject());
    runtime.Step(0.02);
    log.Clear();
    EXPECT_EQ(Spare::Instance(), held);
    EXPECT_FALSE(log.Contains("already destroyed"));
}

}  // namespace
