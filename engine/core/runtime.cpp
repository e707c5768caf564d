/*
 * Drives the frame: Step checks the delta, advances the time and runs the phases in enum order,
 * each doing its scene work before its registered callbacks. Live runtimes form a linked chain
 * whose head is the current one. Shutdown empties the scene, then the services, then the callback
 * lists; afterwards Step and pause changes do nothing.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

Runtime* gCurrent = nullptr;

}  // namespace

// One phase's callbacks, copy-on-write like Event so a frame never allocates to run them.
struct Runtime::PhaseCallbacks final : detail::SubscriptionSource {
    struct Entry {
        int order;
        std::uint64_t id;
        std::function<void()> callback;
    };
    // Never null and never edited in place: a change publishes a new vector, so a snapshot taken
    // by RunPhase stays valid while callbacks add or remove entries.
    std::shared_ptr<const std::vector<Entry>> list = std::make_shared<const std::vector<Entry>>();
    std::uint64_t nextId = 1;

    std::uint64_t Add(int order, std::function<void()> callback) {
        auto next = std::make_shared<std::vector<Entry>>(*list);
        const std::uint64_t id = nextId++;
        // upper_bound places a new entry after those of equal order, which keeps insertion order
        // among them. With orders 0, 0, 10, another 0 goes in at position 2.
        const auto at = std::upper_bound(next->begin(), next->end(), order,
                                         [](int o, const Entry& e) { return o < e.order; });
        next->insert(at, Entry{order, id, std::move(callback)});
        list = std::move(next);
        return id;
    }
    bool RemoveById(std::uint64_t id) override {
        const auto it = std::find_if(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; });
        if (it == list->end()) {
            return false;
        }
        auto next = std::make_shared<std::vector<Entry>>(*list);
        next->erase(next->begin() + (it - list->begin()));
        list = std::move(next);
        return true;
    }
};

// The scene receives a runtime whose other members are not built yet, so its constructor may only
// store the address.
Runtime::Runtime() : mScene(*this), mPrevious(gCurrent) {
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        mPhases.push_back(std::make_shared<PhaseCallbacks>());
    }
    gCurrent = this;
    Time::SetCurrent(&mTime);
}

Runtime::~Runtime() {
    Shutdown();
    // Unlink from the chain of runtimes, wherever this one sits in it.
    if (gCurrent == this) {
        gCurrent = mPrevious;
    } else {
        // With A, B and C created in that order, destroying B makes C point back to A, so a later
        // destruction of C does not restore a dead runtime.
        for (Runtime* r = gCurrent; r != nullptr; r = r->mPrevious) {
            if (r->mPrevious == this) {
                r->mPrevious = mPrevious;
                break;
            }
        }
    }
    Time::SetCurrent(gCurrent != nullptr ? &gCurrent->mTime : nullptr);
}

Runtime* Runtime::Current() {
    return gCurrent;
}

Subscription Runtime::AddPhaseCallback(FramePhase phase, std::function<void()> callback, int order) {
    if (!callback) {
        return Subscription{};
    }
    auto& callbacks = mPhases[static_cast<std::size_t>(phase)];
    const std::uint64_t id = callbacks->Add(order, std::move(callback));
    return Subscription(callbacks, id);
}

void Runtime::RunPhase(FramePhase phase) {
    mPhase = phase;
    switch (phase) {
        case FramePhase::Update:
            mScene.RunStarts();
            mScene.RunUpdates();
            break;
        case FramePhase::LateUpdate:
            mScene.RunLateUpdates();
            break;
        case FramePhase::DestroyQueue:
            mScene.FlushDestroyQueue();
            break;
        default:
            break;
    }
    // Holding the shared pointer keeps this vector alive even if a callback causes the phase's
    // list to be replaced.
    const std::shared_ptr<const std::vector<PhaseCallbacks::Entry>> snapshot =
        mPhases[static_cast<std::size_t>(phase)]->list;
    for (const auto& entry : *snapshot) {
        // A failing module must not stop the frame: the rest of the phases still have to run.
        try {
            entry.callback();
        } catch (const std::exception& e) {
            LogLine(LogSeverity::Error, std::string("CORE: frame phase callback threw: ") + e.what());
        } catch (...) {
            LogLine(LogSeverity::Error, "CORE: frame phase callback threw a non-standard exception");
        }
    }
}

void Runtime::Step(double unscaledDelta) {
    if (mShutDown) {
        return;
    }
    if (mInFrame) {
        LogLine(LogSeverity::Error, "CORE: Step called inside a frame; ignored");
        return;
    }
    // The negated comparison catches NaN as well as negatives, since every comparison with NaN is
    // false; isfinite then catches positive infinity.
    if (!(unscaledDelta >= 0.0) || !std::isfinite(unscaledDelta)) {
        LogLine(LogSeverity::Warning,
                "CORE: invalid frame delta " + std::to_string(unscaledDelta) + "; using 0");
        unscaledDelta = 0.0;
    }
    mInFrame = true;
    mTime.BeginFrame(unscaledDelta);
    // The cast relies on the enumerators being contiguous from 0 and declared in execution order,
    // with kFramePhaseCount matching them.
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        RunPhase(static_cast<FramePhase>(i));
    }
    mInFrame = false;
}

void Runtime::SetApplicationPaused(bool paused) {
    if (mShutDown || paused == mApplicationPaused) {
        return;
    }
    // Stored before delivery, so a handler that asks for the same state again returns at the check
    // above instead of recursing.
    mApplicationPaused = paused;
    mScene.DeliverApplicationPause(paused);
    onApplicationPause.Raise(paused);
}

RuntimeService* Runtime::FindService(std::type_index type) const {
    for (const auto& [key, service] : mServices) {
        if (key == type) {
            return service.get();
        }
    }
    return nullptr;
}

void Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> service) {
    // Service<S> adds a service only after its constructor returns. A service requested inside
    // that constructor is therefore stored earlier and, with teardown from the back, outlives the
    // one that asked for it.
    mServices.emplace_back(type, std::move(service));
}

void Runtime::Shutdown() {
    if (mShutDown) {
        return;
    }
    mScene.DestroyEverything();
    // Services go after the objects, so that they see every object's destruction, and newest first,
    // since a later service may lean on an earlier one.
    while (!mServices.empty()) {
        // The entry leaves the list before the destructor runs, so a lookup from that destructor
        // cannot return the service being destroyed. A service created there is picked up by the
        // loop.
        auto service = std::move(mServices.back().second);
        mServices.pop_back();
        service.reset();
    }
    mShutDown = true;
    // Fresh lists replace the old ones rather than clearing mPhases, so AddPhaseCallback can still
    // index by phase after shutdown.
    for (auto& callbacks : mPhases) {
        callbacks = std::make_shared<PhaseCallbacks>();
    }
}

}  // namespace engine
