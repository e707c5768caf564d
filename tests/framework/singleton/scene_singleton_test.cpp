/*
 * Checks SceneSingleton, whose instance belongs to the running runtime's scene. The first access
 * creates an object, or a component added to the scene registers itself, and OnInit runs once
 * either way. Unlike a persistent singleton, a destroyed one may be made again by the next
 * Instance() call. The types are reused between tests, which works because an instance does not
 * outlive its runtime.
 */
#include "framework/singleton/scene_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace tools {

// Counts OnInit calls per instance.
class Counter : public SceneSingleton<Counter> {
public:
    int inits = 0;

protected:
    // Counting instead of setting a flag is what exposes a second initialisation.
    void OnInit() override { ++inits; }
};

}  // namespace tools

class Resident : public SceneSingleton<Resident> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

class Extra : public SceneSingleton<Extra> {};

namespace {

TEST(SceneSingleton, CreatesANamedObjectOnFirstAccessAndInitialisesOnce) {
    engine::Runtime runtime;
    // Has to come before the first Instance() call, while the scene still has no Counter.
    EXPECT_EQ(tools::Counter::InstanceNotAutoCreate(), nullptr);
    tools::Counter* counter = tools::Counter::Instance();
    ASSERT_NE(counter, nullptr);
    // The object name uses the short type name: "[Counter]", not "[tools::Counter]".
    EXPECT_EQ(counter->gameObject()->name(), "[Counter]");
    EXPECT_EQ(counter->inits, 1);
    EXPECT_EQ(tools::Counter::Instance(), counter);
    EXPECT_EQ(tools::Counter::InstanceNotAutoCreate(), counter);
    // Calling Init() by hand on an initialised instance must not reach OnInit again.
    counter->Init();
    EXPECT_EQ(counter->inits, 1);
    EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST(SceneSingleton, UsesTheComponentAlreadyInTheScene) {
    engine::Runtime runtime;
    engine::GameObject* holder = runtime.scene().CreateGameObject("managers");
    Resident* resident = holder->AddComponent<Resident>();  // its creation step registers it
    EXPECT_EQ(resident->inits, 1);
    EXPECT_EQ(Resident::InstanceNotAutoCreate(), resident);
    EXPECT_EQ(Resident::Instance(), resident);
    resident->Init();
    EXPECT_EQ(resident->inits, 1);
    EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST(SceneSingleton, DestroyingTheInstanceLetsTheNextAccessMakeAFreshOne) {
    engine::Runtime runtime;
    tools::Counter* first = tools::Counter::Instance();
    engine::Destroy(first->gameObject());
    EXPECT_EQ(tools::Counter::InstanceNotAutoCreate(), first);  // destruction waits for the frame's end
    runtime.Step(0.02);
    EXPECT_EQ(tools::Counter::InstanceNotAutoCreate(), nullptr);
    tools::Counter* second = tools::Counter::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "[Counter]");
    // The count is a member, so the new component starts at 0 and shows its own single
    // initialisation.
    EXPECT_EQ(second->inits, 1);
}

TEST(SceneSingleton, DestroyingAnUnregisteredExtraKeepsTheInstance) {
    engine::Runtime runtime;
    Extra* registered = runtime.scene().CreateGameObject("a")->AddComponent<Extra>();
    Extra* extra = runtime.scene().CreateGameObject("b")->AddComponent<Extra>();
    // The first component added holds the registration; the second stays in the scene
    // unregistered.
    EXPECT_EQ(Extra::Instance(), registered);
    // Destroying the extra must not clear the registration, which would make the next lookup
    // return null although "a" is still alive.
    engine::Destroy(extra->gameObject());
    runtime.Step(0.02);
    EXPECT_EQ(Extra::InstanceNotAutoCreate(), registered);
    EXPECT_EQ(Extra::Instance(), registered);
}

TEST(SceneSingleton, EachRuntimeGetsItsOwnInstanceAndNoneWithoutARuntime) {
    // No runtime exists at this point, so there is no scene to create the object in and the answer
    // is null.
    EXPECT_EQ(tools::Counter::Instance(), nullptr);
    {
        engine::Runtime runtime;
        ASSERT_NE(tools::Counter::Instance(), nullptr);
    }
    EXPECT_EQ(tools::Counter::InstanceNotAutoCreate(), nullptr);
    engine::Runtime next;
    tools::Counter* fresh = tools::Counter::Instance();
    ASSERT_NE(fresh, nullptr);
    // Comparing the scenes' addresses proves that the instance was made in the new runtime and is
    // not a leftover of the old one.
    EXPECT_EQ(&fresh->gameObject()->scene(), &next.scene());
}

}  // namespace
