#pragma once
// GameStartState: the behaviour of the opening animation's state. When the state reaches its end
// (normalised time 1) and the game has been entered, the game starts: the unlocked shooters begin
// (onStartGame), the first wave of clouds is drawn (onTriggerCloudShow) and a returning player gets the
// offline check; "Start Game!" is logged.
//
//   // the controller of "Biuding2d": {"name": "opening", "behaviours": ["GameStartState"], ...}
//   GameStartState::RegisterBehaviour();   // once, before the animator plays (the game manager does it)
//
// Contracts: the game starts once per run, however often the state is entered or updated
// (StartGameOnce answers whether this call started it). Main thread only.

#include "engine/ui/animation/animator.h"

class GameStartState final : public engine::StateMachineBehaviour {
public:
    static constexpr const char* kName = "GameStartState";

    // Makes the behaviour known to controllers by kName.
    static void RegisterBehaviour();
    // The start of play, unless it already happened in this run.
    static bool StartGameOnce();
    // Whether the game of this run has started.
    static bool HasStarted();

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
};
