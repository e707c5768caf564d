/*
 * Checks the ways to look things up: objects by name, path or tag, and components by type across
 * the scene, down a subtree or up through the parents. The tests share one small tree with
 * repeated names and an inactive branch, so a wrong match or a wrong treatment of inactive objects
 * changes the result. Markers carry a number that tells which object a lookup reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace {

// An interface some components implement, found through GetComponent like a class.
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual int Mark() const = 0;
};

// Has two bases so that one component can be found as Marker or as Tagged, although Tagged itself
// is no component type.
class Marker : public engine::Component, public Tagged {
public:
    explicit Marker(int mark) : mMark(mark) {}
    int Mark() const override { return mMark; }

private:
    int mMark;
};

class Plain : public engine::Component {};

// -1 for a missing component, so a failed lookup shows as a value instead of a crash.
int MarkOf(const Tagged* found) {
    return found != nullptr ? found->Mark() : -1;
}

// The tree (inactive objects marked *):
//   ui
//     bg
//       temp_test_time
//     bg
//       panel*
//         temp_test_time     (inactive through its parent)
//   other
//     bg
//       temp_test_time
class Finding : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    // Members are initialised in the order they are declared, so each parent must stand above its
    // children and scene above them all. Creation order also sets the order of siblings, which
    // decides which "bg" a search reaches first.
    engine::GameObject* ui = Make("ui");
    engine::GameObject* bg1 = Make("bg", ui);
    engine::GameObject* time1 = Make("temp_test_time", bg1);
    engine::GameObject* bg2 = Make("bg", ui);
    engine::GameObject* panel = Make("panel", bg2);
    engine::GameObject* time2 = Make("temp_test_time", panel);
    engine::GameObject* other = Make("other");
    engine::GameObject* bg3 = Make("bg", other);
    engine::GameObject* time3 = Make("temp_test_time", bg3);

    void SetUp() override {
        // Only the panel is switched off; time2 stays active in itself and is inactive through its
        // parent.
        panel->SetActive(false);
        time1->AddComponent<Marker>(1);
        time2->AddComponent<Marker>(2);
        time3->AddComponent<Marker>(3);
        // Added last although ui comes first in the tree. Results that begin with 0 therefore
        // follow the hierarchy and not the order in which components were added.
        ui->AddComponent<Marker>(0);
    }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent != nullptr ? parent->transform() : nullptr);
    }
};

TEST_F(Finding, FindByNameAndPath) {
    struct Case {
        const char* query;
        bool includeInactive;
        engine::GameObject* expected;
    };
    // A path without a leading slash may start at any depth, so "bg/temp_test_time" matches below
    // ui. A leading slash ties the first name to a root object, so "/bg" finds nothing. Where
    // several objects match, the first in hierarchy order wins, which makes time1 the answer for
    // the bare name. An empty query gives null.
    const Case cases[] = {
        {"temp_test_time", false, time1},
        {"bg/temp_test_time", false, time1},
        {"/other/bg/temp_test_time", false, time3},
        {"other/bg", false, bg3},
        {"panel", false, nullptr},
        {"panel", true, panel},
        {"bg/panel/temp_test_time", true, time2},
        {"/bg", false, nullptr},
        {"missing", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.Find(c.query, c.includeInactive), c.expected) << c.query;
    }
    EXPECT_EQ(engine::GameObject::Find("/ui/bg/temp_test_time"), time1) << "through the current runtime";
}

TEST_F(Finding, TransformFindIsRelativeIncludesInactiveAndTriesEverySibling) {
    EXPECT_EQ(ui->transform()->Find("bg/panel/temp_test_time"), time2->transform())
        << "the first bg has no panel, so the second is tried";
    EXPECT_EQ(ui->transform()->Find("bg/temp_test_time"), time1->transform());
    EXPECT_EQ(bg2->transform()->Find("panel"), panel->transform());
    EXPECT_EQ(ui->transform()->Find("temp_test_time"), nullptr)
        << "only direct children match the first name";
}

TEST_F(Finding, FindObjectsOfTypeInHierarchyOrder) {
    auto marks = [](const std::vector<Marker*>& found) {
        std::vector<int> out;
        for (const Marker* m : found) {
            out.push_back(m->Mark());
        }
        return out;
    };
    // Marker 2 is missing because its object sits under the inactive panel; passing true brings it
    // back in its place between 1 and 3.
    EXPECT_EQ(marks(scene.FindObjectsOfType<Marker>()), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(marks(scene.FindObjectsOfType<Marker>(true)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(MarkOf(scene.FindObjectOfType<Tagged>()), 0);
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true).size(), 4u);
}

TEST_F(Finding, GetComponentFamily) {
    EXPECT_EQ(MarkOf(ui->GetComponentInChildren<Marker>()), 0) << "self first";
    // The only marker below bg2 is under the inactive panel, so the default search comes back
    // empty.
    EXPECT_EQ(bg2->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(MarkOf(bg2->GetComponentInChildren<Marker>(true)), 2);
    // Counts ui's own marker and the one on time1; marker 2 is left out as inactive.
    EXPECT_EQ(ui->GetComponentsInChildren<Tagged>().size(), 2u);
    EXPECT_EQ(MarkOf(time3->GetComponentInParent<Marker>()), 3);
    // bg1 has no marker of its own, so the search climbs to ui.
    EXPECT_EQ(MarkOf(bg1->GetComponentInParent<Marker>()), 0);
    // The search starts at time2 itself, whose marker 2 does not count while the object is
    // inactive. It climbs on past panel and bg2 to ui and returns 0; with inactive objects
    // included it stops at once with 2.
    EXPECT_EQ(MarkOf(time2->GetComponentInParent<Marker>()), 0) << "inactive objects on the way are skipped";
    EXPECT_EQ(MarkOf(time2->GetComponentInParent<Marker>(true)), 2);

    Marker* own = time1->GetComponent<Marker>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(MarkOf(own->GetComponentInParent<Marker>()), 1);
    EXPECT_EQ(time1->GetComponent<Plain>(), nullptr);
    Plain* added = time1->GetOrAddComponent<Plain>();
    ASSERT_NE(added, nullptr);
    // A second call must return the component that the first one added and not stack up another.
    EXPECT_EQ(time1->GetOrAddComponent<Plain>(), added);
    // The type of the pointer passed in selects the component type to look for.
    Plain* out = nullptr;
    EXPECT_TRUE(time1->TryGetComponent(out));
    EXPECT_EQ(out, added);
}

TEST_F(Finding, FindByTag) {
    bg3->SetTag("Player");
    // The panel comes earlier in the tree than bg3 but is inactive, so tag searches must pass over
    // it.
    panel->SetTag("Player");
    EXPECT_EQ(scene.FindWithTag("Player"), bg3);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Player"), std::vector<engine::GameObject*>{bg3});
    EXPECT_TRUE(bg3->CompareTag("Player"));
    // No test code gave ui a tag, so this also fixes the tag that a new object starts with.
    EXPECT_EQ(scene.FindWithTag("Untagged"), ui);
}

}  // namespace
