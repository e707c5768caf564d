#pragma once
// LifecycleObserver: lets engine services that keep per-object state (the routine scheduler, tweens)
// follow objects without the scene knowing those services. Register with Scene::AddObserver.
//
// Calls arrive synchronously on the main thread, inside the scene operation that caused them. An
// observer may call back into the scene.

namespace engine {

class GameObject;
class Object;

class LifecycleObserver {
public:
    virtual ~LifecycleObserver() = default;
    // `object` stopped being active in the hierarchy; its components already got OnDisable.
    virtual void OnDeactivated(GameObject& object) { (void)object; }
    // `object` (a game object or a component) is about to be freed; its OnDestroy calls have run.
    // For a game object, each of its components is reported first.
    virtual void OnDestroying(Object& object) { (void)object; }
};

}  // namespace engine
