/*
 * Keeps one registered loop component and a static queue of actions that this loop drains on its
 * update. Producers append under a recursive lock, and the pass holds the same lock from its first
 * action to the final clear. Registration happens either when Init() finds an existing component
 * or in Awake(); destroying the registered loop empties the queue.
 */
#include "framework/mainloop/main_loop.h"

#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "framework/app_flags/object_flags.h"
#include "framework/log/debuger.h"

void MainLoop::Init() {
    if (m_Instance.Get() != nullptr) {
        return;
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        Debuger::LogError("MainLoop: no running engine to create the loop in");
        return;
    }
    engine::Scene& scene = runtime->scene();
    if (MainLoop* found = scene.FindObjectOfType<MainLoop>()) {
        m_Instance = found;
        return;
    }
    engine::GameObject* go = scene.CreateGameObject("[MainLoop]");
    if (go == nullptr) {
        return;
    }
    SetHiddenInHierarchy(*go, true);
    // The handle is not set here: Awake() of the new component registers it.
    go->AddComponent<MainLoop>();
}

MainLoop* MainLoop::instance() {
    if (m_Instance.Get() == nullptr) {
        Init();
    }
    return m_Instance.Get();
}

void MainLoop::DispatchMainQueue(Action action) {
    if (!action) {
        return;
    }
    // Only the append is guarded, so this needs no loop to exist yet.
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    m_FuncList.push_back(std::move(action));
}

void MainLoop::Enqueue(Action action) {
    DispatchMainQueue(std::move(action));
}

std::size_t MainLoop::PendingCount() {
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    return m_FuncList.size();
}

void MainLoop::Awake() {
    gameObject()->SetDontDestroyOnLoad();
    if (m_Instance.Get() == nullptr) {
        m_Instance = this;
    }
}

void MainLoop::Update() {
    if (m_Instance.Get() != this) {
        return;  // an extra loop: the registered one runs the queue
    }
    // Held while the actions run, so a slow action also blocks other threads in
    // DispatchMainQueue() and PendingCount().
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    // The length is read again at every step, so actions handed in by the pass itself run in it.
    // Each action is moved out before it runs: handing in another one may reallocate the list.
    for (std::size_t i = 0; i < m_FuncList.size(); ++i) {
        Action action = std::move(m_FuncList[i]);
        if (!action) {
            continue;
        }
        // An exception leaving the loop would skip the clear below, and the entries already
        // handled would stay queued.
        try {
            action();
        } catch (const std::exception& e) {
            Debuger::LogError("MainLoop: an action threw: ", e.what());
        } catch (...) {
            Debuger::LogError("MainLoop: an action threw a non-standard exception");
        }
    }
    // Other threads were locked out for the whole pass, so nothing that has not had its turn is
    // lost here.
    m_FuncList.clear();
}

void MainLoop::OnDestroy() {
    // The queue is shared by all loops, so destroying an extra one must not touch it.
    if (m_Instance.Get() != this) {
        return;
    }
    // With the handle empty, a later instance() call can find or create another loop.
    m_Instance.Reset();
    std::lock_guard<std::recursive_mutex> lock(m_AsyncLock_FuncList);
    if (!m_FuncList.empty()) {
        Debuger::LogWarning("MainLoop: the loop was destroyed with ", m_FuncList.size(),
                            " actions waiting; they are dropped");
        m_FuncList.clear();
    }
}
