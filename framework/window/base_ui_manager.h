#pragma once
// BaseUIManager<T>: the window bookkeeping and every show / hide / destroy rule of the window manager.
// UIManager (ui_manager.h) derives from it and adds the scene root, the UI camera and the layer roots.
// The rules live in the non-template BaseUIManagerCore; BaseUIManager<T> joins it to SceneSingleton<T>.
//
// Windows are addressed by class (a type parameter, or a WindowClass value): at most one window per
// class, created on first show from its template and then kept, inactive while hidden, until destroyed.
//
// Show (class C, animate, onComplete, data):
// - C already shown: the window is returned, nothing else happens (no hooks, events or callback).
// - No window yet: it is created (template by path through the resource manager, instantiated, its
//   component found or added, initialised, parented under its layer's root); a failure logs and returns
//   null. A locked window (a show or hide running) is returned unshown.
// - Otherwise: depth and background are applied, then OnBeforeShow, IsShown and IsLock set, the object
//   activated, OnShow; the window joins the shown set; then, when animated and the window implements
//   IWindowAnimation, EnterAnimation runs and its completion unlocks the window (OnAfterShow) and calls
//   onComplete; otherwise that happens at once. Last, onWindowShowImmediate is raised.
// - "Animated" means animate and IWindowAnimation together, so onComplete always runs once a window is
//   shown, with or without an animation of its own.
// Hide (class C, animate, onComplete, data): only for a shown, unlocked window. OnBeforeHide and lock;
// the window leaves the shown set at once; then the exit animation (when animated as above) or at once:
// OnHide, deactivation, unlock with IsShown false, OnAfterHide, onComplete. Last, onWindowHideImmediate.
// Show of a shown or locked window and hide of a hidden or locked window are ignored silently: no
// callback, no event (so HideWindowAndDestroy then does not destroy).
//
// Depth: the window's lowest canvas gets max(highest sorting order among the active canvases and
// IRenderOrder components under its layer's root + 1, the layer's base order); all canvases and render
// orders under the window, inactive ones included, get consecutive orders from there in their current
// order. MinPanelDepth keeps it. The top window is the shown one with the highest MinPanelDepth (the
// first met among equals), cached until a show, hide or destroy changes the set.
//
// Background (bgMaskMode Normal or Black): a descendant named "_WindowBg" is used as it is; otherwise
// "_WindowBg" is created as the first child of the window's lowest canvas (or the window itself), a
// full-size image, black with alpha 0 (Normal) or bgMaskAlpha (Black), whose click calls OnClickBgMask
// unless the window is locked; OnAddBgMask is called with it.
//
// Main thread only; callbacks and events run inside the call or inside the animation's completion.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/resources/prefab.h"
#include "framework/singleton/scene_singleton.h"
#include "framework/window/base_window.h"
#include "framework/window/window_class.h"

class BaseUIManagerCore {
public:
    using Action = std::function<void()>;

    BaseUIManagerCore() = default;
    virtual ~BaseUIManagerCore();
    BaseUIManagerCore(const BaseUIManagerCore&) = delete;
    BaseUIManagerCore& operator=(const BaseUIManagerCore&) = delete;

    // Raised with the window after it started to show, started to hide, or was taken out for
    // destruction.
    engine::Event<BaseWindow*> onWindowShowImmediate;
    engine::Event<BaseWindow*> onWindowHideImmediate;
    engine::Event<BaseWindow*> onWindowDestroyImmediate;

    // ---- By type ----
    template <class W>
    W* ShowWindow(UIWindowData showData = nullptr) {
        return As<W>(ShowWindow(WindowClass::Of<W>(), true, {}, std::move(showData)));
    }
    template <class W>
    W* ShowWindow(bool animate, UIWindowData showData = nullptr) {
        return As<W>(ShowWindow(WindowClass::Of<W>(), animate, {}, std::move(showData)));
    }
    template <class W>
    W* ShowWindow(Action onComplete, UIWindowData showData = nullptr) {
        return As<W>(ShowWindow(WindowClass::Of<W>(), true, std::move(onComplete), std::move(showData)));
    }
    // Creates and prepares the window (parented, depth, background) without showing it. A window that
    // already exists is returned as it is, shown or not.
    template <class W>
    W* PreLoadWindow() {
        return As<W>(PreLoadWindow(WindowClass::Of<W>()));
    }
    template <class W>
    W* GetWindow(bool autoCreateIfNotExist = false, bool autoShowIfNotShown = false) {
        return As<W>(GetWindow(WindowClass::Of<W>(), autoCreateIfNotExist, autoShowIfNotShown));
    }
    template <class W>
    bool IsWindowShown() const {
        return IsWindowShown(WindowClass::Of<W>());
    }
    template <class W>
    void HideWindow(bool animate = true, UIWindowData hideData = nullptr) {
        HideWindow(WindowClass::Of<W>(), animate, {}, std::move(hideData));
    }
    template <class W>
    void HideWindow(Action onComplete, UIWindowData hideData = nullptr) {
        HideWindow(WindowClass::Of<W>(), true, std::move(onComplete), std::move(hideData));
    }
    // Hides with animation; once hiding has finished, waits one frame and destroys the window.
    template <class W>
    void HideWindowAndDestroy() {
        HideWindowAndDestroy(WindowClass::Of<W>());
    }
    template <class W>
    void DestroyWindow() {
        DestroyWindow(WindowClass::Of<W>());
    }
    template <class W>
    void ResetWindow(UIWindowData data) {
        ResetWindow(WindowClass::Of<W>(), std::move(data));
    }

