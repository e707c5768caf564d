#pragma once
// UIManager: the one place that creates, shows, hides, layers and destroys the game's windows
// (base_ui_manager.h has the rules), plus the UI root, the UI camera and one root per layer.
//
//   UIManager* ui = UIManager::Instance();                  // created on first access
//   ui->ShowWindow<Panel_Setting>();                        // animated, no data
//   ui->ShowWindowDelay<Panel_OfflineReward>(0.5f, data);   // after 0.5 s of game time
//   ui->HideWindow<Panel_Setting>(false);
//
// Start-up (once, when the manager is created; its object and the UI root survive scene loads):
// 1. The UI root: a scene object named "UI Root"; else the parent of the first root canvas whose tag is
//    not excluded; else a copy of the template "UI/Prefabs/Common/UI Root" named "UI Root". The root
//    canvas is the canvas of the root's first direct child that has one. Without a root the error
//    "UIManager : Can not find UIRoot!" is logged, without a canvas "UIManager : Can not find Canvas
//    Root!", and start-up stops there (windows are then created without a layer root).
// 2. The UI camera: the UICamera of the direct child "UICamera", else of the first direct child with one.
//    A root canvas in ScreenSpaceCamera mode without a camera of its own is drawn by it.
// 3. One layer entry per UIWindowType (root made on first use, base order = the type's value).
// 4. Windows already under the root (inactive ones included) are initialised, parented under their
//    layer and, when active, given their depth and background; they are registered but not shown.
//
// Layer roots: "<Type>Root" (for example "PopupRoot"), a full-size child of the root canvas.
// Every frame the top window gets InputKeyUpdate (the back key), unless the application is paused.
// Main thread only.

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "framework/window/base_ui_manager.h"
#include "framework/window/ui_camera.h"

struct WindowRootInfo {
    engine::Handle<engine::Transform> root;  // created on first use
    int startDepth = 0;                      // the layer's base sorting order
};

class UIManager final : public BaseUIManager<UIManager> {
public:
    UIManager() = default;

    // The root canvas, the UI camera and the UI root (null when start-up found none).
    engine::Canvas* Root() const { return m_uiRootCanvas.Get(); }
    UICamera* uiCamera() const { return m_uiCamera.Get(); }
    engine::Transform* uiRootTrans() const { return m_uiRootTrans.Get(); }

    // Shows the window with animation after max(0, delay) seconds of game (scaled) time: never while
    // the game is paused, at the earliest in the next frame.
    template <class W>
    void ShowWindowDelay(float delay, UIWindowData showData = nullptr) {
        ShowWindowDelay(WindowClass::Of<W>(), delay, std::move(showData));
    }
    void ShowWindowDelay(const WindowClass& windowClass, float delay, UIWindowData showData);

protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

    engine::Transform* GetWindowRoot(UIWindowType type) override;
    int GetBaseDepth(UIWindowType type) const override;
    std::shared_ptr<engine::Prefab> LoadWindowTemplate(std::string_view path) override;
    engine::Component& RoutineHost() override { return *this; }

private:
    // The UI root's object, or null (logged) when start-up cannot go on.
    engine::GameObject* InitUIRoot();
    void InitUICamera(engine::GameObject& root);
    // A root canvas drawn by a camera and not bound to one yet is drawn by the UI camera.
    void BindRootCanvasCamera();
    void InitSceneWindows(engine::GameObject& root);

    engine::Handle<engine::Transform> m_uiRootTrans;
    engine::Handle<engine::Canvas> m_uiRootCanvas;
    engine::Handle<UICamera> m_uiCamera;
    std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
};
