/*
 * Exercises the lifetime rules of Runtime: which instance is current, when services are created
 * and destroyed, and which objects survive a scene cleanup. Static calls such as Time::timeScale
 * go through the current runtime, while services and scenes are reached through a particular
 * instance. Stepping a runtime drives the phase callbacks that a service registers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

TEST(Runtime, NewestLiveRuntimeIsCurrentWhateverTheOrderOfDestruction) {
    // Another runtime may already be alive in the test process, so the end state is compared with
    // this value rather than with null.
    auto* before = engine::Runtime::Current();
    auto first = std::make_unique<engine::Runtime>();
    auto second = std::make_unique<engine::Runtime>();
    auto third = std::make_unique<engine::Runtime>();
    EXPECT_EQ(engine::Runtime::Current(), third.get());
    // Removing one from the middle must leave the newest current, and must not be picked later
    // when third goes: the next in line is then first.
    second.reset();
    EXPECT_EQ(engine::Runtime::Current(), third.get());
    third.reset();
    EXPECT_EQ(engine::Runtime::Current(), first.get());
    first->time().SetTimeScale(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.5) << "Time reads the current runtime";
    first.reset();
    EXPECT_EQ(engine::Runtime::Current(), before);
    if (before == nullptr) {
        std::string logged;
        engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
        EXPECT_EQ(engine::GameObject::Create("orphan"), nullptr);
        EXPECT_EQ(logged, "CORE: no current runtime; cannot create 'orphan'");
        EXPECT_EQ(engine::FindObjectOfType<engine::Transform>(), nullptr);
    }
}

class Counter : public engine::RuntimeService {
public:
    // The callback captures this, so the subscription must not outlive the service. It is held as
    // a member for that reason.
    explicit Counter(engine::Runtime& runtime)
        : mHook(runtime.AddPhaseCallback(engine::FramePhase::Tweens, [this] { ++frames; })) {}
    // The destructor writes through the pointer, so a test must set destroyed before the service
    // goes away.
    ~Counter() override { ++*destroyed; }
    int frames = 0;
    int* destroyed = nullptr;

private:
    engine::Subscription mHook;
};

TEST(Runtime, ServicesAreCreatedOnceAndGoAfterTheObjects) {
    // Declared before the runtime so that it is still alive when the service's destructor
    // increments it.
    int destroyed = 0;
    engine::Runtime runtime;
    Counter& counter = runtime.Service<Counter>();
    counter.destroyed = &destroyed;
    EXPECT_EQ(&runtime.Service<Counter>(), &counter);
    EXPECT_EQ(runtime.FindService<Counter>(), &counter);
    runtime.Step(0.02);
    runtime.Step(0.02);
    EXPECT_EQ(counter.frames, 2);
    EXPECT_EQ(runtime.time().frameCount(), 2);
    // Two steps of 0.02 add up to 0.04, compared with a tolerance because the sum is floating
    // point.
    EXPECT_DOUBLE_EQ(runtime.time().unscaledTime(), 0.04);
    runtime.Shutdown();
    EXPECT_EQ(destroyed, 1);
    runtime.Step(0.02);
    EXPECT_EQ(runtime.time().frameCount(), 2) << "a shut-down runtime runs no frames";
}

TEST(Runtime, DestroyNonPersistentRootsKeepsMarkedOnes) {
    engine::Runtime runtime;
    auto& scene = runtime.scene();
    auto* keep = scene.CreateGameObject("(singleton)DataMgr");
    auto* child = scene.CreateGameObject("child", keep->transform());
    scene.CreateGameObject("level");
    // Marking the child is enough to save the whole tree, because the mark is stored on its root;
    // "level" has no mark and goes.
    child->SetDontDestroyOnLoad();
    EXPECT_TRUE(keep->dontDestroyOnLoad()) << "the mark goes to the root";
    scene.DestroyNonPersistentRoots();
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0], keep);
}

}  // namespace
