#pragma once
// FireworkEmitterManager: the launchers in flight. A launcher copy is registered when it is fired and
// leaves the registry when it finishes. A scene singleton that survives scene loads.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "framework/singleton/scene_singleton.h"

class FireworkEmitter;
class FireworkEmitterController;

class FireworkEmitterManager : public SceneSingleton<FireworkEmitterManager> {
public:
    using ForeachCallback = std::function<void(const std::string& nameID, FireworkEmitter& emitter)>;

    // Null is ignored.
    void AddEmitterController(FireworkEmitterController* emitterController);
    void OnEmitterControllerDestroyCallback(FireworkEmitterController& emitterController);
    // Every burst of every launcher in flight, with the launcher's firework name ("emitter_" removed).
    void ForeachEmitter(const ForeachCallback& onForeach);

    std::size_t count() const { return m_EmitterControllerList.size(); }

protected:
    void OnInit() override;

private:
    std::vector<engine::Handle<FireworkEmitterController>> m_EmitterControllerList;
};
