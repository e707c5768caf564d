#pragma once
// The game manager's three relay events, through which UI and firework events reach the data manager
// (GameMgr::onGameMgrLvUp and the others name these). They live here, below both managers, so the data
// manager can subscribe without depending on the game manager.
//
// Contracts: as engine::Event. Main thread only.

#include "engine/core/event.h"
#include "game/flow/game_response_args.h"

class GameMgrRelays {
public:
    // The role level-up button: DataMgr::OnClickRoleLvUp.
    static inline engine::Event<> onGameMgrLvUp;
    // The rating prompt was answered: DataMgr::OnGuideComplete.
    static inline engine::Event<const CommendOperationArgs&> onGuideComplete;
    // A blast of a firework damaged the clouds (the player's own are paid): DataMgr::OnPlayerFireworksBoom.
    static inline engine::Event<const FireworkParticleRealExplodeArgs&> onPlayerFireworksBoom;
};
