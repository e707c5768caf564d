/*
 * Tracks fired launchers through handles and lets callers visit their bursts. Adding a launcher
 * also subscribes to its end-of-life event, which takes it off the list again just before it is
 * destroyed. Visiting works on a copy of the list, so registrations made during the walk are not
 * visited until the next one.
 */
#include "game/fireworks/firework_emitter_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_names.h"

void FireworkEmitterManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad(true);
}

void FireworkEmitterManager::AddEmitterController(FireworkEmitterController* emitterController) {
    if (emitterController == nullptr) {
        return;
    }
    emitterController->onDestroyCallback.Add(this,
                                             &FireworkEmitterManager::OnEmitterControllerDestroyCallback);
    m_EmitterControllerList.emplace_back(emitterController);
}

void FireworkEmitterManager::OnEmitterControllerDestroyCallback(
    FireworkEmitterController& emitterController) {
    // Wrapped in a handle so that it can be compared with the list's entries.
    const engine::Handle<FireworkEmitterController> gone(&emitterController);
    std::erase(m_EmitterControllerList, gone);
}

void FireworkEmitterManager::ForeachEmitter(const ForeachCallback& onForeach) {
    if (!onForeach) {
        return;
    }
    // A snapshot: the callback may fire or finish launchers.
    const auto snapshot = m_EmitterControllerList;
    for (const auto& handle : snapshot) {
        FireworkEmitterController* controller = handle.Get();
        // A launcher may have gone since the snapshot was taken, or without raising its event.
        if (controller == nullptr) {
            continue;
        }
        const std::string nameID = FireworkNames::BareName(controller->name());
        for (FireworkEmitter& emitter : controller->fireworks) {
            onForeach(nameID, emitter);
        }
    }
}
