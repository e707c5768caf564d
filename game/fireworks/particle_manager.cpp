/*
 * Keeps handles to the systems passed to AddParticleSystem until Update finds one dead or its
 * handle empty, then drops the entry and destroys the object if it still exists.
 */
#include "game/fireworks/particle_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"

void ParticleManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad(true);
    engine::GameObject* holderObject = gameObject()->scene().CreateGameObject("__ParticleHolder");
    if (holderObject != nullptr) {
        holderObject->SetDontDestroyOnLoad(true);
        m_Holder = holderObject->transform();
    }
}

void ParticleManager::AddParticleSystem(engine::ParticleSystem* ps, bool placeOnHolder) {
    if (ps == nullptr) {
        return;
    }
    if (placeOnHolder && m_Holder.Get() != nullptr) {
        ps->transform()->SetParent(m_Holder.Get(), true);
    }
    m_ActiveParticleSystems.emplace_back(ps);
}

void ParticleManager::Update() {
    // Walks backwards so that erase shifts only entries already visited. Testing before the
    // decrement also ends the loop correctly at size 0, where an unsigned index could not go below
    // zero.
    for (std::size_t i = m_ActiveParticleSystems.size(); i-- > 0;) {
        engine::ParticleSystem* ps = m_ActiveParticleSystems[i].Get();
        if (ps != nullptr && ps->IsAlive(true)) {
            continue;
        }
        m_ActiveParticleSystems.erase(m_ActiveParticleSystems.begin() + static_cast<std::ptrdiff_t>(i));
        if (ps != nullptr) {
            engine::Destroy(ps->gameObject());
        }
    }
}
