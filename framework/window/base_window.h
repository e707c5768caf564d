#pragma once
// BaseWindow: the base class of every window (a screen or pop-up of the game). A window's layout is a
// template (a prefab) loaded from the game's resources; UIManager (ui_manager.h) creates, shows, hides,
// layers and destroys windows and drives the hooks below.
//
//   class Panel_Setting : public BaseWindow, public IWindowAnimation {
//   public:
//       static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Setting";
//   protected:
//       void OnInitProperty(UIWindowProperty& p) override { p.windowType = UIWindowType::Popup; ... }
//       void OnInit() override { mBg = transform()->Find("bg"); }
//       void OnClickButton(engine::GameObject* button) override { if (button->name() == "btn_close") Hide();
//       } void EnterAnimation(const UIWindowData&, std::function<void()> done) override { ... }
//       ...
//   };
//
// Lifecycle (state and hook order): not created -> created, inactive -> showing (IsShown and IsLock
// true, object active) -> shown (unlocked, after the enter animation or at once) -> hiding (locked,
// already out of the manager's shown set, still active during the exit animation) -> hidden (inactive,
// unlocked, IsShown false) -> shown again, or destroyed (from any created state, without hide hooks).
// Created and shown in one call: OnAwake, OnInitProperty, OnInit, OnInitEnd, the children's
// OnWindowInitEnd, depth, background and OnAddBgMask, OnBeforeShow, activation, OnShow,
// EnterAnimation or OnAfterShow, onWindowShowImmediate; in the next frame the buttons are wired and
// OnStart runs.
//
// Buttons: on the first frame the window is active, every engine::Button under it (inactive ones
// included) gets a click handler that calls OnClickButton(the button's object) unless the window is
// locked. Buttons added later are not wired.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/ui_image.h"
#include "framework/pool/ui_pool_set.h"
#include "framework/tween/base_ui_tween.h"
#include "framework/window/base_view.h"
#include "framework/window/ui_window_context_data.h"
#include "framework/window/ui_window_type.h"

class BaseUIManagerCore;

class BaseWindow : public BaseUITween {
public:
    using Action = std::function<void()>;

    BaseWindow() = default;
    ~BaseWindow() override;

    const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
    // From the start of showing until hiding has finished.
    bool IsShown() const { return m_IsShown; }
    // A show or hide is in progress: buttons and background clicks are ignored, and the manager
    // refuses to show or hide the window again.
    bool IsLock() const { return m_IsLock; }
    bool HasColliderBg() const { return m_BgMaskObj.Get() != nullptr; }
    // The background image the manager attached (for pop-up animations), or null.
    engine::UIImage* bgMask() const { return m_BgMaskObj.Get(); }
    // Per-window object pools, holder under this window's transform; created on first use.
    UIPoolSet& PoolSet();
    // The sorting order given to the window's lowest canvas (1 until the manager first places it).
    int MinPanelDepth() const { return m_MinPanelDepth; }
    void SetMinPanelDepth(int depth) { m_MinPanelDepth = depth; }

    // Ask the window manager to hide this window (animated by default). Nothing happens when there is
    // no manager (it is not created for this).
    void Hide() { Hide(true); }
    void Hide(bool animate);
    void Hide(Action onComplete);
    // animate false: destroyed at once through the manager, no hide hooks. animate true: hidden with
    // animation, then destroyed when hiding has finished.
    virtual void Close(bool animate);

    void Lock() { m_IsLock = true; }
    void UnLock() { m_IsLock = false; }
    void ResetWindow(const UIWindowData& data) { OnResetWindow(data); }
    // Once per frame for the focus (top) window: OnAndroidBackDown when the back key went down this
    // frame, then OnInputKeyUpdate.
    void InputKeyUpdate();

protected:
    // ---- Hooks, in slot order (all empty here) ----
    virtual void OnInitProperty(UIWindowProperty& property) { (void)property; }
    virtual void OnInit() {}
    virtual void OnInitEnd() {}
    virtual void OnAddBgMask(engine::GameObject* bgMask) { (void)bgMask; }
    virtual void OnBeforeShow(const UIWindowData& showData) { (void)showData; }
    virtual void OnShow(const UIWindowData& showData) { (void)showData; }
    virtual void OnAfterShow(const UIWindowData& showData) { (void)showData; }
    virtual void OnBeforeHide(const UIWindowData& hideData) { (void)hideData; }
    virtual void OnHide(const UIWindowData& hideData) { (void)hideData; }
    virtual void OnAfterHide(const UIWindowData& hideData) { (void)hideData; }
    virtual void OnClickButton(engine::GameObject* button) { (void)button; }
    virtual void OnClickBgMask() {}
    virtual void OnResetWindow(const UIWindowData& data) { (void)data; }
    virtual void OnInputKeyUpdate() {}
    virtual void OnAndroidBackDown() {}
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyWindow() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    engine::Component* SharedRoutineHost() const override;

    UIWindowProperty m_WindowProperty;
    bool m_IsShown = false;
    bool m_IsLock = false;
    engine::Handle<engine::UIImage> m_BgMaskObj;
    std::vector<engine::Handle<BaseView>> m_ViewList;

private:
    friend class BaseUIManagerCore;

    // Steps the manager runs (base_ui_manager.cpp).
    void BeforeShow(const UIWindowData& data);
    void AfterShow(const UIWindowData& data);
    void BeforeHide(const UIWindowData& data);
    void AfterHide(const UIWindowData& data);
    void WireButtons();
    void OnButtonClicked(const engine::Handle<engine::GameObject>& button);
    void OnBgMaskClicked();

    int m_MinPanelDepth = 1;
    std::unique_ptr<UIPoolSet> _poolSet;
    std::vector<engine::Subscription> mButtonClicks;
};
