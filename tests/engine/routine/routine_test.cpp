/*
 * Tests coroutines that the engine runs as routines on a component or game object: when in a frame
 * they resume, and what ends them. Routines and hosts append words to one shared log, the test
 * steps the runtime by hand, and the log is compared as a whole, so order and absence are checked
 * together. A guard object in the routine bodies counts live coroutine frames. The fixture shuts
 * the runtime down after each test and expects that count to be zero, so a frame left behind fails
 * the test that made it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine_scheduler.h"

namespace {

using Lines = std::vector<std::string>;

// Counts live coroutine frames: every routine below holds one of these as a local.
int gLiveFrames = 0;
// A coroutine's locals are destroyed when it returns, when it throws and when its frame is
// destroyed while suspended, so the count falls in each of these endings. Copying is deleted
// because a copy would lower the count without having raised it.
struct FrameGuard {
    FrameGuard() { ++gLiveFrames; }
    ~FrameGuard() { --gLiveFrames; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

// Writes a word for its Update and LateUpdate, which gives the tests fixed points in the frame to
// place routines against.
class Host : public engine::Component {
public:
    // Not owned; null silences the host. Tests that care only about routine output set it to null.
    Lines* log = nullptr;

protected:
    void Update() override {
        if (log != nullptr) {
            log->push_back("update");
        }
    }
    void LateUpdate() override {
        if (log != nullptr) {
            log->push_back("late");
        }
    }
};

// Passes through two waits in one frame. The name is taken by value because a coroutine copies its
// parameters into its frame, so the string survives suspension; the log is a reference and has to
// outlive the routine.
engine::Routine Mark(Lines& log, std::string name) {
    FrameGuard guard;
    log.push_back(name + " start");
    co_await engine::NextFrame{};
    log.push_back(name + " next");
    co_await engine::EndOfFrame{};
    log.push_back(name + " eof");
}

engine::Routine Sleep(Lines& log, std::string name, double seconds, bool realtime) {
    FrameGuard guard;
    if (realtime) {
        co_await engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await engine::WaitForSeconds{seconds};
    }
    log.push_back(name);
}

// Does not finish by itself, so its end in a test comes from outside: a stop, the loss of its host
// or shutdown.
engine::Routine Forever(Lines& log, std::string name) {
    FrameGuard guard;
    for (;;) {
        co_await engine::NextFrame{};
        log.push_back(name);
    }
}

// The order of the members matters. The scene, object and host are initialised from the runtime
// declared above them, and the log comes before the runtime so that it is destroyed after it,
// while routines still hold references to it.
class Routines : public ::testing::Test {
protected:
    Lines log;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::GameObject* object = scene.CreateGameObject("host");
    Host* host = object->AddComponent<Host>();

    void SetUp() override {
        host->log = &log;
        // Reset so that a leak in one test does not also fail the ones after it.
        gLiveFrames = 0;
    }
    void TearDown() override {
        // Comes before the check, since routines still suspended at the end of a test keep their
        // frames until shutdown.
        runtime.Shutdown();
        EXPECT_EQ(gLiveFrames, 0) << "every coroutine frame is freed";
    }
    std::size_t Running() { return runtime.Service<engine::RoutineScheduler>().runningCount(); }
};

TEST_F(Routines, ResumeInTheirPhasesOfTheFrame) {
    std::vector<engine::Subscription> hooks;
    hooks.push_back(runtime.AddPhaseCallback(engine::FramePhase::Draw, [&] { log.push_back("draw"); }));
    engine::StartRoutine(*host, Mark(log, "r"));
    EXPECT_EQ(log, (Lines{"r start"})) << "a routine runs at once up to its first wait";
    runtime.Step(0.1);
    // One step carries the routine through both waits: NextFrame resumes between Update and
    // LateUpdate, EndOfFrame after Draw.
    EXPECT_EQ(log, (Lines{"r start", "update", "r next", "late", "draw", "r eof"}));
    EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, NextFrameFromInsideAFrameMeansTheFollowingOne) {
    host->log = nullptr;
    auto* starter = scene.CreateGameObject("starter")->AddComponent<Host>();
    starter->log = &log;
    runtime.Step(0.1);  // starter starts
    log.clear();
    auto hook = runtime.AddPhaseCallback(engine::FramePhase::Input, [&] {
        // Input comes before Update, so the point where NextFrame waits resume is still ahead in
        // this second frame. The routine must nevertheless stay suspended until the third, as the
        // two logs below show.
        if (runtime.time().frameCount() == 2) {
            engine::StartRoutine(*starter, Mark(log, "r"));
        }
    });
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"r start", "update", "late"}));
    log.clear();
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"update", "r next", "late", "r eof"}));
}

TEST_F(Routines, ScaledWaitsStopAtTimeScaleZeroUnscaledOnesDoNot) {
    host->log = nullptr;
    engine::StartRoutine(*host, Sleep(log, "scaled", 1.0, false));
    engine::StartRoutine(*host, Sleep(log, "real", 1.0, true));
    // The durations are sums of binary fractions, so 0.5 + 0.5 reaches 1.0 exactly and no
    // tolerance is needed.
    runtime.Step(0.5);
    EXPECT_TRUE(log.empty());
    runtime.Step(0.5);
    EXPECT_EQ(log, (Lines{"scaled", "real"}));

    log.clear();
    engine::StartRoutine(*host, Sleep(log, "scaled", 0.25, false));
    engine::StartRoutine(*host, Sleep(log, "real", 0.25, true));
    // With scale 0 the scaled clock gains nothing over the three steps, while the first step alone
    // gives the realtime wait its 0.25.
    runtime.time().SetTimeScale(0.0);
    for (int i = 0; i < 3; ++i) {
        runtime.Step(0.25);
    }
    EXPECT_EQ(log, (Lines{"real"}));
    // At scale 2 a step of 0.125 adds 0.25 scaled seconds, exactly what the remaining wait needs.
    runtime.time().SetTimeScale(2.0);
    runtime.Step(0.125);
    EXPECT_EQ(log, (Lines{"real", "scaled"}));

    log.clear();
    engine::StartRoutine(*host, Sleep(log, "zero", 0.0, false));
    engine::StartRoutine(*host, Sleep(log, "negative", -5.0, true));
    EXPECT_TRUE(log.empty()) << "a zero wait still waits for the next frame";
    // Even a step of zero length counts as the next frame, so waits of zero or negative length end
    // here.
    runtime.Step(0.0);
    EXPECT_EQ(log, (Lines{"zero", "negative"}));
}

TEST_F(Routines, ResumeInStartOrderAcrossEndsAndRestarts) {
    std::vector<engine::RoutineHandle> handles;
    for (const char* name : {"a", "b", "c", "d"}) {
        handles.push_back(engine::StartRoutine(*host, Forever(log, name)));
    }
    host->log = nullptr;
    handles[1].Stop();
    runtime.Step(0.1);  // the pass closes the hole left by b
    // Stopped after that pass, so c leaves a fresh gap just before e starts. If e took c's place
    // in the order, it would come before d.
    handles[2].Stop();
    engine::StartRoutine(*host, Forever(log, "e"));  // may reuse a freed slot, but still goes last
    log.clear();
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"a", "d", "e"}));
}

// With frames at 0 it does not suspend at all and runs to its end inside the parent's co_await.
engine::Routine Child(Lines& log, int frames) {
    FrameGuard guard;
    log.push_back("child start");
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
    }
    log.push_back("child end");
}

engine::Routine Parent(Lines& log) {
    FrameGuard guard;
    log.push_back("parent start");
    co_await Child(log, 2);
    log.push_back("parent after first child");
    co_await Child(log, 0);
    log.push_back("parent end");
}

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    host->log = nullptr;
    engine::StartRoutine(*host, Parent(log));
    EXPECT_EQ(log, (Lines{"parent start", "child start"}));
    runtime.Step(0.1);
    EXPECT_EQ(gLiveFrames, 2);
    // The child's second wait ends in this step. The parent goes on at once, its second child
    // needs no frame, and the parent finishes too, all without another step.
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"parent start", "child start", "child end", "parent after first child",
                          "child start", "child end", "parent end"}));
    EXPECT_EQ(gLiveFrames, 0);

    log.clear();
    engine::RoutineHandle handle = engine::StartRoutine(*host, Parent(log));
    EXPECT_EQ(gLiveFrames, 2);
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(gLiveFrames, 0) << "stopping the parent frees the child it waits on";
}

TEST_F(Routines, HostDestructionEndsItsRoutines) {
    std::vector<engine::RoutineEnd> ends;
    engine::StartRoutine(*host, Forever(log, "host"),
                         engine::RoutineOptions().OnEnd([&](engine::RoutineEnd e) { ends.push_back(e); }));
    auto* other = scene.CreateGameObject("other")->AddComponent<Host>();
    other->log = &log;
    engine::StartRoutine(*other, Forever(log, "other"));
    runtime.Step(0.1);
    // Destroy is deferred, so the component goes at the end of the next step; DestroyImmediate
    // further down ends the routine within the call.
    engine::Destroy(host);
    runtime.Step(0.1);
    EXPECT_EQ(Running(), 1u) << "gone at the end of the frame it was destroyed in";
    EXPECT_EQ(ends, (std::vector<engine::RoutineEnd>{engine::RoutineEnd::HostGone}));
    log.clear();
    runtime.Step(0.1);
    // A single "update" and "late" remain, from the other host, because the destroyed one no
    // longer runs.
    EXPECT_EQ(log, (Lines{"update", "other", "late"}));
    engine::DestroyImmediate(other->gameObject());
    EXPECT_EQ(Running(), 0u);
}

// Being inactive and being disabled differ: a disabled component keeps its routines, while
// deactivating its object or an ancestor ends them. KeepWhileInactive exempts a routine from that.
TEST_F(Routines, DeactivationEndsComponentRoutinesUnlessAskedOtherwise) {
    auto* child = scene.CreateGameObject("child", object->transform());
    auto* childHost = child->AddComponent<Host>();
    engine::RoutineHandle onComponent = engine::StartRoutine(*childHost, Forever(log, "component"));
    engine::RoutineHandle onObject =
        engine::StartRoutine(*child, Forever(log, "object"), engine::RoutineOptions().KeepWhileInactive());
    engine::RoutineHandle disabledHost = engine::StartRoutine(*host, Forever(log, "disabled"));
    host->SetEnabled(false);
    runtime.Step(0.1);
    EXPECT_TRUE(disabledHost.IsRunning()) << "disabling the component does not stop its routines";

    object->SetActive(false);
    EXPECT_FALSE(onComponent.IsRunning()) << "deactivating an ancestor stops it";
    EXPECT_FALSE(disabledHost.IsRunning());
    EXPECT_TRUE(onObject.IsRunning());
    log.clear();
    runtime.Step(0.1);
    // Hosts on inactive objects do not update, so the kept routine is the only one to write.
    EXPECT_EQ(log, (Lines{"object"}));

    std::string logged;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
    const engine::RoutineHandle refused = engine::StartRoutine(*childHost, Forever(log, "refused"));
    // A refused start still returns a handle, one that reports not running, so callers can use it
    // without a separate check.
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(logged, "ROUTINE: cannot start a routine on 'child': it is not active");
}

// The body is executing when it deactivates its own host, and a coroutine frame cannot be
// destroyed while it runs. The end therefore waits for the next co_await, and "after hiding" is
// still logged.
engine::Routine HideSelf(Lines& log, engine::GameObject* self) {
    FrameGuard guard;
    co_await engine::NextFrame{};
    self->SetActive(false);  // ends this routine, but only at its next wait
    log.push_back("after hiding");
    co_await engine::NextFrame{};
    log.push_back("never");
}

// Takes a pointer because the handle does not exist until StartRoutine returns. The first wait
// makes sure that the caller has assigned it before it is read.
engine::Routine StopSelf(Lines& log, engine::RoutineHandle* self) {
    FrameGuard guard;
    co_await engine::NextFrame{};
    self->Stop();
    log.push_back("after stop");
    co_await engine::NextFrame{};
    log.push_back("never");
}

TEST_F(Routines, StoppingFromInsideEndsAtTheNextWait) {
    host->log = nullptr;
    engine::RoutineHandle self;
    self = engine::StartRoutine(*host, StopSelf(log, &self));
    engine::StartRoutine(*host, HideSelf(log, object));
    runtime.Step(0.1);
    // A second frame, in which a routine that had wrongly survived would log "never".
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"after stop", "after hiding"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(gLiveFrames, 0);
}

// A routine belongs to the exact host it was started on. Two components of one object and the
// object itself are three separate owners.
TEST_F(Routines, StopAllRoutinesTakesOnlyThatHostsOnes) {
    host->log = nullptr;
    auto* second = object->AddComponent<Host>();
    const engine::RoutineHandle a = engine::StartRoutine(*host, Forever(log, "a"));
    const engine::RoutineHandle b = engine::StartRoutine(*host, Forever(log, "b"));
    const engine::RoutineHandle c = engine::StartRoutine(*second, Forever(log, "c"));
    const engine::RoutineHandle d = engine::StartRoutine(*object, Forever(log, "d"));
    engine::StopAllRoutines(*host);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    EXPECT_TRUE(d.IsRunning());
    engine::StopAllRoutines(*object);
    EXPECT_TRUE(c.IsRunning()) << "an object's StopAll leaves its components' routines";
    EXPECT_FALSE(d.IsRunning());
    engine::StopRoutine(c);
    EXPECT_EQ(Running(), 0u);
}

engine::Routine Throws(Lines& log) {
    FrameGuard guard;
    co_await engine::NextFrame{};
    log.push_back("throwing");
    throw std::runtime_error("bad table row");
}

// Does not catch, so the exception from the inner routine passes through its co_await and ends
// this one as well.
engine::Routine AwaitsThrower(Lines& log) {
    FrameGuard guard;
    co_await Throws(log);
    log.push_back("never");
}

TEST_F(Routines, AnExceptionEndsTheWholeRoutineAndIsLogged) {
    host->log = nullptr;
    Lines errors;
    engine::ScopedLogSink sink(
        [&](engine::LogSeverity, std::string_view line) { errors.emplace_back(line); });
    // Starts as Completed so that the Failed seen below can only have come from the callback.
    engine::RoutineEnd end = engine::RoutineEnd::Completed;
    engine::StartRoutine(*host, AwaitsThrower(log),
                         engine::RoutineOptions().OnEnd([&](engine::RoutineEnd e) { end = e; }));
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"throwing"}));
    EXPECT_EQ(errors, (Lines{"ROUTINE: a routine on 'host' threw: bad table row"}));
    EXPECT_EQ(end, engine::RoutineEnd::Failed);
    EXPECT_EQ(gLiveFrames, 0);
}

// The flag is a reference to the test's variable, read again whenever a condition is evaluated, so
// that variable has to outlive the routine.
engine::Routine Conditions(Lines& log, const bool& flag) {
    FrameGuard guard;
    co_await engine::WaitUntil{[&] { return flag; }};
    log.push_back("until");
    co_await engine::WaitWhile{[&] { return flag; }};
    log.push_back("while");
}

TEST_F(Routines, ConditionsPauseAndHandlesThatOutliveEverything) {
    host->log = nullptr;
    bool flag = false;
    engine::RoutineHandle handle = engine::StartRoutine(*host, Conditions(log, flag));
    runtime.Step(0.1);
    EXPECT_TRUE(log.empty());
    flag = true;
    handle.Pause();
    EXPECT_TRUE(handle.IsPaused());
    // The condition already holds, yet a paused routine does not resume; after Unpause the next
    // frame lets it through.
    runtime.Step(0.1);
    EXPECT_TRUE(log.empty()) << "paused";
    handle.Unpause();
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"until"}));
    flag = false;
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"until", "while"}));
    EXPECT_FALSE(handle.IsRunning());

    // The handle outlives the runtime whose routine it names. Once that runtime is destroyed it
    // has to report not running instead of reaching into freed memory.
    engine::RoutineHandle survivor;
    {
        engine::Runtime other;
        auto* go = other.scene().CreateGameObject("temporary");
        survivor = engine::StartRoutine(*go, Forever(log, "x"));
        EXPECT_TRUE(survivor.IsRunning());
    }
    EXPECT_FALSE(survivor.IsRunning());
    survivor.Stop();  // harmless once everything is gone
}

// Conditions that own what they capture, named before the co_await as routine.h asks: each closure
// is released exactly once.
engine::Routine WaitOnSharedState(std::shared_ptr<bool> state, Lines& log) {
    // The closure holds its own shared_ptr copy, so the flag stays alive for as long as the wait
    // may read it.
    std::function<bool()> ready = [state] { return *state; };
    co_await engine::WaitUntil{std::move(ready)};
    log.push_back("ready");
    std::function<bool()> stillReady = [state] { return *state; };
    co_await engine::WaitWhile{std::move(stillReady)};
    log.push_back("released");
}

TEST_F(Routines, ConditionsOwningSharedStateReleaseItOnce) {
    host->log = nullptr;
    auto state = std::make_shared<bool>(false);
    engine::StartRoutine(*host, WaitOnSharedState(state, log));
    runtime.Step(0.1);
    *state = true;
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"ready"}));
    *state = false;
    runtime.Step(0.1);
    EXPECT_EQ(log, (Lines{"ready", "released"}));
    // This routine has no FrameGuard, so the use count does that job: 1 means that only the test's
    // pointer is left and that the parameter and both captured copies are gone.
    EXPECT_EQ(state.use_count(), 1);
}

// A named wait copied from a non-const object takes the copy constructor, not the one for conditions.
TEST(RoutineWaits, NamedConditionsCopyLikeValues) {
    bool flag = false;
    engine::WaitUntil until([&] { return flag; });
    engine::WaitWhile whileNot([&] { return !flag; });
    engine::WaitUntil untilCopy(until);
    engine::WaitWhile whileCopy(whileNot);
    // Flipped after the copies are made. They captured the variable by reference, so they see the
    // new value: the first condition turns true and the negated one false.
    flag = true;
    EXPECT_TRUE(untilCopy.condition());
    EXPECT_FALSE(whileCopy.condition());
}

TEST_F(Routines, ShutdownFreesSuspendedRoutines) {
    engine::StartRoutine(*host, Forever(log, "a"));
    engine::StartRoutine(*host, Parent(log));
    engine::StartRoutine(*host, Sleep(log, "long", 1e9, false));
    // One frame each for Forever and Sleep, and two for Parent, which is suspended inside its
    // child.
    EXPECT_EQ(gLiveFrames, 4);
    // TearDown shuts the runtime down and checks that every frame is gone.
}

}  // namespace
