#pragma once
// Runtime: one running instance of the engine. It owns the scene, the frame time and the engine
// services (the routine scheduler and whatever later modules add), and runs one frame per Step.
//
//   engine::Runtime runtime;            // becomes Runtime::Current()
//   ... build the scene ...
//   runtime.Step(1.0 / 45.0);           // exactly one frame of that length
//   runtime.SetApplicationPaused(true); // the app went to the background
//
// Frame order of Step (README.md has the details):
//   Input -> Update (pending Starts, then Update) -> Routines -> Tweens -> LateUpdate -> Draw
//   -> EndOfFrame (end-of-frame routines) -> DestroyQueue (deferred Destroy)
// Modules plug into a phase with AddPhaseCallback; inside a phase the built-in step (Starts/Update,
// LateUpdate, the destroy queue) comes first, then the callbacks by ascending order, then by the order
// they were added. A callback added during a phase runs from the next frame on; one removed during a
// phase may still run in it.
//
// Contracts:
// - The newest live runtime is Runtime::Current() (used by the static conveniences: GameObject::Create,
//   GameObject::Find, Time). Destroying it makes the one before current again, so tests can make a
//   fresh runtime per case.
// - Step must not be called from inside a frame (refused, logged). A negative or NaN delta counts as 0.
//   Step after Shutdown does nothing.
// - SetApplicationPaused(paused) delivers OnApplicationPause(paused) to every awoken component of an
//   active object, in hierarchy order, then raises onApplicationPause. Repeating the current state does
//   nothing.
// - Shutdown (also run by the destructor) destroys every object with OnDisable and OnDestroy, then
//   the services in reverse order of creation.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/subscription.h"
#include "engine/time/game_time.h"

namespace engine {

enum class FramePhase : std::uint8_t {
    Input,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Draw,
    EndOfFrame,
    DestroyQueue
};
inline constexpr std::size_t kFramePhaseCount = 8;

// An engine service owned by a runtime (Runtime::Service<T>). T is constructed with the Runtime&.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime, or null.
    static Runtime* Current();

    Scene& scene() { return mScene; }
    GameTime& time() { return mTime; }

    void Step(double unscaledDelta);
    bool inFrame() const { return mInFrame; }
    // The phase that is running (meaningful while inFrame()).
    FramePhase phase() const { return mPhase; }

    Subscription AddPhaseCallback(FramePhase phase, std::function<void()> callback, int order = 0);

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return mApplicationPaused; }
    // Raised after the components got OnApplicationPause (for services such as audio).
    Event<bool> onApplicationPause;

    // The runtime's service of type S, created on first use.
    template <class S>
    S& Service() {
        static_assert(std::is_base_of_v<RuntimeService, S>, "a runtime service derives from RuntimeService");
        if (RuntimeService* existing = FindService(typeid(S))) {
            return static_cast<S&>(*existing);
        }
        auto created = std::make_unique<S>(*this);
        S& service = *created;
        AddService(typeid(S), std::move(created));
        return service;
    }
    template <class S>
    S* FindService() const {
        return static_cast<S*>(FindService(typeid(S)));
    }

    void Shutdown();
    bool isShutDown() const { return mShutDown; }

private:
    struct PhaseCallbacks;

    RuntimeService* FindService(std::type_index type) const;
    void AddService(std::type_index type, std::unique_ptr<RuntimeService> service);
    void RunPhase(FramePhase phase);

    Scene mScene;
    GameTime mTime;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> mServices;
    std::vector<std::shared_ptr<PhaseCallbacks>> mPhases;
    Runtime* mPrevious = nullptr;
    FramePhase mPhase = FramePhase::Input;
    bool mInFrame = false;
    bool mApplicationPaused = false;
    bool mShutDown = false;
};

// Finds in the current runtime's scene (Scene::FindObjectOfType / FindObjectsOfType); nothing without
// a current runtime.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->scene().FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->scene().FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
