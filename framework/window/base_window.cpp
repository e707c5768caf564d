/*
 * Forwards a window's own hide and close requests to the UI manager, and turns engine callbacks
 * and clicks into the window's hooks. The manager brackets each transition with the Before and
 * After steps, which maintain the shown and lock flags; the click handlers read the lock to drop
 * input while a transition runs.
 */
#include "framework/window/base_window.h"

#include "engine/input/input.h"
#include "engine/ui/widgets/button.h"
#include "framework/window/ui_manager.h"

BaseWindow::~BaseWindow() = default;

UIPoolSet& BaseWindow::PoolSet() {
    if (!_poolSet) {
        _poolSet = std::make_unique<UIPoolSet>(transform());
    }
    return *_poolSet;
}

void BaseWindow::Hide(bool animate) {
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow(this, animate);
    }
}

void BaseWindow::Hide(Action onComplete) {
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        manager->HideWindow(this, std::move(onComplete));
    }
}

void BaseWindow::Close(bool animate) {
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (manager == nullptr) {
        return;
    }
    if (!animate) {
        manager->DestroyWindow(this);
        return;
    }
    engine::Handle<BaseWindow> self(this);
    // Destruction waits in the completion callback, so a hidden or already locked window, whose
    // hide is ignored, is not destroyed. The callback holds a handle and looks the manager up
    // again because either may be gone when the animation ends.
    manager->HideWindow(this, [self] {
        if (UIManager* m = UIManager::InstanceNotAutoCreate()) {
            m->DestroyWindow(self.Get());
        }
    });
}

void BaseWindow::InputKeyUpdate() {
    const engine::Input* input = engine::Input::Current();
    if (input != nullptr && input->GetKeyDown(engine::Key::Back)) {
        OnAndroidBackDown();
    }
    OnInputKeyUpdate();
}

void BaseWindow::BeforeShow(const UIWindowData& data) {
    // Runs before the flags change, so on a normal show the hook still sees IsShown false.
    OnBeforeShow(data);
    m_IsShown = true;
    m_IsLock = true;
}

void BaseWindow::AfterShow(const UIWindowData& data) {
    // Unlocking first lets OnAfterShow call Hide() without being refused.
    m_IsLock = false;
    OnAfterShow(data);
}

void BaseWindow::BeforeHide(const UIWindowData& data) {
    OnBeforeHide(data);
    m_IsLock = true;
}

void BaseWindow::AfterHide(const UIWindowData& data) {
    m_IsShown = false;
    m_IsLock = false;
    OnAfterHide(data);
}

void BaseWindow::WireButtons() {
    for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) {
        engine::Handle<engine::GameObject> object(button->gameObject());
        // The lock is tested at click time, not here, so wiring during an enter animation is fine.
        mButtonClicks.push_back(button->onClick.Subscribe([this, object] { OnButtonClicked(object); }));
    }
}

void BaseWindow::OnButtonClicked(const engine::Handle<engine::GameObject>& button) {
    if (!m_IsLock) {
        OnClickButton(button.Get());
    }
}

void BaseWindow::OnBgMaskClicked() {
    if (!m_IsLock) {
        OnClickBgMask();
    }
}

void BaseWindow::Awake() {
    OnAwake();
}

void BaseWindow::Start() {
    WireButtons();
    OnStart();
}

void BaseWindow::Update() {
    OnUpdate();
}

void BaseWindow::LateUpdate() {
    OnLateUpdate();
}

void BaseWindow::OnDestroy() {
    OnDestroyWindow();
}

engine::Component* BaseWindow::SharedRoutineHost() const {
    return UIManager::InstanceNotAutoCreate();
}
