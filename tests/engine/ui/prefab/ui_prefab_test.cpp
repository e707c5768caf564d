// A window authored as a JSON prefab: every UI component reads its fields, references inside the
// prefab resolve, sprites come out of the atlas with their borders, and the built window lays out,
// animates and takes clicks.

#include "engine/ui/prefab/ui_prefab_types.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/prefab/ui_assets.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/slider.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using ui_testing::Must;
using ui_testing::Near;

class UIPrefabTest : public ui_testing::UITest {
protected:
    // Both calls must come before Build: the first tells the loader where the fixture assets are,
    // the second registers the UI component types the prefab names.
    UIPrefabTest() {
        engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST});
        engine::RegisterUIPrefabTypes(engine::ComponentRegistry::Global());
    }
    // The asset location outlives the fixture, so it is reset to keep the fixture folder from
    // leaking into later tests.
    ~UIPrefabTest() override { engine::SetAssetLocation({}); }

    engine::GameObject* Build() {
        // A failed load is reported here and returned as null, so callers assert on the result
        // before they use it.
        auto prefab = runtime().Service<engine::Resources>().Load<engine::Prefab>("UI/Prefabs/Panel_Test");
        EXPECT_TRUE(prefab);
        return prefab ? engine::InstantiatePrefab(runtime().scene(), *prefab) : nullptr;
    }
    // For nodes that have to exist. On(), below, returns null instead when the path or the
    // component is missing, which lets a test assert on it.
    static engine::GameObject* Node(engine::GameObject* root, std::string_view path) {
        return Must(root->transform()->Find(path)).gameObject();
    }
    template <class T>
    static T* On(engine::GameObject* root, std::string_view path) {
        const engine::Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    std::string HitName(float x, float y) {
        const engine::GameObject* hit = ui().eventSystem().Raycast({x, y}).object();
        return hit != nullptr ? hit->name() : "";
    }
};

TEST_F(UIPrefabTest, ComponentsReadTheirFieldsAndReferences) {
    engine::GameObject* panel = Build();
    ASSERT_NE(panel, nullptr);
    // Instantiating adds "(Clone)" to the prefab's name.
    EXPECT_EQ(panel->name(), "Panel_Test(Clone)");
    EXPECT_EQ(panel->layer(), 5);
    auto* canvas = panel->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 300);
    EXPECT_FLOAT_EQ(Must(panel->GetComponent<engine::CanvasGroup>()).alpha(), 0.5f);

    auto* bg = On<engine::UIImage>(panel, "bg");
    ASSERT_NE(bg, nullptr);
    ASSERT_TRUE(bg->sprite());
    EXPECT_EQ(bg->sprite()->name, "btn");
    EXPECT_EQ(bg->spriteBorder(), glm::vec4(4, 4, 4, 4));
    EXPECT_EQ(bg->type(), engine::ImageType::Sliced);
    // Red and alpha are compared together with a tolerance; 128 / 255 is about 0.502.
    EXPECT_TRUE(Near(glm::vec2(bg->color().r, bg->color().a), {1.0f, 128.0f / 255.0f}));

    auto* button = On<engine::Button>(panel, "btn_ok");
    ASSERT_NE(button, nullptr);
    // The reference must lead to the image in this built copy, so the pointers themselves are
    // compared.
    EXPECT_EQ(button->targetGraphic(), On<engine::UIImage>(panel, "btn_ok"));
    EXPECT_EQ(button->colors().pressedColor,
              (engine::Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}));
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.0f);
    auto* label = On<engine::Text>(panel, "btn_ok/label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "OK");
    EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget());

    auto* slider = On<engine::Slider>(panel, "slider");
    ASSERT_NE(slider, nullptr);
    // A reference to another node's rectangle is resolved in the same way, again to the object in
    // this copy.
    EXPECT_EQ(slider->fillRect(), RT(Node(panel, "slider/fill")));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);

    // What could not be read is logged and left at its default.
    EXPECT_TRUE(Logged("no sprite \"no-such-sprite\""));
    EXPECT_TRUE(Logged("imageType"));
    EXPECT_EQ(Must(On<engine::UIImage>(panel, "broken")).type(), engine::ImageType::Simple);
}

TEST_F(UIPrefabTest, TheBuiltWindowLaysOutAnimatesAndTakesClicks) {
    engine::GameObject* panel = Build();
    ASSERT_NE(panel, nullptr);
    int clicks = 0;
    Must(On<engine::Button>(panel, "btn_ok")).onClick.Add([&] { ++clicks; });
    Step();

    // The row fits its two children with padding and spacing.
    EXPECT_FLOAT_EQ(RT(Node(panel, "row"))->rect().width, 255.0f);
    // localPosition() gives the pivot and not the left edge, hence the left edge of 115 plus 60 to
    // the middle of the child.
    EXPECT_FLOAT_EQ(RT(Node(panel, "row/b"))->localPosition().x, 115.0f + 60.0f);
    // The slider's fill and handle follow its value.
    EXPECT_TRUE(Near(RT(Node(panel, "slider/fill"))->anchorMax(), {0.25f, 1.0f}));

    // The button sits 100 units above the bottom edge of the screen, centred.
    Down(540, 150);
    // The press needs a frame of its own before the release, or there would be no separate down
    // and up to make a click from.
    Step();
    Up(540, 150);
    Step();
    EXPECT_EQ(clicks, 1);
    // The handle's sprite is transparent in its upper half.
    EXPECT_EQ(HitName(445, 650), "handle");
    // Same x, 20 pixels higher: the ray passes through the handle's transparent pixels and reaches
    // the slider behind it.
    EXPECT_EQ(HitName(445, 670), "slider");

    auto* animator = On<engine::Animator>(panel, "anim");
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->controller());
    // Starting the state explicitly at time 0 fixes the phase, so the scale after 15 frames does
    // not depend on the steps taken above.
    animator->Play("idle", 0, 0.0f);
    Step(15);  // a quarter second of the pulse
    EXPECT_NEAR(Node(panel, "anim")->transform()->localScale().x, 1.5f, 0.05f);
}

TEST_F(UIPrefabTest, AtlasSpritesAreSharedAndNamesStayInsideTheAtlas) {
    engine::UIAssets& assets = engine::UIAssets::Of(runtime());
    const auto a = assets.Sprite("btn");
    // The same sprite named with its atlas. It is compared with the short form by rectangle,
    // whereas two lookups of "btn" must give the same object.
    const auto b = assets.Sprite("ui_main/btn");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a, assets.Sprite("btn")) << "made once";
    EXPECT_EQ(a->rect, b->rect);
    EXPECT_EQ(a->border, glm::vec4(4, 4, 4, 4));
    EXPECT_EQ(a->pixels, assets.Sprite("half")->pixels) << "one texture for the atlas";
    // A name that climbs out of the atlas folder finds nothing, even though the prefab it points
    // to exists.
    EXPECT_FALSE(assets.Sprite("../Prefabs/Panel_Test"));
    EXPECT_FALSE(assets.Sprite("other/btn")) << "no such atlas";
}

}  // namespace
