/*
 * Checks when components receive their callbacks, from Awake inside AddComponent to OnDestroy at
 * shutdown, and how one frame is put together. Recorders write each callback into the journal, and
 * hooks let a test add, disable or throw at a chosen moment. Tests usually empty the journal, call
 * Step for one frame and compare the exact sequence of lines. Other tests cover activation,
 * batches, application pause, phase callbacks, errors and a Step called inside a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/core/journal.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    Journal journal;  // outlives the runtime, whose shutdown still writes to it
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();

    // On an active object outside a batch, Awake and OnEnable run before this returns. A hook for
    // either of them can only be set in time if waking is held back.
    Recorder* Add(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<Recorder>(journal, label);
    }
};

TEST_F(Lifecycle, AwakeRunsInsideAddComponentAndStartBeforeTheFirstUpdate) {
    auto* go = scene.CreateGameObject("a");
    Add(go, "a");
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    auto* go = scene.CreateGameObject("a");
    Recorder* a = Add(go, "a");
    runtime.Step(0.1);
    journal.Take();
    a->onUpdate = [&](Recorder& self) {
        // Clears the hook so that b is added once and not in every frame. The recorder runs a copy
        // of its hook, so the running lambda survives the assignment.
        self.onUpdate = nullptr;
        Add(self.gameObject(), "b");
    };
    runtime.Step(0.1);
    // The new component wakes at once but gets neither Update nor LateUpdate in the frame that
    // added it. Its Start comes at the beginning of the next frame, ahead of a's Update.
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringStartStartsInTheSamePass) {
    auto* go = scene.CreateGameObject("a");
    Recorder* a = Add(go, "a");
    // Needs no clearing because Start runs once per component, and b has no hook of its own. The
    // pass picks up b while it is running, so b also takes part in this frame's updates.
    a->onStart = [&](Recorder& self) { Add(self.gameObject(), "b"); };
    journal.Take();
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update",
                                     "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationWithItsTreeAlreadyActive) {
    auto* parent = scene.CreateGameObject("parent");
    // Switched off before any recorder exists, so that nothing wakes while the tree is built.
    parent->SetActive(false);
    auto* child = scene.CreateGameObject("child", parent->transform());
    Recorder* p = Add(parent, "p");
    Add(child, "c");
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    Recorder* seenFromParentAwake = nullptr;
    bool childActiveInParentAwake = false;
    p->onAwake = [&](Recorder& self) {
        // The whole tree is active before the first Awake runs.
        childActiveInParentAwake = child->activeInHierarchy();
        // This search skips inactive objects, so finding "c" from the parent's Awake is possible
        // only if activation has marked the whole tree before the first callback.
        for (Recorder* r : self.GetComponentsInChildren<Recorder>()) {
            if (r->label() == "c") {
                seenFromParentAwake = r;
            }
        }
    };
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(childActiveInParentAwake);
    EXPECT_NE(seenFromParentAwake, nullptr);

    parent->SetActive(false);
    EXPECT_EQ(journal.Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    runtime.Step(0.1);
    EXPECT_TRUE(journal.Take().empty()) << "no Start or Update while inactive";
    // Awake is not repeated on the second activation. Start is still owed, because no frame ran
    // while the tree was active, and so it comes in the following step.
    parent->SetActive(true);
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"p.OnEnable", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
                                     "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto* go = scene.CreateGameObject("a");
    go->SetActive(false);
    Recorder* a = Add(go, "a");
    // Disabled while the object is inactive, so activation brings Awake alone, without OnEnable;
    // Start then waits for the component to be enabled.
    a->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake"}));
    EXPECT_FALSE(a->isActiveAndEnabled());
    runtime.Step(0.1);
    EXPECT_TRUE(journal.Take().empty());

    a->SetEnabled(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnEnable"}));
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

    a->SetEnabled(false);
    a->SetEnabled(false);
    runtime.Step(0.1);
    a->SetEnabled(true);
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}))
        << "Start runs once; a repeated disable does nothing";
}

TEST_F(Lifecycle, ComponentDisabledDuringUpdatePassIsSkippedInIt) {
    auto* go = scene.CreateGameObject("a");
    Recorder* a = Add(go, "a");
    Recorder* b = Add(go, "b");
    runtime.Step(0.1);
    journal.Take();
    // Disables b when the pass has already begun but has not reached it. b must get its OnDisable
    // right away and no Update or LateUpdate in this frame.
    a->onUpdate = [&](Recorder&) { b->SetEnabled(false); };
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(Lifecycle, UpdateOrderSurvivesRemovalsAndReturns) {
    auto* go = scene.CreateGameObject("go");
    std::vector<Recorder*> r;
    for (const char* label : {"1", "2", "3", "4", "5"}) {
        r.push_back(Add(go, label));
        r.back()->onLateUpdate = nullptr;
    }
    runtime.Step(0.1);
    // Takes "2" and "4" out of the middle of the update order, leaving 1, 3, 5 once the holes are
    // closed.
    r[1]->SetEnabled(false);
    r[3]->SetEnabled(false);
    runtime.Step(0.1);  // closes the holes
    // A component that returns goes to the end, so the order is now 1, 3, 5, 2.
    r[1]->SetEnabled(true);
    // "5" has moved from index 4 to index 2, and taking it out must leave 1, 3, 2. With an
    // outdated index another component would drop out, or none.
    r[4]->SetEnabled(false);  // its index was rewritten by the compaction: this must take the right one
    journal.Take();
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(),
              (Lines{"1.Update", "3.Update", "2.Update", "1.LateUpdate", "3.LateUpdate", "2.LateUpdate"}));
}

TEST_F(Lifecycle, BatchWakesEverythingAfterTheWholeTreeExists) {
    Recorder* root = nullptr;
    {
        // While the batch is alive, new components do not wake; the end of the block wakes them
        // all, parents first.
        engine::Scene::CreationBatch batch(scene);
        auto* a = scene.CreateGameObject("a");
        root = Add(a, "a");
        auto* b = scene.CreateGameObject("b", a->transform());
        Add(b, "b");
        EXPECT_TRUE(journal.Take().empty());
        // Setting this hook after the recorder was added works only because the batch holds Awake
        // back. Both recorders are visible from it, although b was created later.
        root->onAwake = [&](Recorder& self) {
            EXPECT_EQ(self.GetComponentsInChildren<Recorder>().size(), 2u);
        };
    }
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(),
              (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationPauseReachesAwokenComponentsOfActiveObjects) {
    auto* a = scene.CreateGameObject("a");
    Add(a, "a");
    // This recorder has woken and is then disabled. The pause call still reaches it, since being
    // disabled does not matter here, while the recorder on the inactive object gets nothing.
    Add(a, "disabled")->SetEnabled(false);
    auto* hidden = scene.CreateGameObject("hidden");
    Add(hidden, "hidden");
    hidden->SetActive(false);
    journal.Take();

    runtime.SetApplicationPaused(true);
    // Repeating the same state sends nothing, so a single Pause per recorder is expected.
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(journal.Take(), (Lines{"a.Pause", "disabled.Pause", "a.Resume", "disabled.Resume"}));
}

TEST_F(Lifecycle, FramePhasesRunInTheDocumentedOrder) {
    using engine::FramePhase;
    Lines order;
    // Holds the tokens that keep the phase callbacks registered; emptying this list is what
    // removes them.
    std::vector<engine::Subscription> hooks;
    // Listed in scrambled order, so that the sequence checked below can come only from the phases
    // and not from the order of registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::DestroyQueue, "destroy"}, {FramePhase::Draw, "draw"},
        {FramePhase::Input, "input"},          {FramePhase::Tweens, "tweens"},
        {FramePhase::Routines, "routines"},    {FramePhase::EndOfFrame, "eof"},
        {FramePhase::LateUpdate, "late"},      {FramePhase::Update, "update"},
    };
    for (const auto& [phase, name] : phases) {
        // The name is copied into the callback by an explicit capture because it is a structured
        // binding, which C++17 does not let a lambda capture directly.
        hooks.push_back(runtime.AddPhaseCallback(phase, [&order, name = name] { order.emplace_back(name); }));
    }
    // Registered after the other Draw callback but with order -1, so it must run before it.
    hooks.push_back(runtime.AddPhaseCallback(
        FramePhase::Draw, [&] { order.emplace_back("draw-first"); }, -1));
    auto* go = scene.CreateGameObject("go");
    Recorder* r = Add(go, "r");
    r->onUpdate = [&](Recorder&) { order.emplace_back("component-update"); };
    r->onLateUpdate = [&](Recorder&) { order.emplace_back("component-late"); };

    runtime.Step(0.1);
    // Within the update and late update phases, the components come first and the phase callbacks
    // after them. Routines and tweens lie between the two, and the destroy queue is handled last.
    EXPECT_EQ(order, (Lines{"input", "component-update", "update", "routines", "tweens", "component-late",
                            "late", "draw-first", "draw", "eof", "destroy"}));

    order.clear();
    hooks.clear();
    runtime.Step(0.1);
    EXPECT_EQ(order, (Lines{"component-update", "component-late"}))
        << "dropped tokens remove their callbacks";
}

TEST_F(Lifecycle, FailingComponentIsLoggedAndTheFrameGoesOn) {
    Lines errors;
    engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) {
            errors.emplace_back(line);
        }
    });
    auto* go = scene.CreateGameObject("faulty");
    Recorder* bad = Add(go, "bad");
    Add(go, "good");
    // The recorder writes its line before it calls the hook, so "bad.Update" appears although the
    // update throws. The exception must stop neither good's Update nor bad's own LateUpdate.
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    journal.Take();
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"bad.Start", "good.Start", "bad.Update", "good.Update", "bad.LateUpdate",
                                     "good.LateUpdate"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "CORE: Update of a component on 'faulty' threw: boom");
    runtime.Step(0.1);
    // The component is not disabled after a failure, so each further frame logs one more error.
    EXPECT_EQ(errors.size(), 2u) << "a failing component stays in the frame";
}

TEST_F(Lifecycle, StepInsideAFrameIsRefused) {
    auto* go = scene.CreateGameObject("a");
    Recorder* a = Add(go, "a");
    std::string logged;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
    a->onUpdate = [&](Recorder&) { runtime.Step(0.1); };
    runtime.Step(0.1);
    // The inner call was dropped before it could count a frame, and the outer frame finished as
    // usual.
    EXPECT_EQ(runtime.time().frameCount(), 1);
    EXPECT_EQ(logged, "CORE: Step called inside a frame; ignored");
}

TEST_F(Lifecycle, ShutdownDestroysEverythingIncludingObjectsCreatedInOnDestroy) {
    // The count covers all live engine objects, including those of the fixture's runtime, so the
    // test compares with this starting value and not with zero.
    const std::size_t before = engine::Object::LiveCount();
    {
        engine::Runtime local;
        // Declared after local and so destroyed before it, which means the recorders writing to j
        // must be gone by the time Shutdown returns.
        Journal j;
        auto* a = local.scene().CreateGameObject("a");
        auto* child = local.scene().CreateGameObject("child", a->transform());
        child->AddComponent<Recorder>(j, "child");
        Recorder* r = a->AddComponent<Recorder>(j, "a");
        // The recorder on the late object has no hook, so shutdown creates one extra object and
        // then comes to an end.
        r->onDestroy = [&](Recorder&) {
            // Shutdown code looking up a singleton would create a fresh object like this one.
            local.scene().CreateGameObject("late")->AddComponent<Recorder>(j, "late");
        };
        j.Take();
        // Both recorders are disabled before a.OnDestroy runs. The late object wakes inside that
        // callback, which puts its lines ahead of child.OnDestroy, and it is then disabled and
        // destroyed itself.
        local.Shutdown();
        // Parents before children; the late object is destroyed by the next shutdown pass.
        EXPECT_EQ(j.Take(), (Lines{"a.OnDisable", "child.OnDisable", "a.OnDestroy", "late.Awake",
                                   "late.OnEnable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
        EXPECT_EQ(local.scene().objectCount(), 0u);
    }
    // Taken after local is destroyed, so anything it left alive would raise the count.
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

}  // namespace
