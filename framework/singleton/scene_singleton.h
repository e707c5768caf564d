#pragma once
// SceneSingleton<T>: the base of the game's scene managers (UIManager, SoundManager, GameSystem, ...).
// One registered instance per T, found in the scene or created on first access.
//
//   class SoundManager : public SceneSingleton<SoundManager> {
//   protected:
//       void OnInit() override { ... }   // once per instance, on its first access or creation
//   };
//   SoundManager* sound = SoundManager::Instance();                 // finds or creates "[SoundManager]"
//   SoundManager* maybe = SoundManager::InstanceNotAutoCreate();    // never creates
//
// Contracts:
// - Instance(): the registered instance; otherwise the first active T in the scene (registered and
//   initialised); otherwise a new scene object named "[" + T's name without namespace + "]" with a T
//   added to it. Null only when no runtime is current.
// - The creation step (Awake) registers the component and runs Init() when no instance is registered
//   yet; an extra T stays unregistered. Subclasses that override Awake or OnDestroy must call the
//   base version.
// - Init() runs OnInit() once per instance; later calls do nothing.
// - Destroying the registered instance clears the registration (the next Instance() makes a fresh
//   one). Destroying an unregistered extra leaves the registered instance alone.
// - The base does not keep its object across scene loads; OnInit does that where a manager needs it.
// - Main thread only.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "framework/singleton/singleton_run.h"
#include "framework/singleton/type_name.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* held = sInstance.Get()) {
            return held;
        }
        engine::Scene* scene = singleton_detail::CurrentScene();
        if (scene == nullptr) {
            return nullptr;
        }
        if (T* found = scene->FindObjectOfType<T>()) {
            sInstance = found;
            found->Init();
            return found;
        }
        engine::GameObject* go = scene->CreateGameObject("[" + std::string(ShortTypeName<T>()) + "]");
        if (go == nullptr) {
            return nullptr;
        }
        T* added = go->AddComponent<T>();
        if (added != nullptr && sInstance.Get() == nullptr) {
            sInstance = added;
        }
        return sInstance.Get();
    }

    static T* InstanceNotAutoCreate() { return sInstance.Get(); }

    void Init() {
        if (!m_IsSingletonInit) {
            m_IsSingletonInit = true;
            OnInit();
        }
    }

protected:
    SceneSingleton() = default;

    void Awake() override {
        if (sInstance.Get() == nullptr) {
            sInstance = static_cast<T*>(this);
            Init();
        }
    }

    void OnDestroy() override {
        m_IsSingletonInit = false;
        if (sInstance.Get() == this) {
            sInstance.Reset();
        }
    }

    virtual void OnInit() {}

private:
    static inline engine::Handle<T> sInstance;  // the registered instance (_instance)
    bool m_IsSingletonInit = false;
};
