/*
 * Checks how engine objects and components end: queued destruction that waits for the end of the
 * frame, and immediate destruction that finishes inside the call. Recorders attached to objects
 * write their callbacks into a shared journal, which a test empties with Take before the action
 * and compares afterwards. Handles taken beforehand show whether the target is gone. The later
 * tests destroy or change objects from inside OnDestroy, where the tree is already being taken
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/core/journal.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

class Destruction : public ::testing::Test {
protected:
    // Declared before the runtime so that it is destroyed after it; recorders still alive at that
    // point hold a pointer to this journal.
    Journal journal;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();

    // On an active object the recorder wakes inside this call, so Awake and OnEnable lines are
    // already in the journal when it returns. Tests that care only about destruction therefore
    // call Take before they act.
    Recorder* Add(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<Recorder>(journal, label);
    }
};

TEST_F(Destruction, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildrenAlong) {
    auto* parent = scene.CreateGameObject("parent");
    auto* child = scene.CreateGameObject("child", parent->transform());
    Recorder* p = Add(parent, "p");
    Add(child, "c");
    const engine::Handle<engine::GameObject> parentHandle(parent);
    const engine::Handle<engine::GameObject> childHandle(child);
    const engine::Handle<Recorder> recorderHandle(p);
    // Uses up the first frame, so that Start is over and the next frame's journal holds nothing
    // but updates and the destruction.
    runtime.Step(0.1);
    journal.Take();

    // The object queues its own destruction from its own Update. Nothing is torn down yet, so the
    // child's Update and both LateUpdate calls still follow in this frame. The teardown then runs
    // OnDisable for the whole tree before the first OnDestroy, parent first each time.
    p->onUpdate = [&](Recorder& self) {
        engine::Destroy(self.gameObject());
        EXPECT_TRUE(self.gameObject()->IsDestroyQueued());
        EXPECT_EQ(scene.Find("parent/child"), child) << "still findable until the end of the frame";
    };
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                     "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(parentHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_FALSE(engine::IsAlive(recorderHandle));
    // The handle is const and nobody reset it; it compares equal to null because its target is
    // gone.
    EXPECT_TRUE(recorderHandle == nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Destruction, DestroyingAComponentLeavesTheRestOfTheObject) {
    auto* go = scene.CreateGameObject("go");
    Recorder* a = Add(go, "a");
    Add(go, "b");
    journal.Take();
    engine::Destroy(a);
    // Queuing the same component twice must have the effect of queuing it once: the journal below
    // holds a single a.OnDisable and a single a.OnDestroy.
    engine::Destroy(a);
    EXPECT_EQ(go->GetComponent<Recorder>(), a);
    runtime.Step(0.1);
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    ASSERT_EQ(go->GetComponents<Recorder>().size(), 1u);
    Recorder* remaining = go->GetComponent<Recorder>();
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(remaining->label(), "b");
    // Two are left because the transform counts as a component next to recorder b.
    EXPECT_EQ(go->componentCount(), 2u);
}

TEST_F(Destruction, DestroyImmediateActsAtOnce) {
    auto* go = scene.CreateGameObject("go");
    Add(go, "a");
    journal.Take();
    const engine::Handle<engine::GameObject> handle(go);
    engine::DestroyImmediate(go);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(Destruction, ObjectThatNeverWokeGetsNoCallbacks) {
    auto* go = scene.CreateGameObject("go");
    // Deactivating before the recorder is added keeps Awake from running. Without an Awake there
    // is no matching OnDisable or OnDestroy, even though the object itself is destroyed.
    go->SetActive(false);
    Add(go, "a");
    engine::DestroyImmediate(go);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(Destruction, HandleStaysNullWhenItsSlotIsReused) {
    auto* first = scene.CreateGameObject("first");
    const engine::Handle<engine::GameObject> stale(first);
    const engine::ObjectId staleId = first->id();
    engine::DestroyImmediate(first);
    engine::Object* reuser = nullptr;
    // A game object and its transform each have an id with a slot index, so either may land in the
    // freed slot. A few creations are allowed because the test does not rely on which freed slot
    // is taken first.
    for (int i = 0; i < 4 && reuser == nullptr; ++i) {
        auto* go = scene.CreateGameObject("later");
        for (engine::Object* candidate :
             {static_cast<engine::Object*>(go), static_cast<engine::Object*>(go->transform())}) {
            if (candidate->id().index == staleId.index) {
                reuser = candidate;
            }
        }
    }
    ASSERT_NE(reuser, nullptr) << "freed slots are reused";
    EXPECT_EQ(stale.Get(), nullptr);
    // Both ids carry the same index here, so they can differ only in the rest of the id. That
    // difference keeps the stale handle from resolving to the new occupant.
    EXPECT_NE(stale.id(), reuser->id());
}

TEST_F(Destruction, TransformCannotBeDestroyed) {
    std::string logged;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
    auto* go = scene.CreateGameObject("go");
    engine::Destroy(go->transform());
    engine::DestroyImmediate(go->transform());
    runtime.Step(0.1);
    EXPECT_NE(go->transform(), nullptr);
    // Both requests were refused, and the frame in between shows that the queued form left nothing
    // behind to take effect later.
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(logged, "CORE: cannot destroy the transform of 'go'; destroy the object instead");
}

TEST_F(Destruction, OnDestroyMayDestroyOtherObjectsEitherWay) {
    auto* a = scene.CreateGameObject("a");
    auto* b = scene.CreateGameObject("b");
    auto* c = scene.CreateGameObject("c");
    Recorder* ra = Add(a, "a");
    Add(b, "b");
    Add(c, "c");
    journal.Take();
    // Runs while the destroy queue is being worked through, so b disappears in the middle of the
    // flush and c joins the queue behind the entry being handled.
    ra->onDestroy = [&](Recorder&) {
        engine::DestroyImmediate(b);
        engine::Destroy(c);  // queued during the flush: still gone by the end of this frame
    };
    engine::Destroy(a);
    runtime.Step(0.1);
    journal.Take();
    // Only the final count matters; the journal was emptied unread, so the order among the three
    // is left open.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(Destruction, ChildThatDestroysItsParentFromOnDestroy) {
    auto* parent = scene.CreateGameObject("parent");
    auto* child = scene.CreateGameObject("child", parent->transform());
    auto* grandchild = scene.CreateGameObject("grandchild", child->transform());
    Add(parent, "p");
    Add(grandchild, "g");
    Recorder* c = Add(child, "c");
    journal.Take();
    // The parent's tree contains the child whose destruction is still running. The hook therefore
    // has to tear down p without starting c again: c gets one OnDisable and one OnDestroy, and g,
    // disabled along with c, gets its OnDestroy last and once.
    c->onDestroy = [&](Recorder&) { engine::DestroyImmediate(parent); };
    engine::DestroyImmediate(child);
    EXPECT_EQ(journal.Take(), (Lines{"c.OnDisable", "g.OnDisable", "c.OnDestroy", "p.OnDisable",
                                     "p.OnDestroy", "g.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(Destruction, ObjectBeingDestroyedRefusesChangesToItsTree) {
    auto* go = scene.CreateGameObject("go");
    auto* outsider = scene.CreateGameObject("outsider");
    Recorder* r = Add(go, "r");
    engine::GameObject* created = nullptr;
    engine::Component* added = nullptr;
    int errors = 0;
    engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view) {
        errors += severity == engine::LogSeverity::Error;
    });
    // Tries to add a child, a component and an outside object to the dying tree, then to
    // deactivate it. The four attempts together log three errors, and both creating calls return
    // null, so callers in shutdown code must be ready for that.
    r->onDestroy = [&](Recorder& self) {
        created = scene.CreateGameObject("late child", self.transform());
        added = self.gameObject()->AddComponent<Recorder>(journal, "late");
        outsider->transform()->SetParent(self.transform());
        self.gameObject()->SetActive(false);
    };
    engine::DestroyImmediate(go);
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(outsider->parent(), nullptr);
    // Only the outsider remains, so the refused child left no stray object in the scene.
    EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
