#pragma once
// PersistentSingleton<T>: the base of the managers that live for the whole run (GameMgr, DataMgr,
// SDKEventMgr). Created on first access, kept across scene loads, gone for good once destroyed.
//
//   DataMgr* data = DataMgr::Instance();   // null (with a warning) once the instance was destroyed
//   DataMgr* maybe = DataMgr::InstanceNotAutoCreate();   // never creates, never warns
//
// Contracts:
// - Instance(): the held instance; otherwise the first active T in the scene; otherwise a new scene
//   object "(singleton)" + T's full type name with a T added to it, marked to survive scene loads.
//   When two or more T exist in the scene, "there should never be more than one singleton!" is
//   logged and the first one found is used. Null when no runtime is current.
// - Once the held instance is destroyed, Instance() logs "<T> singleton already destroyed! returning
//   null." and returns null for the rest of the run. A run is one engine Runtime: a new Runtime (a
//   new game, or the next test case) starts without the mark. Destroying an extra T that is not the
//   held instance changes nothing.
// - Instance() serialises creation with a per-type lock; the scene itself is main-thread only, so in
//   practice it is called on the main thread. Subclasses that override OnDestroy must call the base.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "framework/singleton/singleton_run.h"
#include "framework/singleton/type_name.h"

template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        const std::uint64_t run = singleton_detail::CurrentRunId();
        if (run != 0 && sQuittingRun.load(std::memory_order_acquire) == run) {
            Debuger::LogWarning(TypeName<T>(), " singleton already destroyed! returning null.");
            return nullptr;
        }
        // Recursive: creating T runs its Awake, which may ask for the instance again.
        std::lock_guard<std::recursive_mutex> lock(_lock);
        if (T* held = _instance.Get()) {
            return held;
        }
        engine::Scene* scene = singleton_detail::CurrentScene();
        if (scene == nullptr) {
            return nullptr;
        }
        const auto found = scene->FindObjectsOfType<T>();
        if (!found.empty()) {
            Hold(found.front(), run);
            if (found.size() > 1) {
                Debuger::LogError("there should never be more than one singleton!");
                return found.front();
            }
            Debuger::Log(TypeName<T>(), " singleton already created!");
            return found.front();
        }
        engine::GameObject* go = scene->CreateGameObject("(singleton)" + std::string(TypeName<T>()));
        if (go == nullptr) {
            return nullptr;
        }
        go->SetDontDestroyOnLoad();
        T* added = go->AddComponent<T>();
        if (added == nullptr) {
            return nullptr;
        }
        Hold(added, run);
        Debuger::Log(TypeName<T>(), " is instance");
        return added;
    }

    // The held instance, or the first T in the scene (then held); never creates one and never logs,
    // so code that only reads from the manager cannot make a second one before the game makes it.
    static T* InstanceNotAutoCreate() {
        std::lock_guard<std::recursive_mutex> lock(_lock);
        if (T* held = _instance.Get()) {
            return held;
        }
        const std::uint64_t run = singleton_detail::CurrentRunId();
        engine::Scene* scene = singleton_detail::CurrentScene();
        if (scene == nullptr || (run != 0 && sQuittingRun.load(std::memory_order_acquire) == run)) {
            return nullptr;
        }
        const auto found = scene->FindObjectsOfType<T>();
        if (found.empty()) {
            return nullptr;
        }
        Hold(found.front(), run);
        return found.front();
    }

protected:
    PersistentSingleton() = default;

    void OnDestroy() override {
        std::lock_guard<std::recursive_mutex> lock(_lock);
        if (_instance.Get() == this) {
            sQuittingRun.store(sHeldRun, std::memory_order_release);
            _instance.Reset();
        }
    }

private:
    static void Hold(T* instance, std::uint64_t run) {
        _instance = instance;
        sHeldRun = run;
    }

    static inline engine::Handle<T> _instance;
    static inline std::uint64_t sHeldRun = 0;  // the run the held instance belongs to
    // gameIsQuitting, per run: the run whose instance was destroyed (0: none).
    static inline std::atomic<std::uint64_t> sQuittingRun{0};
    static inline std::recursive_mutex _lock;
};
