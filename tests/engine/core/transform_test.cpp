/*
 * Tests the transform hierarchy: how local values combine into world values, how reparenting and
 * sibling order behave, and how a derived transform takes the place of a plain one. The fixture
 * gives each test its own runtime and scene, and objects are made through that scene. Recorder
 * components write their callbacks into a shared journal, which lets a test compare the exact
 * order of notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/core/journal.h"

namespace {

using enginetest::Journal;
using enginetest::Recorder;
using Lines = std::vector<std::string>;

// Compares by component with a tolerance, since rotations and scales leave small rounding errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // The journal is declared before the runtime so that it outlives the recorders, which are
    // destroyed with the scene's objects.
    Journal journal;
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();

    engine::Transform* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheHierarchy) {
    engine::Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    engine::Transform* child = Make("child", parent);
    child->SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees to (0,2,0) and moves to (10,2,0).
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->eulerAngles(), {0, 0, 90});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->right(), {0, 1, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -4, 5})), {3, -4, 5});
    // A vector takes on the parent's scale and rotation but not its position; a direction takes
    // the rotation alone, so its length stays 1.
    ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});

    // Moving the parent moves the cached world position of the child.
    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 2, 0});
    child->SetPosition({0, 0, 0});
    ExpectNear(child->localPosition(), {0, 0, 0});
    child->SetEulerAngles({0, 0, 0});
    // The parent is still turned by 90, so a world angle of 0 needs a local one of -90, which
    // reads back as 270.
    ExpectNear(child->localEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
    engine::Transform* a = Make("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 4, 1});
    struct Case {
        bool worldPositionStays;
        glm::vec3 local;
        glm::vec3 world;
    };
    // Keeping the world position gives local ((1-5)/2, (1-5)/4) = (-2,-1). Keeping the local one
    // gives world (1*2+5, 1*4+5) = (7,9).
    const Case cases[] = {{true, {-2, -1, 0}, {1, 1, 0}}, {false, {1, 1, 0}, {7, 9, 0}}};
    for (const Case& c : cases) {
        engine::Transform* child = Make("child");
        child->SetLocalPosition({1, 1, 0});
        child->SetParent(a, c.worldPositionStays);
        EXPECT_EQ(child->parent(), a);
        ExpectNear(child->localPosition(), c.local);
        ExpectNear(child->position(), c.world);
        ExpectNear(child->lossyScale(), c.worldPositionStays ? glm::vec3(1, 1, 1) : glm::vec3(2, 4, 1));
        // Without a parent, local and world values are the same, so detaching must turn the world
        // position into the local one.
        child->SetParent(nullptr, true);
        ExpectNear(child->localPosition(), c.world);
    }
}

TEST_F(TransformTest, SiblingOrderIsKeptAndChangeable) {
    engine::Transform* parent = Make("parent");
    engine::Transform* a = Make("a", parent);
    engine::Transform* b = Make("b", parent);
    engine::Transform* c = Make("c", parent);
    auto names = [&] {
        std::string s;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            s += parent->GetChild(i)->name();
        }
        return s;
    };
    EXPECT_EQ(names(), "abc");
    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index past the end is clamped to the last place, which turns "cab" into "cba".
    a->SetSiblingIndex(99);
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    a->SetParent(nullptr);
    EXPECT_EQ(names(), "cb");
    // Detaching appends the object to the end of the scene's roots; sibling calls then reorder the
    // roots themselves.
    EXPECT_EQ(scene.roots().back(), a->gameObject());
    a->SetAsFirstSibling();
    EXPECT_EQ(scene.roots().front(), a->gameObject());
    EXPECT_TRUE(b->IsChildOf(parent));
    EXPECT_FALSE(a->IsChildOf(parent));
    EXPECT_EQ(b->root(), parent);
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused) {
    engine::Transform* a = Make("a");
    engine::Transform* b = Make("b", a);
    std::string logged;
    // The sink keeps only the latest line, so the text checked below comes from the second
    // refusal, where a is both child and parent.
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { logged = line; });
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(logged, "CORE: cannot parent 'a' under itself or its descendant 'a'");
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The last two cases have a pitch of 90 and 270, where different angle triples can describe
    // one rotation. The loop therefore compares quaternions and not the angles.
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 60, 90}, {10, 200, 350}, {90, 0, 0}, {270, 30, 0}};
    for (const glm::vec3& degrees : cases) {
        const glm::quat q = engine::Transform::EulerToQuat(degrees);
        const glm::quat back = engine::Transform::EulerToQuat(engine::Transform::QuatToEuler(q));
        // Same rotation (q and -q are the same one).
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
            << degrees.x << "," << degrees.y << "," << degrees.z;
    }
    ExpectNear(engine::Transform::QuatToEuler(engine::Transform::EulerToQuat({30, 60, 90})), {30, 60, 90},
               1e-3f);
    // Angles are returned in positive form, so -90 comes back as 270.
    ExpectNear(engine::Transform::QuatToEuler(engine::Transform::EulerToQuat({0, 0, -90})), {0, 0, 270},
               1e-3f);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesAndNotifies) {
    auto* hidden = scene.CreateGameObject("hidden");
    hidden->SetActive(false);
    auto* shown = scene.CreateGameObject("shown");
    auto* mover = scene.CreateGameObject("mover");
    auto* moverChild = scene.CreateGameObject("moverChild", mover->transform());
    shown->AddComponent<Recorder>(journal, "shown");
    mover->AddComponent<Recorder>(journal, "mover");
    moverChild->AddComponent<Recorder>(journal, "moverChild");
    // Takes out the events caused by the setup, so that the next Take holds only those of the
    // reparenting.
    journal.Take();

    mover->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(moverChild->activeInHierarchy());
    // Both objects hear of the new parent before either is disabled, and the parent object comes
    // before its child in each step. The hidden object has no recorder, so it adds no line.
    EXPECT_EQ(journal.Take(), (Lines{"mover.ParentChanged", "moverChild.ParentChanged", "mover.OnDisable",
                                     "moverChild.OnDisable"}));
    mover->transform()->SetParent(shown->transform());
    // The new parent's own notification falls between the parent changes and the enabling of the
    // moved objects.
    EXPECT_EQ(journal.Take(), (Lines{"mover.ParentChanged", "moverChild.ParentChanged",
                                     "shown.ChildrenChanged", "mover.OnEnable", "moverChild.OnEnable"}));
}

// A transform with settings of its own, the way the UI's rect transform extends the plain one.
class SizedTransform : public engine::Transform {
public:
    glm::vec2 size{0.0f};
    int parentChanges = 0;

protected:
    // Counts calls so that a test can see that the override runs on the replacement.
    void OnTransformParentChanged() override { ++parentChanges; }
};

TEST_F(TransformTest, DerivedTransformReplacesThePlainOneInPlace) {
    engine::Transform* parent = Make("parent");
    engine::Transform* t = Make("t", parent);
    engine::Transform* child = Make("child", t);
    t->SetLocalPosition({3, 0, 0});
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {4, 0, 0});
    // Holds on to the plain transform in order to show that handles to it become empty once it is
    // replaced, instead of pointing at the new one.
    const engine::Handle<engine::Transform> old(t);
    engine::GameObject* go = t->gameObject();

    // Adding a derived transform swaps out the existing one. Local position, parent and children
    // must carry over, and raw pointers such as t must not be used from here on.
    auto* sized = go->AddComponent<SizedTransform>();
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(go->transform(), sized);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), sized);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(go->AddComponent<SizedTransform>(), sized) << "adding it again returns the existing one";
    ExpectNear(sized->localPosition(), {3, 0, 0});
    EXPECT_EQ(sized->parent(), parent);
    sized->SetLocalPosition({5, 0, 0});
    // The local offset of 1 is added to the new 5, so the child has been linked to the
    // replacement.
    ExpectNear(child->position(), {6, 0, 0});  // children follow the new transform

    sized->SetParent(nullptr);
    // Exactly one change is counted: taking over the old parent during the swap does not call the
    // override.
    EXPECT_EQ(sized->parentChanges, 1);

    engine::GameObject* ui = scene.CreateGameObjectWith<SizedTransform>("ui", parent);
    ASSERT_NE(dynamic_cast<SizedTransform*>(ui->transform()), nullptr);
    // Set to a value other than the default, so that the copy below proves the field was copied
    // and not just constructed.
    static_cast<SizedTransform*>(ui->transform())->size = {100, 50};
    engine::GameObject* copy = scene.Instantiate(*ui);
    auto* copied = dynamic_cast<SizedTransform*>(copy->transform());
    ASSERT_NE(copied, nullptr) << "copies keep the derived transform";
    EXPECT_EQ(copied->size, glm::vec2(100, 50));
}

}  // namespace
