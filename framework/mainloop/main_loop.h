#pragma once
// MainLoop: runs actions handed in from any thread on the main thread, once per frame.
//
//   MainLoop::Init();                                          // main thread, at start-up
//   MainLoop::DispatchMainQueue([] { ... });                   // any thread
//
// Contracts:
// - Init() (main thread) finds the MainLoop component in the scene or creates a hidden object
//   "[MainLoop]" with one; the loop's object survives scene loads. instance() does the same when no
//   loop exists and returns it; main thread only.
// - DispatchMainQueue(action) and Enqueue(action) may be called from any thread. A null action is
//   ignored. Actions run in the order they were handed in, in the update phase of the registered
//   loop. An action handed in before the loop exists waits for it.
// - The per-frame pass holds the queue's lock while it runs: an action handed in by another thread
//   during the pass waits for the pass to end and runs in the next frame; one handed in by an action
//   of the pass (on the main thread) runs later in the same pass.
// - An action that throws is logged ("MainLoop: an action threw: ...") and the pass goes on; the
//   queue is emptied after every pass either way.
// - When the registered loop is destroyed, actions still waiting are dropped (logged).

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class MainLoop final : public engine::Component {
public:
    using Action = std::function<void()>;

    static void Init();
    static MainLoop* instance();
    static void DispatchMainQueue(Action action);

    // The same as DispatchMainQueue: the queue belongs to the registered loop.
    void Enqueue(Action action);

    // Actions waiting for the next pass. Any thread.
    static std::size_t PendingCount();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<MainLoop> m_Instance;  // the registered loop; main thread only
    // Recursive: an action of the pass may hand in another one on the main thread.
    static inline std::recursive_mutex m_AsyncLock_FuncList;
    static inline std::vector<Action> m_FuncList;  // guarded by m_AsyncLock_FuncList
};
