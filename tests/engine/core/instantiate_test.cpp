/*
 * Checks copying of object trees with Instantiate. A copy takes over names, tags, active flags and
 * component settings, and references that point into the copied tree are redirected to the
 * matching parts of the copy, while others keep their target. The copy wakes before the call
 * returns, but only once its tree is complete and its references are redirected. Launcher supplies
 * the kinds of reference to redirect, Scratch stands for components that are left out, and
 * Recorder shows the order of callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/runtime.h"
#include "tests/engine/core/journal.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

// Holds references in four shapes: handles to an object and to a transform, a plain pointer to
// another component, and a list of handles. The copying test checks each of them for the right
// target.
class Launcher : public engine::Component {
public:
    // Components take part in copies only when they declare this, as the contrast with Scratch
    // shows.
    static constexpr bool kCopyable = true;

    float interval = 1.0f;
    engine::Handle<engine::GameObject> muzzle;
    engine::Handle<engine::Transform> target;
    Launcher* partner = nullptr;
    std::vector<engine::Handle<Launcher>> team;
    // What Awake saw: the copy's references are already remapped when it wakes.
    engine::GameObject* muzzleAtAwake = nullptr;

protected:
    void Awake() override { muzzleAtAwake = muzzle.Get(); }
    // Copying reaches the references through this visit, so a new reference field has to be listed
    // here as well. muzzleAtAwake is left out because the copy's own Awake sets it.
    void VisitReferences(engine::ReferenceVisitor& visit) override {
        visit(muzzle);
        visit(target);
        visit(partner);
        visit(team);
    }
};

// Not marked copyable: left out of copies.
class Scratch : public engine::Component {};

class Copying : public ::testing::Test {
protected:
    // Stands before the runtime so that recorders alive at teardown still have a journal to write
    // to.
    Journal journal;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
};

TEST_F(Copying, CopyKeepsSettingsAndRemapsOnlyReferencesIntoTheTree) {
    auto* outside = scene.CreateGameObject("outside");
    auto* root = scene.CreateGameObject("emitter_red");
    auto* muzzle = scene.CreateGameObject("muzzle", root->transform());
    auto* wing = scene.CreateGameObject("wing", root->transform());
    root->SetTag("Launcher");
    root->SetLayer(5);
    // The wing's launcher is added to an inactive object, so neither it nor its copy wakes in this
    // test; its references and flags must be copied all the same.
    wing->SetActive(false);
    muzzle->transform()->SetLocalPosition({0, 2, 0});

    // Awake runs inside this call, before muzzle is set, so the original's muzzleAtAwake stays
    // null. A value found in the copy can then come only from the copy's own Awake.
    auto* a = root->AddComponent<Launcher>();
    auto* b = wing->AddComponent<Launcher>();
    a->interval = 2.5f;
    a->muzzle = muzzle;
    a->target = outside->transform();
    a->partner = b;
    // The list names the launcher itself and the one on the wing, so the copy must end up with ac
    // and bc in the same order.
    a->team = {a, b};
    b->SetEnabled(false);

    engine::GameObject* copy = scene.Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    // Only the top object gets the suffix; the children keep their plain names.
    EXPECT_EQ(copy->name(), "emitter_red(Clone)");
    EXPECT_EQ(copy->tag(), "Launcher");
    EXPECT_EQ(copy->layer(), 5);
    ASSERT_EQ(copy->childCount(), 2u);
    engine::GameObject* muzzleCopy = copy->children()[0];
    engine::GameObject* wingCopy = copy->children()[1];
    EXPECT_EQ(muzzleCopy->name(), "muzzle");
    EXPECT_FALSE(wingCopy->activeSelf());
    EXPECT_EQ(muzzleCopy->transform()->localPosition(), glm::vec3(0, 2, 0));

    auto* ac = copy->GetComponent<Launcher>();
    auto* bc = wingCopy->GetComponent<Launcher>();
    ASSERT_NE(ac, nullptr);
    ASSERT_NE(bc, nullptr);
    EXPECT_NE(ac, a);
    EXPECT_EQ(ac->interval, 2.5f);
    EXPECT_EQ(ac->muzzle.Get(), muzzleCopy) << "inside reference goes to the copy";
    EXPECT_EQ(ac->muzzleAtAwake, muzzleCopy);
    EXPECT_EQ(ac->target.Get(), outside->transform()) << "outside reference stays";
    EXPECT_EQ(ac->partner, bc);
    ASSERT_EQ(ac->team.size(), 2u);
    EXPECT_EQ(ac->team[0].Get(), ac);
    EXPECT_EQ(ac->team[1].Get(), bc);
    EXPECT_FALSE(bc->enabled());
    EXPECT_EQ(a->muzzle.Get(), muzzle) << "the original is untouched";
}

TEST_F(Copying, CopyWakesInsideTheCallAfterTheWholeTreeExists) {
    auto* root = scene.CreateGameObject("root");
    auto* child = scene.CreateGameObject("child", root->transform());
    root->AddComponent<Recorder>(journal, "root");
    child->AddComponent<Recorder>(journal, "child");
    auto* hidden = scene.CreateGameObject("hidden", child->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "hidden");
    // Lets the originals start first, so that any Start line in a later frame belongs to a copy.
    runtime.Step(0.1);
    journal.Take();

    engine::GameObject* copy = scene.Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    Recorder* copiedRoot = copy->GetComponent<Recorder>();
    ASSERT_NE(copiedRoot, nullptr);
    // The copy woke inside Instantiate and logged under the label "root" it had taken over.
    // Renaming it now separates its later lines from the original's.
    copiedRoot->SetLabel("copy");
    EXPECT_EQ(journal.Take(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}))
        << "labels are copied settings; the inactive object does not wake";
    runtime.Step(0.1);
    const Lines frame = journal.Take();
    ASSERT_GE(frame.size(), 2u);
    // Pending Start calls run ahead of the frame's updates, so the copies' two lines come first.
    // "child.Start" can only be the copied child, since the original started earlier.
    EXPECT_EQ(frame[0], "copy.Start");
    EXPECT_EQ(frame[1], "child.Start");

    // A copy of an inactive object is itself inactive, so it stays silent until it is activated
    // and then wakes like a new object.
    engine::GameObject* inactiveCopy = scene.Instantiate(*hidden);
    EXPECT_TRUE(journal.Take().empty());
    inactiveCopy->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(Copying, ComponentsNotMarkedCopyableAreLeftOut) {
    std::string logged;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
    auto* root = scene.CreateGameObject("root");
    root->AddComponent<Scratch>();
    root->AddComponent<Launcher>();
    engine::GameObject* copy = scene.Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Scratch>(), nullptr);
    EXPECT_NE(copy->GetComponent<Launcher>(), nullptr);
    // The message spells out the type with its namespace, so moving or renaming Scratch changes
    // the expected text.
    EXPECT_EQ(logged, "CORE: copy of 'root' leaves out its (anonymous namespace)::Scratch (not copyable)");
}

TEST_F(Copying, PlacementOfTheCopy) {
    auto* holder = scene.CreateGameObject("holder");
    holder->transform()->SetLocalPosition({100, 0, 0});
    auto* original = scene.CreateGameObject("original");
    original->transform()->SetLocalPosition({1, 2, 3});
    original->transform()->SetLocalScale({2, 2, 2});

    // By default the local position is kept, so under a holder at x = 100 the copy lands at world
    // x = 101.
    engine::GameObject* local = scene.Instantiate(*original, holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(local->transform()->parent(), holder->transform());

    // With true the world position is kept instead: the copy stays at world x = 1, which under
    // this holder means local x = -99.
    engine::GameObject* world = scene.Instantiate(*original, holder->transform(), true);
    EXPECT_EQ(world->transform()->position(), glm::vec3(1, 2, 3));

    const glm::quat turn = engine::Transform::EulerToQuat({0, 0, 90});
    // The given position and rotation are meant in world space, so the holder's offset of 100 does
    // not show in the result. The scale still comes from the original.
    engine::GameObject* placed =
        engine::Instantiate(*original, glm::vec3(5, 5, 0), turn, holder->transform());
    EXPECT_EQ(placed->transform()->position(), glm::vec3(5, 5, 0));
    // Compared with a tolerance because the angle went into a quaternion and back.
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(placed->transform()->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(Copying, CopyingAComponentReturnsTheCopiesMatchingComponent) {
    auto* root = scene.CreateGameObject("root");
    auto* child = scene.CreateGameObject("child", root->transform());
    auto* launcher = child->AddComponent<Launcher>();
    launcher->interval = 7.0f;
    // Copies the whole object that owns the component and hands back the matching component on the
    // copy. No parent is given, so the copy becomes a root although the original is a child.
    Launcher* copied = engine::Instantiate(*launcher);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, launcher);
    EXPECT_EQ(copied->interval, 7.0f);
    EXPECT_EQ(copied->gameObject()->name(), "child(Clone)");
    EXPECT_EQ(copied->transform()->parent(), nullptr);
}

TEST_F(Copying, CopyUnderItselfCopiesTheOriginalTreeOnce) {
    auto* root = scene.CreateGameObject("root");
    scene.CreateGameObject("child", root->transform());
    // The copy is placed inside the tree it is made from and must not copy itself. That leaves
    // four objects: root, its child, the copy and the copy's child.
    engine::GameObject* copy = scene.Instantiate(*root, root->transform());
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(scene.objectCount(), 4u);
}

}  // namespace
