#pragma once
// RoutineScheduler: runs the routines of one runtime (routine.h) and ends them with their hosts.
//
//   engine::RoutineHandle h = engine::StartRoutine(*this, Countdown());        // hosted by a component
//   engine::StartRoutine(*gameObject(), Fly(), engine::RoutineOptions().KeepWhileInactive());  // kept while
//   hidden h.Stop();  h.Pause();  h.Unpause();  h.IsRunning(); engine::StopAllRoutines(*this);
//
// Contracts:
// - Every routine has a host: a component or a game object. It ends when the host is destroyed and,
//   unless started with KeepWhileInactive(), when the host's object stops being active in the
//   hierarchy (deactivating an ancestor counts; disabling the host component does not). Starting a
//   routine on a host that is not active is refused (logged) in that mode.
// - Routines resume in the order they were started: waits for frames, seconds and conditions in the
//   Routines phase, end-of-frame waits in the EndOfFrame phase (runtime.h).
// - Stop() ends a routine at once and destroys its coroutine frame (and those of the children it
//   awaits). Asked from inside the routine itself (or a child), the routine goes on to its next wait
//   and ends there. StopAllRoutines(host) stops the routines that host was given (for a game object,
//   not those of its components).
// - A paused routine is not resumed; its waits keep counting, so it resumes at the first routine phase
//   after Unpause whose condition holds.
// - onEnd (RoutineOptions) is called once when the routine ends, with the reason, after its frame is
//   destroyed.
// - A RoutineHandle is a weak reference: it is safe to keep after the routine, its host or the whole
//   runtime is gone (it then reads not running).
// - Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/lifecycle_observer.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;
class GameObject;

enum class RoutineEnd { Completed, Stopped, HostGone, Failed };

struct RoutineOptions {
    bool stopWhenInactive = true;
    std::function<void(RoutineEnd)> onEnd;

    // RoutineOptions().KeepWhileInactive().OnEnd(callback)
    RoutineOptions& KeepWhileInactive() {
        stopWhenInactive = false;
        return *this;
    }
    RoutineOptions& OnEnd(std::function<void(RoutineEnd)> callback) {
        onEnd = std::move(callback);
        return *this;
    }
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    bool IsPaused() const;
    void Stop() const;
    void Pause() const;
    void Unpause() const;

private:
    friend class RoutineScheduler;
    RoutineScheduler* Scheduler() const;

    std::weak_ptr<RoutineScheduler* const> mScheduler;
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;
};

class RoutineScheduler final : public RuntimeService, private LifecycleObserver {
public:
    explicit RoutineScheduler(Runtime& runtime);
    ~RoutineScheduler() override;

    RoutineHandle Start(Component& host, Routine routine, RoutineOptions options = {});
    RoutineHandle Start(GameObject& host, Routine routine, RoutineOptions options = {});
    void Stop(const RoutineHandle& handle);
    void StopAll(const Object& host);
    // Routines started and not yet ended.
    std::size_t runningCount() const { return mOrder.size() - mOrderHoles; }

private:
    friend class RoutineHandle;
    friend struct Routine::promise_type;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct WaitUntil;
    friend struct WaitWhile;

    enum class Wait : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, While };

    struct Task {
        std::uint32_t generation = 1;
        bool used = false;
        Routine::CoroutineHandle root;
        std::coroutine_handle<> leaf;  // the innermost suspended frame: the one to resume
        ObjectId host;
        ObjectId hostObject;
        bool stopWhenInactive = true;
        Wait wait = Wait::None;
        std::int64_t waitFrame = 0;
        double wakeAt = 0.0;
        std::uint64_t endOfFramePhase = 0;
        std::function<bool()> condition;
        bool running = false;
        bool paused = false;
        bool completed = false;
        bool stopRequested = false;
        RoutineEnd stopReason = RoutineEnd::Stopped;
        std::function<void(RoutineEnd)> onEnd;
        std::size_t orderIndex = 0;
    };

    RoutineHandle StartOn(Object& host, GameObject& hostObject, Routine routine, RoutineOptions options);
    Task* Find(const RoutineHandle& handle);
    void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, Wait wait, double seconds,
                 std::function<bool()> condition);
    void Resume(std::uint32_t slot);
    void RequestStop(std::uint32_t slot, RoutineEnd reason);
    void Finish(std::uint32_t slot, RoutineEnd reason);
    void RunPhase(bool endOfFrame);
    void ReportFailure(std::uint32_t slot, const char* what);
    void StopWhere(ObjectId hostObject, const std::function<bool(const Task&)>& match, RoutineEnd reason);

    void OnDeactivated(GameObject& object) override;
    void OnDestroying(Object& object) override;

    Runtime& mRuntime;
    std::shared_ptr<RoutineScheduler* const> mAnchor;
    std::vector<Task> mTasks;           // slot 0 is unused, so 0 can mark a hole in mOrder
    std::vector<std::uint32_t> mFree;   // free slots
    std::vector<std::uint32_t> mOrder;  // slots in start order; 0 = a routine that ended
    std::size_t mOrderHoles = 0;
    int mPassDepth = 0;
    std::uint64_t mEndOfFramePhases = 0;
    std::unordered_map<ObjectId, std::vector<std::uint32_t>> mByObject;
    Subscription mRoutinePhase;
    Subscription mEndOfFramePhase;
};

// Start a routine on the host's runtime (through its scene). An empty routine gives an empty handle.
RoutineHandle StartRoutine(Component& host, Routine routine, RoutineOptions options = {});
RoutineHandle StartRoutine(GameObject& host, Routine routine, RoutineOptions options = {});
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component& host);
void StopAllRoutines(GameObject& host);

}  // namespace engine
