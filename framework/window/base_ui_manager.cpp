/*
 * Creates, shows, hides and destroys windows, keeping one managed window per class under its type
 * index. One table holds the managed windows and a second the shown ones; both store handles, so a
 * window destroyed elsewhere reads as null. Showing goes through PrepareShow, which creates and
 * initialises the window if needed, then through the hooks and an optional animation; hiding
 * mirrors this. Hooks, callbacks and event listeners may call back into the manager, so the tables
 * are updated before most of them run. A change to the shown table raises m_CheckTopWindowFlag,
 * and GetCurrentTopWindow searches again only then.
 */
#include "framework/window/base_ui_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/log/debuger.h"
#include "framework/window/ui_resource_define.h"
#include "framework/window/window_interfaces.h"

namespace {

// Both pointers are used one frame later, so the manager and the class object have to live until
// then. The window is looked up again by class at that point; if it is already gone, DestroyWindow
// only logs.
engine::Routine DestroyNextFrame(BaseUIManagerCore* manager, const WindowClass* windowClass) {
    co_await engine::NextFrame{};
    manager->DestroyWindow(*windowClass);
}

}  // namespace

// ---- WindowTable ----

const BaseUIManagerCore::Entry* BaseUIManagerCore::WindowTable::Find(std::type_index id) const {
    // The result points into the vector, so it is valid only until the next Insert or Erase.
    for (const Entry& entry : mEntries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Does not check for duplicates: callers have to look up or erase the id first.
void BaseUIManagerCore::WindowTable::Insert(Entry entry) {
    mEntries.push_back(std::move(entry));
}

bool BaseUIManagerCore::WindowTable::Erase(std::type_index id) {
    const auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [id](const Entry& entry) { return entry.id == id; });
    // An id that is not in the table is no error, so callers can erase without looking first.
    if (found == mEntries.end()) {
        return false;
    }
    mEntries.erase(found);
    return true;
}

// ---- Lookups ----

BaseUIManagerCore::~BaseUIManagerCore() = default;

BaseWindow* BaseUIManagerCore::WindowById(std::type_index id) const {
    const Entry* entry = m_AllWindowsDic.Find(id);
    // Null means either that the class has no entry or that its window has been destroyed; callers
    // treat both as not existing.
    return entry != nullptr ? entry->window.Get() : nullptr;
}

BaseWindow* BaseUIManagerCore::FindWindow(const WindowClass& windowClass) const {
    return WindowById(windowClass.id());
}

bool BaseUIManagerCore::IsWindowShown(const WindowClass& windowClass) const {
    return m_ShownWindowsDic.Find(windowClass.id()) != nullptr;
}

// Finds the entry from the window alone, for callers that do not know its class. A window left out
// of the table gives null.
const BaseUIManagerCore::Entry* BaseUIManagerCore::EntryOf(const BaseWindow& window) const {
    for (const Entry& entry : m_AllWindowsDic.entries()) {
        if (entry.window.Get() == &window) {
            return &entry;
        }
    }
    return nullptr;
}

// ---- Creating ----

void BaseUIManagerCore::InitWindow(BaseWindow& window) {
    window.SetMinPanelDepth(1);
    // A canvas that is already set is kept; otherwise the one on the window's own object is used.
    if (window.m_PanelCanvas.Get() == nullptr) {
        window.m_PanelCanvas = window.GetComponent<engine::Canvas>();
    }
    if (engine::Canvas* canvas = window.m_PanelCanvas.Get()) {
        engine::GraphicRaycaster* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
        if (raycaster == nullptr) {
            raycaster = canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
            if (raycaster != nullptr) {
                // Applied only to a raycaster added here; one that came with the prefab keeps its
                // own setting.
                raycaster->SetIgnoreReversedGraphics(false);
            }
        }
        window.m_PanelRaycaster = raycaster;
    } else {
        Debuger::LogWarning(
            "can not find Canvas on window, window = ", window.name(),
            ". you should add Canvas component on window's prefab and enable overrideSorting!");
    }
    // Properties come before OnInit, so OnInit can read them. FinishInitWindow needs them too,
    // because windowType chooses the parent.
    window.OnInitProperty(window.m_WindowProperty);
    window.OnInit();
}

// Second half of the initialisation, to be run after InitWindow. It places the window under the
// root of its type, resets the local pose unless the window existed before, and registers it.
void BaseUIManagerCore::FinishInitWindow(BaseWindow& window, std::type_index id, std::string name,
                                         bool existing) {
    engine::Transform* transform = window.transform();
    transform->SetParent(GetWindowRoot(window.WindowProperty().windowType), false);
    if (!existing) {
        transform->SetLocalPosition(glm::vec3(0.0f));
        transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform->SetLocalScale(glm::vec3(1.0f));
    }
    if (const Entry* old = m_AllWindowsDic.Find(id); old != nullptr && old->window.Get() == nullptr) {
        // The class's earlier window was destroyed behind the manager's back: its entry goes.
        m_ShownWindowsDic.Erase(id);
        m_AllWindowsDic.Erase(id);
        m_CheckTopWindowFlag = true;
    }
    if (m_AllWindowsDic.Find(id) != nullptr) {
        // One window per class: a second one (two of a class in the scene) stays unmanaged.
        Debuger::LogError("UIManager : a window of class ", name, " is already registered; '",
                          window.gameObject()->name(), "' is left out");
        // Such a window has already been initialised and moved under its root, but it gets no
        // OnInitEnd and lookups do not find it.
        return;
    }
    // Registered before the end-of-init hooks, so they can already find the window through the
    // manager.
    m_AllWindowsDic.Insert({id, std::move(name), engine::Handle<BaseWindow>(&window)});
    window.OnInitEnd();
    for (IWindowInit* init : window.GetComponentsInChildren<IWindowInit>(false)) {
        init->OnWindowInitEnd();
    }
}

// Builds a window from its prefab and registers it, without showing it or touching the shown
// windows. Any failure gives null, and PrepareShow reports it.
BaseWindow* BaseUIManagerCore::CreateWindow(const WindowClass& windowClass) {
    std::string path;
    if (UIResourceDefine::usePathAttribute) {
        if (std::optional<std::string> declared =
                UIAttributeTools::GetResourcePathFromAttribute(windowClass)) {
            path = std::move(*declared);
        } else {
            Debuger::LogError("can't get windowPrefabPath from Attribute! windowId = ", windowClass.name());
        }
    }
    // Asked even when no path was found; a null prefab then ends the creation.
    std::shared_ptr<engine::Prefab> prefab = LoadWindowTemplate(path);
    if (prefab == nullptr) {
        Debuger::LogError("Loaded window prefab is null! window = ", windowClass.name(),
                          ", prefabPath = ", path);
        return nullptr;
    }
    engine::GameObject* object = engine::InstantiatePrefab(RoutineHost().gameObject()->scene(), *prefab);
    if (object == nullptr) {
        Debuger::LogError("Loaded window prefab is null! window = ", windowClass.name(),
                          ", prefabPath = ", path);
        return nullptr;
    }
    BaseWindow* window = windowClass.GetOrAddOn(*object);
    if (window == nullptr) {
        // The instance is useless without its window component, so it is removed instead of being
        // left in the scene.
        engine::Destroy(object);
        return nullptr;
    }
    InitWindow(*window);
    FinishInitWindow(*window, windowClass.id(), windowClass.name(), false);
    return window;
}

// ---- Showing ----

BaseWindow* BaseUIManagerCore::PrepareShow(const WindowClass& windowClass, bool& proceed) {
    // proceed tells the caller whether to go on. It stays false for a window that is already
    // shown, one that is locked and one that could not be created; the first two are still
    // returned.
    proceed = false;
    BaseWindow* window = WindowById(windowClass.id());
    // An entry whose window was destroyed does not count as shown: the class falls through and
    // gets a new window.
    if (m_ShownWindowsDic.Find(windowClass.id()) != nullptr && window != nullptr) {
        return window;
    }
    if (window == nullptr) {
        window = CreateWindow(windowClass);
        if (window == nullptr) {
            Debuger::LogError("CreateWindow() failed! window = ", windowClass.name());
            return nullptr;
        }
    } else if (window->IsLock()) {
        return window;
    }
    ApplyShowProperties(*window);
    proceed = true;
    return window;
}

BaseWindow* BaseUIManagerCore::ShowWindow(const WindowClass& windowClass, bool animate, Action onComplete,
                                          UIWindowData showData) {
    bool proceed = false;
    BaseWindow* window = PrepareShow(windowClass, proceed);
    // Neither the hooks nor onComplete run in this case, so a caller must not wait for the
    // callback.
    if (!proceed) {
        return window;
    }
    engine::Handle<BaseWindow> handle(window);
    window->BeforeShow(showData);
    window->gameObject()->SetActive(true);
    window->OnShow(showData);
    // The window is in the shown set before its animation starts, so an animation that completes at
    // once (and whatever its completion does, such as hiding the window again) sees it shown.
    m_ShownWindowsDic.Erase(windowClass.id());
    // Erased just before because Insert does not check for duplicates. The new entry goes to the
    // end, which keeps the table in the order of showing.
    m_ShownWindowsDic.Insert({windowClass.id(), windowClass.name(), handle});
    m_CheckTopWindowFlag = true;
    // A window opts into animation by implementing IWindowAnimation; without it the show completes
    // at once even if animate is true.
    auto* animation = animate ? dynamic_cast<IWindowAnimation*>(window) : nullptr;
    if (animation != nullptr) {
        auto done = [handle, showData, onComplete = std::move(onComplete), called = false]() mutable {
            // An animation may call this again, for example on finishing after being cut short;
            // repeated calls do nothing.
            if (called) {
                return;
            }
            called = true;
            // If the window died during its animation, AfterShow is skipped but the caller's
            // onComplete still runs.
            if (BaseWindow* w = handle.Get()) {
                w->AfterShow(showData);
            }
            if (onComplete) {
                onComplete();
            }
        };
        animation->EnterAnimation(showData, std::move(done));
    } else {
        window->AfterShow(showData);
        if (onComplete) {
            onComplete();
        }
    }
    // Checked again because the hooks or the completion may have destroyed the window. The event
    // is raised once the animation has started, not when it ends.
    if (BaseWindow* w = handle.Get()) {
        onWindowShowImmediate.Raise(w);
    }
    return handle.Get();
}

BaseWindow* BaseUIManagerCore::ShowWindow(const WindowClass* windowClass) {
    return windowClass != nullptr ? ShowWindow(*windowClass, true, {}, nullptr) : nullptr;
}

BaseWindow* BaseUIManagerCore::PreLoadWindow(const WindowClass& windowClass) {
    // Only a window that does not exist yet is prepared: preparing an existing one would deactivate a
    // window that may be shown (and so still in the shown set).
    if (BaseWindow* existing = WindowById(windowClass.id())) {
        return existing;
    }
    bool proceed = false;
    BaseWindow* window = PrepareShow(windowClass, proceed);
    // The new window stays registered but inactive and outside the shown table, so a later
    // ShowWindow finds it and runs the show hooks then.
    if (proceed) {
        window->gameObject()->SetActive(false);
    }
    return window;
}

// A missing window is created by showing it, so autoCreateIfNotExist shows it even when
// autoShowIfNotShown is false. An existing hidden window is returned hidden unless
// autoShowIfNotShown is set.
BaseWindow* BaseUIManagerCore::GetWindow(const WindowClass& windowClass, bool autoCreateIfNotExist,
                                         bool autoShowIfNotShown) {
    if (BaseWindow* window = WindowById(windowClass.id())) {
        if (!IsWindowShown(windowClass) && autoShowIfNotShown) {
            return ShowWindow(windowClass, true, {}, nullptr);
        }
        return window;
    }
    return autoCreateIfNotExist ? ShowWindow(windowClass, true, {}, nullptr) : nullptr;
}

// ---- Hiding ----

void BaseUIManagerCore::Hide(std::type_index id, bool animate, Action onComplete, UIWindowData hideData) {
    // Common path of the single-window hides. If the class is not shown, or its window is gone or
    // locked, it returns without calling onComplete.
    if (m_ShownWindowsDic.Find(id) == nullptr) {
        return;
    }
    BaseWindow* window = WindowById(id);
    if (window == nullptr || window->IsLock()) {
        return;
    }
    engine::Handle<BaseWindow> handle(window);
    window->BeforeHide(hideData);
    // Out of the shown set before the exit animation starts, for the same reason as in ShowWindow.
    m_ShownWindowsDic.Erase(id);
    m_CheckTopWindowFlag = true;
    auto finish = [handle, hideData, onComplete = std::move(onComplete), called = false]() mutable {
        if (called) {
            return;
        }
        called = true;
        // The object stays active until here, so the exit animation remains visible; OnHide still
        // sees it active and AfterHide sees it inactive.
        if (BaseWindow* w = handle.Get()) {
            w->OnHide(hideData);
            w->gameObject()->SetActive(false);
            w->AfterHide(hideData);
        }
        if (onComplete) {
            onComplete();
        }
    };
    auto* animation = animate ? dynamic_cast<IWindowAnimation*>(window) : nullptr;
    if (animation != nullptr) {
        animation->ExitAnimation(hideData, std::move(finish));
    } else {
        finish();
    }
    // Raised straight after the exit animation was started, so listeners may still see the window
    // on screen.
    if (BaseWindow* w = handle.Get()) {
        onWindowHideImmediate.Raise(w);
    }
}

void BaseUIManagerCore::HideWindow(const WindowClass& windowClass, bool animate, Action onComplete,
                                   UIWindowData hideData) {
    Hide(windowClass.id(), animate, std::move(onComplete), std::move(hideData));
}

void BaseUIManagerCore::HideWindow(const WindowClass* windowClass) {
    if (windowClass != nullptr) {
        Hide(windowClass->id(), true, {}, nullptr);
    }
}

void BaseUIManagerCore::HideWindow(BaseWindow* window, bool animate, UIWindowData hideData) {
    if (window == nullptr) {
        return;
    }
    if (const Entry* entry = EntryOf(*window)) {
        // The id is passed by value, so the hide does not depend on this entry staying in the
        // table.
        Hide(entry->id, animate, {}, std::move(hideData));
    }
}

void BaseUIManagerCore::HideWindow(BaseWindow* window, Action onComplete, UIWindowData hideData) {
    if (window == nullptr) {
        return;
    }
    if (const Entry* entry = EntryOf(*window)) {
        Hide(entry->id, true, std::move(onComplete), std::move(hideData));
    }
}

void BaseUIManagerCore::HideWindowAndDestroy(const WindowClass& windowClass) {
    // Only the address is kept, so windowClass has to outlive the exit animation and the frame
    // after it.
    const WindowClass* target = &windowClass;
    // Destruction hangs on the completion of the hide, so a window that is not shown or is locked
    // is not destroyed. The extra frame lets the rest of Hide finish first.
    Hide(
        windowClass.id(), true,
        [this, target] { engine::StartRoutine(RoutineHost(), DestroyNextFrame(this, target)); }, nullptr);
}

// Hides at once: there is no animation, no lock check and no onWindowHideImmediate. Fixed windows
// stay unless includeFixed is set.
void BaseUIManagerCore::HideAllWindow(bool includeFixed) {
    // A copy: hooks may show or hide other windows while this runs.
    const std::vector<Entry> shown = m_ShownWindowsDic.entries();
    for (const Entry& entry : shown) {
        BaseWindow* window = entry.window.Get();
        if (window == nullptr) {
            m_ShownWindowsDic.Erase(entry.id);
            continue;
        }
        if (window->WindowProperty().windowType == UIWindowType::Fixed && !includeFixed) {
            continue;
        }
        window->BeforeHide(nullptr);
        window->OnHide(nullptr);
        window->gameObject()->SetActive(false);
        window->AfterHide(nullptr);
        m_ShownWindowsDic.Erase(entry.id);
    }
    m_CheckTopWindowFlag = true;
}

// Only forgets which windows are shown: no hook runs, and the windows stay registered and keep
// their active state.
void BaseUIManagerCore::ClearShownWindows() {
    m_ShownWindowsDic.Clear();
    m_CheckTopWindowFlag = true;
}

// ---- Destroying ----

void BaseUIManagerCore::DestroyObject(BaseWindow& window) {
    engine::Handle<BaseWindow> handle(&window);
    onWindowDestroyImmediate.Raise(&window);
    // A listener may have destroyed it already; Destroy is deferred, so the object is still there.
    if (BaseWindow* w = handle.Get()) {
        // Destroy takes effect later, so detaching is what removes the window from its root right
        // away.
        w->transform()->SetParent(nullptr, true);
        engine::Destroy(w->gameObject());
    }
}

void BaseUIManagerCore::DestroyById(std::type_index id, const std::string& name) {
    BaseWindow* window = WindowById(id);
    if (window == nullptr) {
        Debuger::Log("the window is not exist, can't destroy it! window = ", name);
        return;
    }
    // The entries go before DestroyObject raises its event, so a listener that asks the manager no
    // longer finds this window and can have the class created anew.
    m_ShownWindowsDic.Erase(id);
    m_AllWindowsDic.Erase(id);
    m_CheckTopWindowFlag = true;
    DestroyObject(*window);
}

void BaseUIManagerCore::DestroyWindow(const WindowClass& windowClass) {
    DestroyById(windowClass.id(), windowClass.name());
}

void BaseUIManagerCore::DestroyWindow(BaseWindow* window) {
    if (window == nullptr) {
        return;
    }
    const Entry* entry = EntryOf(*window);
    if (entry == nullptr) {
        Debuger::Log("the window is not exist, can't destroy it! window = ", window->gameObject()->name());
        return;
    }
    // Copied because DestroyById erases the entry, which would leave a reference to its name
    // dangling.
    const std::type_index id = entry->id;
    const std::string name = entry->name;
    DestroyById(id, name);
}

void BaseUIManagerCore::DestroyAllWindow() {
    // Collected first and erased afterwards, because erasing would invalidate the loop over the
    // entries. Windows marked dontDestroy keep their place in both tables.
    std::vector<engine::Handle<BaseWindow>> doomed;
    std::vector<std::type_index> ids;
    for (const Entry& entry : m_AllWindowsDic.entries()) {
        BaseWindow* window = entry.window.Get();
        if (window == nullptr || !window->WindowProperty().dontDestroy) {
            ids.push_back(entry.id);
            if (window != nullptr) {
                doomed.push_back(entry.window);
            }
        }
    }
    for (const std::type_index id : ids) {
        m_AllWindowsDic.Erase(id);
        m_ShownWindowsDic.Erase(id);
    }
    m_CheckTopWindowFlag = true;
    // Entries whose window was already gone were only dropped above: there is nothing to tell or destroy.
    for (const engine::Handle<BaseWindow>& handle : doomed) {
        // A listener called for an earlier window may have destroyed this one.
        if (BaseWindow* window = handle.Get()) {
            DestroyObject(*window);
        }
    }
}

void BaseUIManagerCore::ResetWindow(const WindowClass& windowClass, UIWindowData data) {
    BaseWindow* window = WindowById(windowClass.id());
    if (window == nullptr) {
        Debuger::Log("the window is not exist, can't reset it! window = ", windowClass.name());
        return;
    }
    window->ResetWindow(data);
}

// ---- Top window ----

BaseWindow* BaseUIManagerCore::GetCurrentTopWindow() {
    if (!m_CheckTopWindowFlag) {
        // The cache is a handle, so it gives null if the top window was destroyed since the last
        // search.
        return m_TopWindowCache.Get();
    }
    // The answer is then reused until the flag is raised again; code that changes only a shown
    // window's depth has to raise it too.
    m_CheckTopWindowFlag = false;
    BaseWindow* top = nullptr;
    for (const Entry& entry : m_ShownWindowsDic.entries()) {
        BaseWindow* window = entry.window.Get();
        // The comparison is strict, so of equal depths the window shown first wins: with depths
        // 10, 30, 30 the second entry is the top.
        if (window != nullptr && (top == nullptr || window->MinPanelDepth() > top->MinPanelDepth())) {
            top = window;
        }
    }
    m_TopWindowCache = top;
    return top;
}

// Returns the living windows in the order of showing, as a copy that later shows and hides do not
// alter.
std::vector<BaseWindow*> BaseUIManagerCore::GetAllShownWindows() const {
    std::vector<BaseWindow*> out;
    for (const Entry& entry : m_ShownWindowsDic.entries()) {
        if (BaseWindow* window = entry.window.Get()) {
            out.push_back(window);
        }
    }
    return out;
}
