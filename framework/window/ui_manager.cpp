/*
 * Sets up the UI root, its canvas and camera, and the per-type parents under which windows are
 * placed. OnInit finds or creates the root, binds the camera, fills the table of window types and
 * then takes over windows already present under the root. GetWindowRoot later creates the parents
 * on demand from that table. The root, canvas and camera are kept in handles that are checked for
 * null before use.
 */
#include "framework/window/ui_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/ui/rect_transform.h"
#include "framework/log/debuger.h"
#include "framework/resource/resource_manager.h"
#include "framework/window/ui_component_types.h"
#include "framework/window/ui_resource_define.h"

namespace {

// The wait suspends this coroutine, so data is taken by value and lives in its frame. windowClass
// is a bare pointer: the object given to ShowWindowDelay has to stay alive until the delay is
// over.
engine::Routine ShowLater(UIManager* manager, const WindowClass* windowClass, double delay,
                          UIWindowData data) {
    co_await engine::WaitForSeconds{delay};
    manager->ShowWindow(*windowClass, true, {}, std::move(data));
}

bool TagExcluded(const engine::GameObject& object) {
    const auto& excluded = UIResourceDefine::excludeTagsForUIRoot;
    return std::find(excluded.begin(), excluded.end(), object.tag()) != excluded.end();
}

}  // namespace

void UIManager::OnInit() {
    // Must come before InitUIRoot, which may instantiate the root prefab and needs the component
    // types registered by then.
    RegisterUIComponentTypes();
    gameObject()->SetDontDestroyOnLoad();
    engine::GameObject* root = InitUIRoot();
    // Without a root the window type table stays empty, so GetWindowRoot returns null and
    // GetBaseDepth returns 1.
    if (root == nullptr) {
        return;
    }
    InitUICamera(*root);
    BindRootCanvasCamera();
    // The enumerator's value doubles as the start depth of its type. The parent transform is left
    // null until GetWindowRoot needs it.
    for (const UIWindowType type : kAllWindowTypes) {
        m_WindowRootDic[type] = WindowRootInfo{nullptr, static_cast<int>(type)};
    }
    InitSceneWindows(*root);
    root->SetDontDestroyOnLoad();
}

// Tries in turn the cached root, an object named "UI Root", the parent of the first root canvas
// without an excluded tag, and the prefab. If that canvas has no parent, root remains null and the
// prefab is tried.
engine::GameObject* UIManager::InitUIRoot() {
    if (engine::Transform* existing = m_uiRootTrans.Get()) {
        return existing->gameObject();
    }
    engine::Scene& scene = gameObject()->scene();
    engine::GameObject* root = scene.Find("UI Root");
    if (root == nullptr) {
        for (engine::Canvas* canvas : scene.FindObjectsOfType<engine::Canvas>()) {
            if (canvas->isRootCanvas() && !TagExcluded(*canvas->gameObject())) {
                root = canvas->gameObject()->parent();
                break;
            }
        }
    }
    if (root == nullptr) {
        if (auto prefab = LoadWindowTemplate(UIResourceDefine::uiRootPrefabPath)) {
            root = engine::InstantiatePrefab(scene, *prefab);
            if (root != nullptr) {
                root->SetName("UI Root");
            }
        }
    }
    if (root == nullptr) {
        Debuger::LogError("UIManager : Can not find UIRoot!");
        return nullptr;
    }
    m_uiRootTrans = root->transform();
    // Only direct children are searched, so the root canvas has to sit immediately below the root.
    for (engine::GameObject* child : root->children()) {
        if (auto* canvas = child->GetComponent<engine::Canvas>()) {
            m_uiRootCanvas = canvas;
            break;
        }
    }
    if (m_uiRootCanvas.Get() == nullptr) {
        Debuger::LogError("UIManager : Can not find Canvas Root!");
        return nullptr;
    }
    return root;
}

