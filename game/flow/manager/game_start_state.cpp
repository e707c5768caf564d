/*
 * Turns the end of the opening animation into one game start per run. State updates wait for the
 * animation to play through and then call StartGameOnce, which raises the start event, asks for
 * the first wave and, for a returning player, handles the time away. GameMgr::Update calls the
 * same method when there is no usable opening.
 */
#include "game/flow/manager/game_start_state.h"

#include <atomic>
#include <memory>

#include "framework/log/debuger.h"
#include "framework/singleton/singleton_run.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/data_response.h"

namespace {

// The run whose game has started (0: none). Once per run rather than once per process, so every new
// engine runtime (a test case) starts its own game.
std::uint64_t gStartedRun = 0;

}  // namespace

void GameStartState::RegisterBehaviour() {
    engine::StateMachineBehaviour::Register(kName, [] { return std::make_unique<GameStartState>(); });
}

bool GameStartState::HasStarted() {
    const std::uint64_t run = singleton_detail::CurrentRunId();
    return run != 0 && gStartedRun == run;
}

bool GameStartState::StartGameOnce() {
    const std::uint64_t run = singleton_detail::CurrentRunId();
    if (!EnterGameFlag::IsSet() || run == 0 || gStartedRun == run) {
        return false;
    }
    // The run is marked before any event is raised, so a listener that calls back in cannot start
    // the game twice.
    gStartedRun = run;
    DataResponse::onStartGame.Raise();
    DataMgr* data = DataMgr::Instance();
    if (data != nullptr && DataResponse::onTriggerCloudShow.HasSubscribers()) {
        DataResponse::onTriggerCloudShow.Raise(CloudMsg{data->GetClouds(LetterType::PollLetter, 0)});
    }
    if (data != nullptr && !GameFlags::IsNewer()) {
        data->OffReturn();
    }
    Debuger::Log("Start Game!");
    return true;
}

void GameStartState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                   int layer) {
    (void)animator;
    (void)layer;
    // A value of 1 is one full pass. Later updates may call again: StartGameOnce refuses until the
    // data is ready and after it has succeeded.
    if (state.normalizedTime >= 1.0f) {
        StartGameOnce();
    }
}
