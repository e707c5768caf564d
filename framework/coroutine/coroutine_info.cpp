#include "framework/coroutine/coroutine_info.h"

#include <utility>

#include "framework/coroutine/coroutine_controller.h"

CoroutineInfo::CoroutineInfo(engine::Routine routine)
    : mLink(std::make_shared<Link>(Link{this})), m_Coroutine(std::move(routine)) {}

CoroutineInfo::~CoroutineInfo() {
    mLink->info = nullptr;
}

engine::Routine CoroutineInfo::Drive(std::shared_ptr<Link> link, engine::Routine routine) {
    // A pause asked for before the start holds the routine before its first step; later pauses are
    // the engine's own (RoutineHandle::Pause).
    while (link->info != nullptr && link->info->m_Paused) {
        co_await engine::NextFrame{};
    }
    co_await std::move(routine);
}

engine::RoutineHandle CoroutineInfo::Start() {
    if (m_Running || !m_Coroutine.valid()) {
        return {};
    }
    CoroutineController* controller = CoroutineController::Instance();
    if (controller == nullptr) {
        return {};
    }
    m_Running = true;
    const std::shared_ptr<Link> link = mLink;
    // The routine may end inside StartRoutine already; Finished then runs before the handle is stored.
    mHandle = engine::StartRoutine(*controller, Drive(link, std::move(m_Coroutine)),
                                   engine::RoutineOptions().OnEnd([link](engine::RoutineEnd) {
                                       if (link->info != nullptr) {
                                           link->info->Finished();
                                       }
                                   }));
    return mHandle;
}

void CoroutineInfo::Pause() {
    m_Paused = true;
    mHandle.Pause();
}

void CoroutineInfo::Unpause() {
    m_Paused = false;
    mHandle.Unpause();
}

void CoroutineInfo::Stop() {
    m_Running = false;
    m_Paused = false;
    mHandle.Stop();
}

void CoroutineInfo::Finished() {
    m_Running = false;
    onFinished.Raise();
}
