/*
 * Tests prefabs from JSON to live objects: loading them through the resource system with the
 * prefabs nested in them, then building instances whose components, references and overrides are
 * filled in before Awake runs. Two small component types, registered by the fixture before
 * anything is loaded, receive the fields and record what they saw on waking. Input errors are
 * expected to be logged and skipped rather than to stop the load, so many checks count lines in
 * the fixture's log capture. The last test reads a sprite atlas as plain data.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/sprite_atlas.h"
#include "resources_fixture.h"

namespace {

using enginetest::ResourcesTest;

// The order in which components woke, as "Type@object". It is global because Awake has no way to
// reach the fixture, and the fixture's constructor empties it so that tests do not see each
// other's entries.
std::vector<std::string> gAwakes;

enum class Mode { Idle, Auto, Player };

// The target of component references in the fixtures. labelSetAtAwake is no registered field;
// Awake sets it, to show whether the reference was already resolved at that moment.
class Clicker : public engine::Component {
public:
    engine::Handle<engine::GameObject> label;
    int presses = 0;
    bool labelSetAtAwake = false;

protected:
    void Awake() override {
        labelSetAtAwake = label != nullptr;
        gAwakes.push_back("Clicker@" + name());
    }
};

// Has a member for each kind of field the registry is tested with: numbers, text, vectors, enums,
// a curve, an asset, and references as a handle, a raw pointer and a list of handles. The defaults
// matter, since a field that is refused must keep them.
class Mover : public engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    Mode mode = Mode::Idle;
    engine::Ease ease = engine::Ease::Linear;
    engine::AnimationCurve curve;
    std::shared_ptr<engine::TextAsset> table;
    engine::Handle<engine::Transform> target;
    engine::GameObject* buddy = nullptr;
    std::vector<engine::Handle<Clicker>> clickers;
    bool targetSetAtAwake = false;

protected:
    void Awake() override {
        targetSetAtAwake = target != nullptr;
        gAwakes.push_back("Mover@" + name());
    }
};

class PrefabTest : public ResourcesTest {
protected:
    // The registry is global while the fixture is made anew for each test, so the same names are
    // registered repeatedly when tests share a process. It has to happen before a prefab is
    // instantiated, or its components would be unknown types.
    PrefabTest() {
        gAwakes.clear();
        auto& types = engine::ComponentRegistry::Global();
        types.Register<Mover>(
            "Mover", engine::Field("speed", &Mover::speed), engine::Field("count", &Mover::count),
            engine::Field("flag", &Mover::flag), engine::Field("label", &Mover::label),
            engine::Field("offset", &Mover::offset), engine::Field("colour", &Mover::colour),
            engine::Field("mode", &Mover::mode,
                          {{"Idle", Mode::Idle}, {"Auto", Mode::Auto}, {"Player", Mode::Player}}),
            engine::Field("ease", &Mover::ease), engine::Field("curve", &Mover::curve),
            engine::Field("table", &Mover::table), engine::Field("target", &Mover::target),
            engine::Field("buddy", &Mover::buddy), engine::Field("clickers", &Mover::clickers));
        types.Register<Clicker>("Clicker", engine::Field("label", &Clicker::label),
                                engine::Field("presses", &Clicker::presses));
    }
    engine::Scene& scene() { return runtime.scene(); }
    // Gives null when the path finds nothing, so tests can check for an absent node as well.
    engine::GameObject* Child(engine::GameObject& from, const char* path) {
        engine::Transform* t = from.transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
};

TEST_F(PrefabTest, RoundTripWithNestedPrefabsAndReferences) {
    const auto prefab = res().Load<engine::Prefab>("Prefabs/panel");
    ASSERT_NE(prefab, nullptr);
    // A nested prefab that cannot be loaded costs one log line, and the outer prefab still loads.
    EXPECT_EQ(Logged("the nested prefab 'Prefabs/missing' cannot be loaded"), 1);
    engine::GameObject* panel = engine::InstantiatePrefab(scene(), *prefab);
    ASSERT_NE(panel, nullptr);
    // Only the instance's root gets the "(Clone)" suffix; the nodes below keep the names that
    // paths look for.
    EXPECT_EQ(panel->name(), "Panel(Clone)");
    EXPECT_EQ(panel->layer(), 5);
    EXPECT_EQ(panel->transform()->localPosition(), glm::vec3(1, 2, 0));
    EXPECT_NEAR(panel->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(2.0f));

    // Component fields of every supported form.
    const auto movers = panel->GetComponents<Mover>();
    // Both Movers sit on the same node and come back in the order of the file, which the indices
    // below rely on.
    ASSERT_EQ(movers.size(), 2u);
    const Mover& m = *movers[0];
    EXPECT_EQ(m.speed, 2.5f);
    EXPECT_EQ(m.count, 3);
    EXPECT_TRUE(m.flag);
    EXPECT_EQ(m.label, "hello");
    EXPECT_EQ(m.offset, glm::vec3(1, 2, 0));
    EXPECT_NEAR(m.colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m.colour.r, 1.0f);
    EXPECT_EQ(m.mode, Mode::Player);
    EXPECT_EQ(m.ease, engine::Ease::OutBack);
    EXPECT_EQ(m.curve.length(), 2u);
    ASSERT_NE(m.table, nullptr);
    // The same pointer as a direct load, so the field shares the cached asset and does not hold a
    // copy.
    EXPECT_EQ(m.table, res().Load<engine::TextAsset>("Config/economic"));

    // References inside the prefab point at the instance's own objects.
    engine::GameObject* bg = Child(*panel, "bg");
    engine::GameObject* ok = Child(*panel, "okButton");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(m.target.Get(), Child(*panel, "bg/slot")->transform());
    EXPECT_EQ(m.buddy, bg);
    // The unresolved middle entry keeps its slot, so the list still has three elements and the
    // last one does not move up.
    ASSERT_EQ(m.clickers.size(), 3u);
    EXPECT_EQ(m.clickers[0].Get(), ok->GetComponent<Clicker>());
    EXPECT_EQ(m.clickers[1].Get(), nullptr);  // no such node: logged, left empty
    EXPECT_EQ(m.clickers[2].Get(), ok->GetComponent<Clicker>());
    EXPECT_EQ(Logged("reference \"#bg/missing:Clicker\" finds no node"), 1);
    const Mover& bgMover = *bg->GetComponent<Mover>();
    EXPECT_EQ(bgMover.buddy, bg);                                      // "#." is the node itself
    EXPECT_EQ(bgMover.target.Get(), Child(*bg, "slot")->transform());  // "./slot" is below it
    EXPECT_TRUE(m.targetSetAtAwake);  // references were resolved before Awake

    // The nested prefab: renamed, moved, its own references inside its own tree, overrides applied.
    EXPECT_EQ(ok->transform()->localPosition(), glm::vec3(3, 0, 0));
    const Clicker& clicker = *ok->GetComponent<Clicker>();
    // The nested prefab's reference resolves from its own root, okButton, and not from the panel
    // around it.
    EXPECT_EQ(clicker.label.Get(), Child(*ok, "label"));
    EXPECT_EQ(clicker.label->tag(), "Label");
    // The button prefab itself says 1, as InstancesAreIndependentCopies shows, so 7 comes from the
    // override in the panel.
    EXPECT_EQ(clicker.presses, 7);
    EXPECT_TRUE(clicker.labelSetAtAwake);
    engine::GameObject* glyph = Child(*ok, "glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->activeSelf());
    EXPECT_EQ(Child(*panel, "ghost"), nullptr);

    // Bad input was logged and skipped; the second Mover kept its defaults and is disabled.
    EXPECT_EQ(Logged("unknown component type \"NoSuchComponent\""), 1);
    EXPECT_EQ(Logged("field 'speed' cannot take \"fast\""), 1);
    EXPECT_EQ(Logged("no field 'colr'"), 1);
    EXPECT_EQ(movers[1]->speed, 0.0f);
    EXPECT_FALSE(movers[1]->enabled());

    // Awake ran once the tree was whole, parents first; the inactive node's Mover has not woken.
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"Mover@Panel(Clone)", "Mover@Panel(Clone)", "Mover@bg",
                                                 "Clicker@okButton"}));
    EXPECT_FALSE(Child(*panel, "hidden")->activeSelf());
}

TEST_F(PrefabTest, InstancesAreIndependentCopies) {
    const auto prefab = res().Load<engine::Prefab>("Prefabs/button");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* a = engine::InstantiatePrefab(scene(), *prefab);
    // The second instance is built inside the first, so a reference that resolved against the
    // prefab or the outermost tree would find the wrong label.
    engine::GameObject* b = engine::InstantiatePrefab(*prefab, a->transform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(a->GetComponent<Clicker>()->label.Get(), Child(*a, "label"));
    EXPECT_EQ(b->GetComponent<Clicker>()->label.Get(), Child(*b, "label"));
    EXPECT_EQ(b->GetComponent<Clicker>()->presses, 1);
}

// The cycle is cut where the prefab would need itself: that one nested node is dropped, which
// leaves "B" without children, while its sibling "kept" and the rest of the tree are built.
TEST_F(PrefabTest, SelfNestingIsRefusedWhileLoading) {
    const auto a = res().Load<engine::Prefab>("Prefabs/loop_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Logged("'Prefabs/loop_a' needs itself while it loads"), 1);
    engine::GameObject* go = engine::InstantiatePrefab(scene(), *a);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(Child(*go, "B"), nullptr);
    EXPECT_NE(Child(*go, "kept"), nullptr);
    EXPECT_EQ(Child(*go, "B")->childCount(), 0u);
}

TEST_F(PrefabTest, SceneFilesWithSeveralRoots) {
    const auto prefab = res().Load<engine::Prefab>("Prefabs/scene");
    ASSERT_NE(prefab, nullptr);
    // The single-root call returns null for two roots instead of picking one;
    // InstantiatePrefabRoots returns them all, in file order and without the "(Clone)" suffix.
    EXPECT_EQ(engine::InstantiatePrefab(scene(), *prefab), nullptr);  // refused: which root?
    const auto roots = engine::InstantiatePrefabRoots(scene(), *prefab);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "First");
    // A reference may cross from one root to another, so references can be resolved only after
    // every root has been built.
    EXPECT_EQ(roots[0]->GetComponent<Mover>()->buddy, Child(*roots[1], "child"));
}

TEST_F(PrefabTest, AsynchronousPrefabLoad) {
    std::shared_ptr<engine::Prefab> loaded;
    res().LoadAsync<engine::Prefab>("Prefabs/panel",
                                    [&](std::shared_ptr<engine::Prefab> p) { loaded = std::move(p); });
    // Keeps the runtime stepping while the load runs, with a 1 ms sleep in each pass to give it
    // time. The limit makes a load that never completes fail after at least five seconds instead
    // of hanging the test.
    for (int i = 0; i < 5000 && loaded == nullptr; ++i) {
        runtime.Step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->roots().size(), 1u);
    // Checked right after the callback has delivered the prefab, with no further stepping, so the
    // nested prefab must have been loaded before the callback ran.
    EXPECT_NE(loaded->roots().front().children[1].nested, nullptr);  // nested prefabs came with it
}

TEST_F(PrefabTest, MalformedDocuments) {
    // An unknown format version and a missing root each refuse the whole document. A missing
    // "format" does not, as the next document shows.
    EXPECT_EQ(engine::Prefab::FromJson(nlohmann::json::parse(R"({"format":"prefab/2","root":{}})"), "x"),
              nullptr);
    EXPECT_EQ(engine::Prefab::FromJson(nlohmann::json::parse(R"({"format":"prefab/1"})"), "y"), nullptr);
    // Each part of this document is wrong in its own way, yet each costs just a log line and the
    // node itself survives.
    const auto odd = engine::Prefab::FromJson(
        nlohmann::json::parse(R"({"root":{"name":"n","active":"yes","childs":[],"rect":{"size":[1,1]},
                                 "components":[{"speed":1}],"children":[5]}})"),
        "z");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(Logged("\"active\" must be true or false"), 1);
    EXPECT_EQ(Logged("unknown key \"childs\""), 1);
    EXPECT_EQ(Logged("needs a \"type\""), 1);
    EXPECT_EQ(Logged("a node must be an object"), 1);
    // "rect" is no registered transform type here: built with a plain transform, logged.
    log.Clear();
    engine::GameObject* go = engine::InstantiatePrefab(scene(), *odd);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Logged("unknown transform type \"rect\""), 1);
}

TEST_F(PrefabTest, SpriteAtlasAsData) {
    const auto atlas = res().Load<engine::SpriteAtlas>("UI/Atlas/ui_main");
    ASSERT_NE(atlas, nullptr);
    // The broken entry is skipped with a log line and not counted; the two good ones stay usable.
    EXPECT_EQ(atlas->size(), 2u);
    EXPECT_EQ(Logged("sprite 'broken' skipped"), 1);
    const engine::SpriteFrame* grey = atlas->Find("btn-grey");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->texture, "UI/Atlas/ui_main_0");  // relative to the atlas's folder
    EXPECT_EQ(grey->rect, glm::vec4(0, 0, 2, 1));
    EXPECT_EQ(grey->pivot, glm::vec2(0.5f));
    EXPECT_EQ(grey->border, glm::vec4(1, 0, 1, 0));
    EXPECT_EQ(atlas->Find("星星1")->pivot, glm::vec2(0, 1));
    EXPECT_EQ(atlas->Find("none"), nullptr);
    // The texture comes through whatever loader the graphics layer registers for textures.
    struct FakeTexture {
        std::size_t bytes;
    };
    res().RegisterLoader(engine::AssetLoader<FakeTexture>::Decoding(
        "FakeTexture", {"texture"}, [](const engine::AssetFile& f) {
            return std::make_shared<FakeTexture>(FakeTexture{f.bytes.size()});
        }));
    const auto texture = atlas->LoadTexture<FakeTexture>(res(), *grey);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->bytes, 8u);
    // Both frames lie on the same texture, so the second load returns the cached object.
    EXPECT_EQ(atlas->LoadTexture<FakeTexture>(res(), *atlas->Find("星星1")), texture);
    // The atlas path is not a texture.
    EXPECT_EQ(res().Load<FakeTexture>("UI/Atlas/ui_main"), nullptr);
}

}  // namespace
