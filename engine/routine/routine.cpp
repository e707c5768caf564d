/*
 * Links coroutines into chains that the scheduler sees as one task. Awaiting a Routine runs the
 * child at once, and its end resumes the parent. Scheduler and task number pass from parent to
 * child, so a wait at any depth suspends the whole task through the innermost handle.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/routine/routine_scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mHandle) {
            mHandle.destroy();
        }
        // Leaves the other object empty, so the frame is destroyed by one owner only.
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) {
        mHandle.destroy();
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(CoroutineHandle parent) noexcept {
    promise_type& p = child.promise();
    // Must be set before the child runs, since its first wait reads both.
    p.scheduler = parent.promise().scheduler;
    p.task = parent.promise().task;
    p.continuation = parent;
    // Symmetric transfer: the child runs now, on this stack level, up to its first wait.
    return child;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoroutineHandle self) noexcept {
    promise_type& p = self.promise();
    // The parent is not resumed, so it never continues as if the child had succeeded.
    if (p.failed) {
        // The scheduler ends the whole routine once control is back with it.
        return std::noop_coroutine();
    }
    if (p.continuation) {
        return p.continuation;
    }
    // Only the outermost routine has no continuation: if A awaits B, B's end resumes A, and A's
    // end completes the task.
    p.scheduler->mTasks[p.task].completed = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    std::string what = "a non-standard exception";
    try {
        // Rethrows the exception being handled, to learn its type.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    scheduler->ReportFailure(task, what.c_str());
}

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
    auto& p = routine.promise();
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::NextFrame, 0.0, {});
}

void EndOfFrame::await_suspend(Routine::CoroutineHandle routine) const {
    auto& p = routine.promise();
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::EndOfFrame, 0.0, {});
}

void WaitForSeconds::await_suspend(Routine::CoroutineHandle routine) const {
    auto& p = routine.promise();
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::Seconds, seconds, {});
}

void WaitForSecondsRealtime::await_suspend(Routine::CoroutineHandle routine) const {
    auto& p = routine.promise();
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::Realtime, seconds, {});
}

void WaitUntil::await_suspend(Routine::CoroutineHandle routine) {
    auto& p = routine.promise();
    // The condition is moved out, so one wait object serves a single await.
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::Until, 0.0, std::move(condition));
}

void WaitWhile::await_suspend(Routine::CoroutineHandle routine) {
    auto& p = routine.promise();
    p.scheduler->Suspend(p.task, routine, RoutineScheduler::Wait::While, 0.0, std::move(condition));
}

}  // namespace engine
