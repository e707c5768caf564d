/*
 * Keeps suspended coroutines in a table of numbered slots and resumes them when a frame phase
 * finds their wait satisfied. StartOn fills a slot and runs the routine to its first wait, Suspend
 * records what it waits for, RunPhase decides who is due, and Resume hands over control and then
 * acts on what happened meanwhile. Finish is where a slot is released, so stops, failures,
 * completion and host loss all lead there. User code can run inside Resume, Finish and a condition
 * call, and may start or end other routines, so references into the table must not be trusted
 * across those calls.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Scaled and unscaled times are sums of frame deltas; a wait that lands a rounding error short of its
// target must not cost a whole extra frame.
constexpr double kTimeTolerance = 1e-9;

// Resolves by id instead of holding a pointer, so it can be asked about a host that is already
// gone. A null object fails both casts, and a component without a game object also ends at the
// fallback text.
std::string HostName(ObjectId host) {
    Object* object = Object::Resolve(host);
    if (auto* c = dynamic_cast<Component*>(object); c != nullptr && c->gameObject() != nullptr) {
        return c->name();
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        return go->name();
    }
    return "(destroyed)";
}

}  // namespace

// ---- RoutineHandle ----

RoutineScheduler* RoutineHandle::Scheduler() const {
    // The anchor is a shared pointer to a pointer: the scheduler owns it and handles only watch
    // it. Once the scheduler drops it, lock() yields null and every handle operation becomes a
    // no-op or false.
    const auto anchor = mScheduler.lock();
    return anchor ? *anchor : nullptr;
}

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = Scheduler();
    return s != nullptr && s->Find(*this) != nullptr;
}

bool RoutineHandle::IsPaused() const {
    RoutineScheduler* s = Scheduler();
    const RoutineScheduler::Task* t = s != nullptr ? s->Find(*this) : nullptr;
    return t != nullptr && t->paused;
}

void RoutineHandle::Stop() const {
    if (RoutineScheduler* s = Scheduler()) {
        s->Stop(*this);
    }
}

// Sets a flag that only RunPhase reads. A routine that pauses itself therefore runs on to its next
// wait and is held there.
void RoutineHandle::Pause() const {
    RoutineScheduler* s = Scheduler();
    if (RoutineScheduler::Task* t = s != nullptr ? s->Find(*this) : nullptr) {
        t->paused = true;
    }
}

void RoutineHandle::Unpause() const {
    RoutineScheduler* s = Scheduler();
    if (RoutineScheduler::Task* t = s != nullptr ? s->Find(*this) : nullptr) {
        t->paused = false;
    }
}

// ---- RoutineScheduler ----

RoutineScheduler::RoutineScheduler(Runtime& runtime)
    : mRuntime(runtime), mAnchor(std::make_shared<RoutineScheduler* const>(this)), mTasks(1) {
    // Slot 0 was created by mTasks(1) and is never handed out, because 0 means a hole in mOrder
    // and an empty handle. Both phases share RunPhase; the flag tells it which kind of wait may
    // come due.
    mRuntime.scene().AddObserver(this);
    mRoutinePhase = mRuntime.AddPhaseCallback(FramePhase::Routines, [this] { RunPhase(false); });
    mEndOfFramePhase = mRuntime.AddPhaseCallback(FramePhase::EndOfFrame, [this] { RunPhase(true); });
}

RoutineScheduler::~RoutineScheduler() {
    // The anchor goes first, so handles used by destructors or onEnd callbacks during this
    // teardown already find no scheduler. The loop goes by index because that user code can run
    // between two iterations.
    mAnchor.reset();
    mRuntime.scene().RemoveObserver(this);
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        if (mOrder[i] != 0) {
            Finish(mOrder[i], RoutineEnd::HostGone);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, RoutineOptions options) {
    GameObject* go = host.gameObject();
    if (go == nullptr) {
        return {};
    }
    return StartOn(host, *go, std::move(routine), std::move(options));
}

RoutineHandle RoutineScheduler::Start(GameObject& host, Routine routine, RoutineOptions options) {
    return StartOn(host, host, std::move(routine), std::move(options));
}

// Both Start overloads end here. host decides whose destruction or StopAll ends the routine, while
// hostObject is the game object whose activity matters and under which the task is indexed. For a
// game object host the two are the same.
RoutineHandle RoutineScheduler::StartOn(Object& host, GameObject& hostObject, Routine routine,
                                        RoutineOptions options) {
    if (!routine.valid()) {
        return {};
    }
    // A refused start returns an empty handle and does not call onEnd, since no task was ever
    // created.
    if (options.stopWhenInactive && !hostObject.activeInHierarchy()) {
        LogLine(LogSeverity::Warning,
                "ROUTINE: cannot start a routine on '" + hostObject.name() + "': it is not active");
        return {};
    }
    std::uint32_t slot = 0;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(mTasks.size());
        mTasks.emplace_back();
    }
    Task& t = mTasks[slot];
    t.used = true;
    t.root = routine.Release();
    t.leaf = t.root;
    t.host = host.id();
    t.hostObject = hostObject.id();
    t.stopWhenInactive = options.stopWhenInactive;
    t.onEnd = std::move(options.onEnd);
    // Taken before the push_back below, so it is the index the slot is about to occupy. Finish
    // uses it to punch the hole without searching.
    t.orderIndex = mOrder.size();
    t.root.promise().scheduler = this;
    t.root.promise().task = slot;
    mOrder.push_back(slot);
    mByObject[t.hostObject].push_back(slot);

    // The handle is filled in before the first resume because the routine may end during it.
    // Finish then raises the slot's generation, and the returned handle correctly reads as not
    // running.
    RoutineHandle handle;
    handle.mScheduler = mAnchor;
    handle.mSlot = slot;
    handle.mGeneration = t.generation;
    Resume(slot);
    return handle;
}

RoutineScheduler::Task* RoutineScheduler::Find(const RoutineHandle& handle) {
    if (handle.mSlot == 0 || handle.mSlot >= mTasks.size()) {
        return nullptr;
    }
    Task& t = mTasks[handle.mSlot];
    // The generation tells a reused slot from the one the handle was made for: a handle to slot 4,
    // generation 1 no longer matches once that routine has ended and slot 4 is at generation 2.
    return t.used && t.generation == handle.mGeneration ? &t : nullptr;
}

// Records the wait for a routine that is giving up control. leaf may be a nested child's frame; it
// replaces the previous one, so the next Resume continues at the innermost point.
void RoutineScheduler::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, Wait wait, double seconds,
                               std::function<bool()> condition) {
    Task& t = mTasks[slot];
    const GameTime& time = mRuntime.time();
    t.leaf = leaf;
    t.wait = wait;
    t.waitFrame = time.frameCount();
    // Written so that NaN fails the comparison and becomes 0, as negative values do. The wait
    // still lasts until a later frame because RunPhase also checks waitFrame.
    const double span = seconds > 0.0 ? seconds : 0.0;
    if (wait == Wait::Seconds) {
        t.wakeAt = time.time() + span;
    } else if (wait == Wait::Realtime) {
        t.wakeAt = time.unscaledTime() + span;
    } else if (wait == Wait::EndOfFrame) {
        // Phases are counted instead of frames. Awaited before the phase with the counter at 7,
        // the wait is due when the phase raises it to 8; awaited inside that phase it stores 8 and
        // must wait for 9.
        t.endOfFramePhase = mEndOfFramePhases;
    }
    t.condition = std::move(condition);
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Task& t = mTasks[slot];
    // Clearing the wait and setting running keep a pass from resuming this task again while its
    // frame is on the stack, and make RequestStop defer. If the routine waits again, Suspend sets
    // a new wait before resume() returns.
    t.wait = Wait::None;
    t.condition = nullptr;
    t.running = true;
    const std::coroutine_handle<> leaf = t.leaf;
    leaf.resume();
    // The routine may have started others, so the task table may have moved.
    Task& after = mTasks[slot];
    after.running = false;
    // A stop requested while running wins over completion, so a routine that stops itself and then
    // returns without another wait reports the stop reason.
    if (after.stopRequested) {
        Finish(slot, after.stopReason);
    } else if (after.completed) {
        Finish(slot, RoutineEnd::Completed);
    }
}

void RoutineScheduler::RequestStop(std::uint32_t slot, RoutineEnd reason) {
    Task& t = mTasks[slot];
    if (!t.used) {
        return;
    }
    if (t.running) {
        // Its frame is on the stack: it ends when control comes back from it.
        if (!t.stopRequested || reason == RoutineEnd::Failed) {
            t.stopReason = reason;
        }
        t.stopRequested = true;
        return;
    }
    Finish(slot, reason);
}

// Releases the slot, destroys the coroutine and reports the reason. Everything needed later is
// moved or copied out of the task first, because the slot is reset and user code may then reuse it
// or make the table grow.
void RoutineScheduler::Finish(std::uint32_t slot, RoutineEnd reason) {
    Task& t = mTasks[slot];
    if (!t.used) {
        return;
    }
    const Routine::CoroutineHandle root = t.root;
    auto onEnd = std::move(t.onEnd);
    const ObjectId hostObject = t.hostObject;
    // Leaves a hole instead of erasing, so the indexes held by a running pass and by other tasks
    // stay valid. RunPhase closes the holes later.
    mOrder[t.orderIndex] = 0;
    ++mOrderHoles;
    if (const auto it = mByObject.find(hostObject); it != mByObject.end()) {
        auto& slots = it->second;
        slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
        if (slots.empty()) {
            mByObject.erase(it);
        }
    }
    // Raising the generation invalidates all handles to the ended routine. On wrap-around from
    // 4294967295 to 0 it skips to 1, leaving 0 to default-made handles.
    std::uint32_t generation = t.generation + 1;
    if (generation == 0) {
        generation = 1;
    }
    t = Task{};
    t.generation = generation;
    mFree.push_back(slot);

    // The bookkeeping is complete before any user code runs: destroying the frame runs the
    // destructors of the routine's locals, and onEnd is user code too.
    if (root) {
        root.destroy();
    }
    if (onEnd) {
        try {
            onEnd(reason);
        } catch (const std::exception& e) {
            LogLine(LogSeverity::Error, std::string("ROUTINE: onEnd threw: ") + e.what());
        } catch (...) {
            LogLine(LogSeverity::Error, "ROUTINE: onEnd threw a non-standard exception");
        }
    }
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
    if (endOfFrame) {
        // Raised before the scan, so waits recorded earlier compare as older and those recorded
        // during this pass do not.
        ++mEndOfFramePhases;
    }
    const GameTime& time = mRuntime.time();
    const std::int64_t frame = time.frameCount();
    const double now = time.time();
    const double unscaledNow = time.unscaledTime();
    // Counts nested passes, so that only the outermost one compacts mOrder; an inner one would
    // shift entries under the outer loop's index.
    ++mPassDepth;
    // Routines started during the pass are appended; none of them is due before the next frame.
    for (std::size_t i = 0; i < mOrder.size(); ++i) {
        const std::uint32_t slot = mOrder[i];
        if (slot == 0) {
            continue;
        }
        Task& t = mTasks[slot];
        if (t.running || t.paused || t.wait == Wait::None) {
            continue;
        }
        if (!Object::IsAlive(t.host)) {
            // Normally ended by the host's destruction already; this catches hosts freed some other way.
            Finish(slot, RoutineEnd::HostGone);
            continue;
        }
        bool due = false;
        // A wait never ends in the frame it began, even if its time or condition is already met.
        const bool laterFrame = t.waitFrame < frame;
        switch (t.wait) {
            case Wait::NextFrame:
                due = !endOfFrame && laterFrame;
                break;
            case Wait::Seconds:
                // With wakeAt at 10.2, a clock reading 10.1999999995 is accepted: adding 1e-9
                // takes it past the target.
                due = !endOfFrame && laterFrame && now + kTimeTolerance >= t.wakeAt;
                break;
            case Wait::Realtime:
                due = !endOfFrame && laterFrame && unscaledNow + kTimeTolerance >= t.wakeAt;
                break;
            case Wait::EndOfFrame:
                due = endOfFrame && t.endOfFramePhase < mEndOfFramePhases;
                break;
            case Wait::Until:
            case Wait::While: {
                if (endOfFrame || !laterFrame) {
                    break;
                }
                const bool until = t.wait == Wait::Until;
                const std::uint32_t generation = t.generation;
                const auto condition = t.condition;  // a copy: the condition may end this routine
                // An empty condition counts as holding: an Until wait then resumes at the next
                // check, while a While wait stays suspended.
                bool holds = true;
                if (condition) {
                    try {
                        holds = condition();
                    } catch (const std::exception& e) {
                        ReportFailure(slot, e.what());
                        continue;
                    } catch (...) {
                        ReportFailure(slot, "a non-standard exception");
                        continue;
                    }
                }
                // The condition may have ended this routine, and its slot may already belong to
                // another. The table is indexed afresh because it may also have moved, which is
                // why t is not used past this point.
                if (!mTasks[slot].used || mTasks[slot].generation != generation) {
                    continue;
                }
                due = until ? holds : !holds;
                break;
            }
            case Wait::None:
                break;
        }
        if (due) {
            Resume(slot);
        }
    }
    --mPassDepth;
    if (mPassDepth == 0 && mOrderHoles > 0) {
        // Closes the holes while keeping start order, and updates each moved task's index: {3, 0,
        // 5} becomes {3, 5}, and task 5's orderIndex goes from 2 to 1.
        std::size_t write = 0;
        for (std::size_t read = 0; read < mOrder.size(); ++read) {
            if (mOrder[read] != 0) {
                mOrder[write] = mOrder[read];
                mTasks[mOrder[write]].orderIndex = write;
                ++write;
            }
        }
        mOrder.resize(write);
        mOrderHoles = 0;
    }
}

// The log line comes first because RequestStop may finish the task at once, after which its host
// id is gone.
void RoutineScheduler::ReportFailure(std::uint32_t slot, const char* what) {
    LogLine(LogSeverity::Error,
            "ROUTINE: a routine on '" + HostName(mTasks[slot].host) + "' threw: " + std::string(what));
    RequestStop(slot, RoutineEnd::Failed);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (Find(handle) != nullptr) {
        RequestStop(handle.mSlot, RoutineEnd::Stopped);
    }
}

void RoutineScheduler::StopAll(const Object& host) {
    // Tasks are indexed by game object, so a component's routines are looked up under its object
    // and then filtered by the component's own id.
    ObjectId hostObject = host.id();
    if (const auto* c = dynamic_cast<const Component*>(&host); c != nullptr && c->gameObject() != nullptr) {
        hostObject = c->gameObject()->id();
    }
    const ObjectId id = host.id();
    StopWhere(
        hostObject, [id](const Task& t) { return t.host == id; }, RoutineEnd::Stopped);
}

void RoutineScheduler::StopWhere(ObjectId hostObject, const std::function<bool(const Task&)>& match,
                                 RoutineEnd reason) {
    const auto it = mByObject.find(hostObject);
    if (it == mByObject.end()) {
        return;
    }
    // Ending a routine runs user code, which may end or start others (even in a freed slot), so the
    // victims are named by slot and generation first.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> victims;
    for (const std::uint32_t slot : it->second) {
        if (match(mTasks[slot])) {
            victims.emplace_back(slot, mTasks[slot].generation);
        }
    }
    // Each victim is checked again, since ending an earlier one may have ended it too. The
    // iterator is not used here because Finish can erase the whole list it refers to.
    for (const auto& [slot, generation] : victims) {
        if (mTasks[slot].used && mTasks[slot].generation == generation) {
            RequestStop(slot, reason);
        }
    }
}

// The index also covers routines hosted by the object's components, so those end here too unless
// they were started to survive inactivity.
void RoutineScheduler::OnDeactivated(GameObject& object) {
    if (!mByObject.empty()) {
        StopWhere(
            object.id(), [](const Task& t) { return t.stopWhenInactive; }, RoutineEnd::HostGone);
    }
}

void RoutineScheduler::OnDestroying(Object& object) {
    if (mByObject.empty()) {
        return;
    }
    // A destroyed component takes only its own routines along; a destroyed game object takes
    // everything indexed under it, including its components' routines.
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->gameObject() != nullptr) {
            const ObjectId id = c->id();
            StopWhere(
                c->gameObject()->id(), [id](const Task& t) { return t.host == id; }, RoutineEnd::HostGone);
        }
    } else {
        StopWhere(
            object.id(), [](const Task&) { return true; }, RoutineEnd::HostGone);
    }
}

// ---- Free functions ----

RoutineHandle StartRoutine(Component& host, Routine routine, RoutineOptions options) {
    // The runtime is reached through the game object's scene, so a detached component has no
    // scheduler to start on.
    GameObject* go = host.gameObject();
    if (go == nullptr) {
        LogLine(LogSeverity::Error,
                "ROUTINE: cannot start a routine on a component that is not on an object");
        return {};
    }
    return go->scene().runtime().Service<RoutineScheduler>().Start(host, std::move(routine),
                                                                   std::move(options));
}

RoutineHandle StartRoutine(GameObject& host, Routine routine, RoutineOptions options) {
    return host.scene().runtime().Service<RoutineScheduler>().Start(host, std::move(routine),
                                                                    std::move(options));
}

void StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void StopAllRoutines(Component& host) {
    if (GameObject* go = host.gameObject()) {
        // Looks the scheduler up and accepts null: without one there are no routines to stop.
        if (auto* scheduler = go->scene().runtime().FindService<RoutineScheduler>()) {
            scheduler->StopAll(host);
        }
    }
}

void StopAllRoutines(GameObject& host) {
    if (auto* scheduler = host.scene().runtime().FindService<RoutineScheduler>()) {
        scheduler->StopAll(host);
    }
}

}  // namespace engine