void UIManager::InitUICamera(engine::GameObject& root) {
    for (engine::GameObject* child : root.children()) {
        if (child->name() == "UICamera") {
            m_uiCamera = child->GetComponent<UICamera>();
            break;
        }
    }
    if (m_uiCamera.Get() != nullptr) {
        return;
    }
    for (engine::GameObject* child : root.children()) {
        if (auto* camera = child->GetComponent<UICamera>()) {
            m_uiCamera = camera;
            return;
        }
    }
}

void UIManager::BindRootCanvasCamera() {
    engine::Canvas* canvas = m_uiRootCanvas.Get();
    UICamera* camera = m_uiCamera.Get();
    // A camera already assigned to the canvas is kept.
    if (canvas != nullptr && camera != nullptr &&
        canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera() == nullptr) {
        canvas->SetWorldCamera(camera->currentCamera());
    }
}

void UIManager::InitSceneWindows(engine::GameObject& root) {
    // Handles are collected first because initialising one window may destroy another; a destroyed
    // one then reads as null and is skipped.
    std::vector<engine::Handle<BaseWindow>> windows;
    for (BaseWindow* window : root.GetComponentsInChildren<BaseWindow>(true)) {
        windows.emplace_back(window);
    }
    for (const engine::Handle<BaseWindow>& handle : windows) {
        BaseWindow* window = handle.Get();
        if (window == nullptr) {
            continue;
        }
        InitWindow(*window);
        // Dereferencing gives the window's actual derived class, not BaseWindow.
        const std::type_index id = typeid(*window);
        FinishInitWindow(*window, id, window->gameObject()->name(), true);
        if (window->gameObject()->activeInHierarchy()) {
            ApplyShowProperties(*window);
        }
    }
}

engine::Transform* UIManager::GetWindowRoot(UIWindowType type) {
    const auto found = m_WindowRootDic.find(type);
    if (found == m_WindowRootDic.end()) {
        return nullptr;
    }
    WindowRootInfo& info = found->second;
    // The cached parent is reused while it exists; once its handle reads null, a new one is
    // created under the canvas.
    if (engine::Transform* root = info.root.Get()) {
        return root;
    }
    engine::Canvas* canvas = m_uiRootCanvas.Get();
    if (canvas == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = canvas->gameObject()->scene().CreateGameObjectWith<engine::RectTransform>(
        std::string(UIWindowTypeName(type)) + "Root", canvas->transform());
    if (object == nullptr) {
        return nullptr;
    }
    object->SetLayer(canvas->gameObject()->layer());
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetLocalPosition(glm::vec3(0.0f));
    // glm::quat takes w first, so this is the identity rotation.
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(glm::vec3(1.0f));
    rect->Stretch();
    info.root = rect;
    return rect;
}

int UIManager::GetBaseDepth(UIWindowType type) const {
    const auto found = m_WindowRootDic.find(type);
    return found != m_WindowRootDic.end() ? found->second.startDepth : 1;
}

std::shared_ptr<engine::Prefab> UIManager::LoadWindowTemplate(std::string_view path) {
    ResourceManager* resources = ResourceManager::Instance();
    return resources != nullptr ? resources->Load<engine::Prefab>(path) : nullptr;
}

void UIManager::ShowWindowDelay(const WindowClass& windowClass, float delay, UIWindowData showData) {
    // A negative delay is raised to zero: -2 waits 0 seconds.
    engine::StartRoutine(
        *this, ShowLater(this, &windowClass, std::max(0.0, static_cast<double>(delay)), std::move(showData)));
}

void UIManager::Update() {
    // A paused application gets no keys, as on a phone whose screen an ad or another app covers (the
    // desktop's simulated ads pause the application the same way).
    if (gameObject()->scene().runtime().applicationPaused()) {
        return;
    }
    if (BaseWindow* focus = GetCurrentTopWindow()) {
        focus->InputKeyUpdate();
    }
}

void UIManager::OnDestroy() {
    SceneSingleton<UIManager>::OnDestroy();
    ClearShownWindows();
    m_WindowRootDic.clear();
}