    // ---- By class value ----
    BaseWindow* ShowWindow(const WindowClass& windowClass, bool animate, Action onComplete,
                           UIWindowData showData);
    // Animated, no data; nothing for null.
    BaseWindow* ShowWindow(const WindowClass* windowClass);
    BaseWindow* PreLoadWindow(const WindowClass& windowClass);
    BaseWindow* GetWindow(const WindowClass& windowClass, bool autoCreateIfNotExist, bool autoShowIfNotShown);
    bool IsWindowShown(const WindowClass& windowClass) const;
    void HideWindow(const WindowClass& windowClass, bool animate, Action onComplete, UIWindowData hideData);
    // Animated, no data; nothing for null.
    void HideWindow(const WindowClass* windowClass);
    // The given window's class; nothing for a null window.
    void HideWindow(BaseWindow* window, bool animate, UIWindowData hideData = nullptr);
    void HideWindow(BaseWindow* window, Action onComplete, UIWindowData hideData = nullptr);
    void HideWindowAndDestroy(const WindowClass& windowClass);
    // Hides every shown window at once, without animation, data or events; Fixed windows stay unless
    // includeFixed.
    void HideAllWindow(bool includeFixed = false);
    // Takes the window out of both sets, raises onWindowDestroyImmediate and destroys its object (no
    // hide hooks; the engine calls OnDestroyWindow). Logs when there is no such window.
    void DestroyWindow(const WindowClass& windowClass);
    void DestroyWindow(BaseWindow* window);
    // Destroys every window not marked dontDestroy; entries whose window is already gone are dropped.
    void DestroyAllWindow();
    void ResetWindow(const WindowClass& windowClass, UIWindowData data);

    // The shown window with the highest MinPanelDepth, or null.
    BaseWindow* GetCurrentTopWindow();
    // The shown windows in the order they were shown; empty when none is.
    std::vector<BaseWindow*> GetAllShownWindows() const;
    // The created window of a class, or null.
    BaseWindow* FindWindow(const WindowClass& windowClass) const;
    std::size_t windowCount() const { return m_AllWindowsDic.size(); }

protected:
    // The root of a layer, created on first request; null when the layer has none.
    virtual engine::Transform* GetWindowRoot(UIWindowType type) = 0;
    // The layer's base sorting order (1 for a layer the manager does not know).
    virtual int GetBaseDepth(UIWindowType type) const = 0;
    virtual std::shared_ptr<engine::Prefab> LoadWindowTemplate(std::string_view path) = 0;
    // The component that runs the manager's waits (delayed shows, destroy after hide).
    virtual engine::Component& RoutineHost() = 0;

    // Creating a window, step by step (also used for windows found in the scene at start-up).
    // Step B: MinPanelDepth 1, canvas and raycaster, OnInitProperty, OnInit.
    void InitWindow(BaseWindow& window);
    // Step C: parent under the layer root (local placement reset unless `existing`), register,
    // OnInitEnd, OnWindowInitEnd of the active IWindowInit components below.
    void FinishInitWindow(BaseWindow& window, std::type_index id, std::string name, bool existing);
    // Depth, then background.
    void ApplyShowProperties(BaseWindow& window);
    void ClearShownWindows();
    void MarkTopWindowStale() { m_CheckTopWindowFlag = true; }

private:
    struct Entry {
        std::type_index id;
        std::string name;
        engine::Handle<BaseWindow> window;
    };
    class WindowTable {
    public:
        const Entry* Find(std::type_index id) const;
        void Insert(Entry entry);
        bool Erase(std::type_index id);
        void Clear() { mEntries.clear(); }
        const std::vector<Entry>& entries() const { return mEntries; }
        std::size_t size() const { return mEntries.size(); }

    private:
        std::vector<Entry> mEntries;  // in insertion order
    };

    template <class W>
    static W* As(BaseWindow* window) {
        return static_cast<W*>(window);
    }

    // Null without a window; sets `proceed` when the window is to be shown.
    BaseWindow* PrepareShow(const WindowClass& windowClass, bool& proceed);
    void Hide(std::type_index id, bool animate, Action onComplete, UIWindowData hideData);
    void DestroyById(std::type_index id, const std::string& name);
    BaseWindow* WindowById(std::type_index id) const;
    BaseWindow* CreateWindow(const WindowClass& windowClass);
    void ApplyDepth(BaseWindow& window);
    void ApplyBackground(BaseWindow& window);
    // Raises the destroy event, detaches and destroys the window's object.
    void DestroyObject(BaseWindow& window);
    const Entry* EntryOf(const BaseWindow& window) const;

    WindowTable m_AllWindowsDic;
    WindowTable m_ShownWindowsDic;
    bool m_CheckTopWindowFlag = true;
    engine::Handle<BaseWindow> m_TopWindowCache;
};

template <class T>
class BaseUIManager : public SceneSingleton<T>, public BaseUIManagerCore {
protected:
    BaseUIManager() = default;
};
