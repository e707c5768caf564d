#pragma once
// ParticleManager: keeps the spawned burst copies under "__ParticleHolder" and destroys each one once
// its particles are gone (children included). A scene singleton that survives scene loads.
//
// Main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/handle.h"
#include "framework/singleton/scene_singleton.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ParticleManager : public SceneSingleton<ParticleManager> {
public:
    // Tracks the system for clean-up; with placeOnHolder it is moved under the holder, keeping its
    // world placement. Null is ignored.
    void AddParticleSystem(engine::ParticleSystem* ps, bool placeOnHolder);

    std::size_t activeCount() const { return m_ActiveParticleSystems.size(); }
    engine::Transform* holder() const { return m_Holder.Get(); }

protected:
    void OnInit() override;
    void Update() override;

private:
    std::vector<engine::Handle<engine::ParticleSystem>> m_ActiveParticleSystems;
    engine::Handle<engine::Transform> m_Holder;
};
