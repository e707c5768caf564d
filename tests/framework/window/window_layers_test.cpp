// Layers, depths, backgrounds, the top window, hide-all, destroy-all and the manager's start-up.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/window/ui_camera.h"
#include "window_test_support.h"

namespace windowtest {
namespace {

int HighestOrder(const BaseWindow& window) {
    int highest = -1;
    for (engine::Canvas* canvas : window.GetComponentsInChildren<engine::Canvas>(true)) {
        highest = std::max(highest, canvas->sortingOrder());
    }
    return highest;
}

TEST_F(WindowTest, StartUpLoadsTheUIRootTemplateWithItsCanvasAndCamera) {
    UIManager& manager = Manager();
    ASSERT_NE(manager.uiRootTrans(), nullptr);
    EXPECT_EQ(manager.uiRootTrans()->gameObject()->name(), "UI Root");
    ASSERT_NE(manager.Root(), nullptr);
    EXPECT_EQ(manager.Root()->gameObject()->name(), "Canvas");
    ASSERT_NE(manager.uiCamera(), nullptr);
    ASSERT_NE(manager.uiCamera()->currentCamera(), nullptr);
    // The root canvas is drawn by the UI camera.
    EXPECT_EQ(manager.Root()->worldCamera(), manager.uiCamera()->currentCamera());
    EXPECT_TRUE(manager.uiRootTrans()->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(manager.gameObject()->dontDestroyOnLoad());
}

TEST_F(WindowTest, StartUpTakesASceneRootAndItsWindows) {
    // A UI root already in the scene, holding an inactive window: the manager adopts both.
    engine::Scene& scene = runtime.scene();
    engine::GameObject* root = scene.CreateGameObject("UI Root");
    engine::GameObject* canvasObject =
        scene.CreateGameObjectWith<engine::RectTransform>("Canvas", root->transform());
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* windowObject =
        scene.CreateGameObjectWith<engine::RectTransform>("Panel_Scene", canvasObject->transform());
    windowObject->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    windowObject->SetActive(false);
    auto* window = windowObject->AddComponent<PopupB>();

    UIManager& manager = Manager();
    EXPECT_EQ(manager.uiRootTrans(), root->transform());
    EXPECT_EQ(manager.uiCamera(), nullptr);
    EXPECT_EQ(manager.FindWindow(WindowClass::Of<PopupB>()), window);
    EXPECT_FALSE(manager.IsWindowShown<PopupB>());
    EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "PopupRoot");
    EXPECT_EQ(window->panelCanvas(), windowObject->GetComponent<engine::Canvas>());
    EXPECT_NE(window->panelRaycaster(), nullptr);
    EXPECT_EQ(manager.ShowWindow<PopupB>(), window);
    EXPECT_TRUE(window->gameObject()->activeSelf());
}

TEST_F(WindowTest, StartUpWithoutARootOrCanvasLogsAndStops) {
    engine::SetAssetLocation({FW_FIXTURES_DIR "/none", ""});  // no UI Root template either
    UIManager& manager = Manager();
    EXPECT_TRUE(log.Contains("UIManager : Can not find UIRoot!"));
    EXPECT_EQ(manager.Root(), nullptr);
}

TEST_F(WindowTest, LayerRootsStretchOverTheRootCanvas) {
    UIManager& manager = Manager();
    auto* window = manager.ShowWindow<NormalPanel>();
    auto& root = Deref(dynamic_cast<engine::RectTransform*>(window->transform()->parent()));
    EXPECT_EQ(root.gameObject()->name(), "NormalRoot");
    EXPECT_EQ(root.parent(), Deref(manager.Root()).transform());
    EXPECT_EQ(root.anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(root.anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(root.sizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(root.gameObject()->layer(), Deref(manager.Root()).gameObject()->layer());
}

TEST_F(WindowTest, DepthsStackWithinALayerFromItsBaseOrder) {
    UIManager& manager = Manager();
    // A Normal window starts at 100; its canvases keep their order and are numbered from there.
    auto* normal = manager.ShowWindow<NormalPanel>();
    EXPECT_EQ(normal->MinPanelDepth(), 100);
    EXPECT_EQ(normal->panelCanvas()->sortingOrder(), 100);
    EXPECT_EQ(HighestOrder(*normal), 101);

    // A pop-up shown while only Normal windows are visible gets 300, though lower orders are free.
    auto* first = manager.ShowWindow<PopupA>();
    EXPECT_EQ(first->MinPanelDepth(), 300);
    auto* second = manager.ShowWindow<PopupB>();
    EXPECT_EQ(second->MinPanelDepth(), HighestOrder(*first) + 1);
    EXPECT_EQ(manager.GetCurrentTopWindow(), second);

    // A window shown again lands above every other active window of its layer.
    manager.HideWindow<PopupA>(false);
    EXPECT_EQ(manager.GetCurrentTopWindow(), second);
    manager.ShowWindow<PopupA>();
    EXPECT_EQ(first->MinPanelDepth(), HighestOrder(*second) + 1);
    EXPECT_EQ(manager.GetCurrentTopWindow(), first);
    EXPECT_EQ(manager.GetAllShownWindows(), (std::vector<BaseWindow*>{normal, second, first}));
}

TEST_F(WindowTest, BackgroundsSitBelowTheWindowAndCatchClicks) {
    UIManager& manager = Manager();
    auto* black = manager.ShowWindow<PopupA>();
    engine::UIImage* image = black->bgMask();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->gameObject()->name(), "_WindowBg");
    // The first child of the lowest canvas (the window's own), full size, black at 0.6.
    EXPECT_EQ(image->transform()->parent(), black->transform());
    EXPECT_EQ(image->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(image->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto& rect = Deref(dynamic_cast<engine::RectTransform*>(image->transform()));
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(0.0f));

    auto* clear = manager.ShowWindow<PopupB>();
    ASSERT_NE(clear->bgMask(), nullptr);
    EXPECT_EQ(clear->bgMask()->color().a, 0.0f);
    EXPECT_TRUE(clear->bgMask()->raycastTarget());

    // Shown again: the background is kept, not made twice.
    manager.HideWindow<PopupB>(false);
    journal.clear();
    manager.ShowWindow<PopupB>();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnAddBgMask"), 0);
    int backgrounds = 0;
    for (engine::GameObject* child : clear->gameObject()->children()) {
        backgrounds += child->name() == "_WindowBg" ? 1 : 0;
    }
    EXPECT_EQ(backgrounds, 1);

    EXPECT_EQ(manager.ShowWindow<NormalPanel>()->bgMask(), nullptr);
}

TEST_F(WindowTest, HideAllKeepsFixedWindowsUnlessAsked) {
    UIManager& manager = Manager();
    auto* fixed = manager.ShowWindow<FixedPanel>();
    manager.ShowWindow<NormalPanel>();
    manager.ShowWindow<PopupA>();
    int hideEvents = 0;
    auto counter = manager.onWindowHideImmediate.Subscribe([&](BaseWindow*) { ++hideEvents; });

    manager.HideAllWindow(false);
    EXPECT_EQ(manager.GetAllShownWindows(), std::vector<BaseWindow*>{fixed});
    EXPECT_FALSE(manager.IsWindowShown<PopupA>());
    EXPECT_FALSE(manager.FindWindow(WindowClass::Of<PopupA>())->IsShown());
    EXPECT_EQ(manager.GetCurrentTopWindow(), fixed);

    manager.HideAllWindow(true);
    EXPECT_TRUE(manager.GetAllShownWindows().empty());
    EXPECT_FALSE(fixed->gameObject()->activeSelf());
    EXPECT_EQ(manager.GetCurrentTopWindow(), nullptr);
    EXPECT_EQ(hideEvents, 0);  // hide-all raises no events
}

TEST_F(WindowTest, DestroyAllKeepsDontDestroyWindowsAndDropsDeadEntries) {
    UIManager& manager = Manager();
    auto* tips = manager.ShowWindow<TipsPanel>();
    manager.ShowWindow<PopupA>();
    auto* normal = manager.ShowWindow<NormalPanel>();
    // A window destroyed behind the manager's back leaves a dead entry.
    engine::DestroyImmediate(normal->gameObject());
    std::vector<BaseWindow*> told;
    auto counter = manager.onWindowDestroyImmediate.Subscribe([&](BaseWindow* w) { told.push_back(w); });

    manager.DestroyAllWindow();
    EXPECT_EQ(told.size(), 1u);  // the pop-up; the dead entry is dropped silently
    EXPECT_EQ(manager.windowCount(), 1u);
    EXPECT_EQ(manager.FindWindow(WindowClass::Of<TipsPanel>()), tips);
    EXPECT_EQ(manager.GetAllShownWindows(), std::vector<BaseWindow*>{tips});
    Step();
    // A window of the dead entry's class can be made again.
    EXPECT_NE(manager.ShowWindow<NormalPanel>(), nullptr);
}

}  // namespace
}  // namespace windowtest
