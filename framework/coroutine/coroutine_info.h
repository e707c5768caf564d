#pragma once
// CoroutineInfo: a routine that can be started, paused, resumed and stopped from outside, and that
// tells when it is over.
//
//   auto info = CoroutineController::CreateCoroutine(Countdown());
//   info->onFinished.Add([] { ... });
//   info->Start();  info->Pause();  info->Unpause();  info->Stop();
//
// Contracts:
// - Start() runs the routine on the CoroutineController (created if needed), at once up to its first
//   wait, and returns the engine's handle. It returns an empty handle and does nothing when the info
//   is already running, or when its routine is gone: a routine runs once, and Stop() ends it for
//   good (its frame and locals are destroyed). So one routine never has two drivers.
// - Pause() holds the routine at its next resumption until Unpause(); waits it is in keep counting.
//   Pausing before Start() holds it before its first step.
// - Stop() clears both flags and ends the run at once (from inside the routine itself: at its next
//   wait).
// - onFinished is raised once per run when it ends: the routine returned, Stop(), or the controller
//   was destroyed. isRunning() is already false inside it.
// - Destroying a CoroutineInfo leaves a started routine running; it just no longer reports.
// - Main thread only.

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"

#include <memory>

class CoroutineInfo {
public:
    using FinishedDelegate = std::function<void()>;

    explicit CoroutineInfo(engine::Routine routine);
    ~CoroutineInfo();
    CoroutineInfo(const CoroutineInfo&) = delete;
    CoroutineInfo& operator=(const CoroutineInfo&) = delete;

    bool isRunning() const { return m_Running; }
    bool isPaused() const { return m_Paused; }

    engine::RoutineHandle Start();
    void Pause();
    void Unpause();
    void Stop();

    engine::Event<> onFinished;

private:
    // What the running routine holds to find its CoroutineInfo; cleared when the info goes away.
    struct Link {
        CoroutineInfo* info;
    };
    static engine::Routine Drive(std::shared_ptr<Link> link, engine::Routine routine);
    void Finished();

    std::shared_ptr<Link> mLink;
    engine::Routine m_Coroutine;
    engine::RoutineHandle mHandle;
    bool m_Running = false;
    bool m_Paused = false;
};
