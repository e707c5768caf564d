/*
 * Lets a test drive the window manager frame by frame and read back what it did to its windows.
 * The fixture publishes its journal through a global pointer; window hooks append to it through
 * Note, and clicks, back keys and show data are kept on the window itself. A test reaches the
 * manager through Manager(), advances time with Step() and then compares those records. The
 * pointer has to be set before the first window is made and cleared only after the runtime has
 * shut down.
 */
#pragma once
// Shared set-up of the window manager tests: a runtime whose resources read the fixtures folder (a
// "UI Root" template and one window template, "UI/Prefabs/Panel_Test"), a log capture, a journal of
// window hooks and a family of test window classes that differ only in their settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/rendering.h"
#include "engine/resources/asset_location.h"
#include "framework/window/base_window.h"
#include "framework/window/ui_manager.h"
#include "framework/window/window_interfaces.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"

namespace windowtest {

// The manager creates the windows, so a test can't hand them its journal directly; they find it
// here. The pointer does not own the journal and is null while no fixture is alive, and being
// inline it is one variable for every source that includes the header.
inline std::vector<std::string>* gJournal = nullptr;

using testing_support::Deref;

inline void Note(std::string entry) {
    if (gJournal != nullptr) {
        gJournal->push_back(std::move(entry));
    }
}

// A window that writes every hook into the journal; Settings gives its property record.
template <UIWindowType Type, UIWindowBgMaskMode Mask = UIWindowBgMaskMode::None, bool DontDestroy = false>
class JournalWindow : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Test";

    int bgClicks = 0;
    std::vector<std::string> clickedButtons;
    int backDowns = 0;
    UIWindowData lastShowData;

protected:
    void OnAwake() override { Note("OnAwake"); }
    // The template arguments become the window's settings here. The hook runs before OnAddBgMask,
    // so the mask mode is known by the time a background is made.
    void OnInitProperty(UIWindowProperty& p) override {
        Note("OnInitProperty");
        p.windowType = Type;
        p.bgMaskMode = Mask;
        p.dontDestroy = DontDestroy;
    }
    void OnInit() override { Note("OnInit"); }
    void OnInitEnd() override { Note("OnInitEnd"); }
    void OnAddBgMask(engine::GameObject*) override { Note("OnAddBgMask"); }
    void OnBeforeShow(const UIWindowData&) override { Note("OnBeforeShow"); }
    void OnShow(const UIWindowData& data) override {
        // Writes the object's active state into the entry, which lets a test see that activation
        // came before this hook.
        Note(gameObject()->activeSelf() ? "OnShow(active)" : "OnShow(inactive)");
        lastShowData = data;
    }
    void OnAfterShow(const UIWindowData&) override { Note("OnAfterShow"); }
    void OnBeforeHide(const UIWindowData&) override { Note("OnBeforeHide"); }
    void OnHide(const UIWindowData&) override { Note("OnHide"); }
    void OnAfterHide(const UIWindowData&) override { Note("OnAfterHide"); }
    void OnClickButton(engine::GameObject* button) override { clickedButtons.push_back(button->name()); }
    void OnClickBgMask() override { ++bgClicks; }
    void OnAndroidBackDown() override { ++backDowns; }
    void OnStart() override { Note("OnStart"); }
    void OnDestroyWindow() override { Note("OnDestroyWindow"); }
};

// Both pop-ups share a layer, so they can be stacked against each other. Black gives a visible
// background, Normal a fully transparent one that still catches clicks.
class PopupA : public JournalWindow<UIWindowType::Popup, UIWindowBgMaskMode::Black> {};
class PopupB : public JournalWindow<UIWindowType::Popup, UIWindowBgMaskMode::Normal> {};
class NormalPanel : public JournalWindow<UIWindowType::Normal> {};
class FixedPanel : public JournalWindow<UIWindowType::Fixed> {};
class TipsPanel : public JournalWindow<UIWindowType::Top, UIWindowBgMaskMode::None, true> {};

// A pop-up with its own enter and exit animation, completed by the test (or at once).
class AnimatedPopup : public JournalWindow<UIWindowType::Popup>, public IWindowAnimation {
public:
    bool completeAtOnce = false;
    // Empty until the matching animation has started; calling it earlier throws
    // std::bad_function_call.
    std::function<void()> pendingEnter;
    std::function<void()> pendingExit;

    void EnterAnimation(const UIWindowData&, std::function<void()> done) override {
        Note("EnterAnimation");
        // With completeAtOnce set, the completion runs inside the manager's own show call, which
        // is how tests reach re-entrant calls.
        if (completeAtOnce) {
            done();
        } else {
            pendingEnter = std::move(done);
        }
    }
    void ExitAnimation(const UIWindowData&, std::function<void()> done) override {
        Note("ExitAnimation");
        if (completeAtOnce) {
            done();
        } else {
            pendingExit = std::move(done);
        }
    }
};

// Template problems.
class MissingTemplate : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Missing";
};
class NoPathDeclared : public BaseWindow {};

class WindowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WindowTest() {
        // Has to come before the first Manager() call, since the manager loads its root template
        // when it starts up.
        engine::SetAssetLocation({FW_FIXTURES_DIR, FW_FIXTURES_MANIFEST});
        gJournal = &journal;
        engine::Rendering::Of(runtime).SetScreenSize({1080, 1920});
    }
    ~WindowTest() override {
        // Shutting down while gJournal is still set lets windows destroyed here write their last
        // entries into a living journal.
        runtime.Shutdown();
        gJournal = nullptr;
        engine::SetAssetLocation({});
    }

    // The first call starts the manager, so a test that needs another scene or asset folder
    // prepares it beforehand.
    UIManager& Manager() { return *UIManager::Instance(); }
    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(seconds);
        }
    }

    testing_support::DebugerCapture log;
    std::vector<std::string> journal;
    // Declared last and so destroyed first, while the log and the journal still exist.
    engine::Runtime runtime;
};

}  // namespace windowtest
