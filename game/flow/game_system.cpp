/*
 * Pausing here is a latch over the engine's time scale. The first pause request sets the scale to
 * 0 and raises its event, repeats return early, and resuming mirrors this. The application's own
 * pause notification goes through the same two methods, so listeners hear it just as they hear a
 * manual pause.
 */
#include "game/flow/game_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/platform/platform_info.h"
#include "framework/app_flags/object_flags.h"

namespace {

engine::GameTime& TimeOf(const engine::Component& component) {
    return component.gameObject()->scene().runtime().time();
}

}  // namespace

void GameSystem::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    SetHiddenInHierarchy(*gameObject(), true);
    ApplicationFlags::SetRunInBackground(false);
}

void GameSystem::InitSystem() {
    ApplicationFlags::SetRunInBackground(false);
}

void GameSystem::PauseGame() {
    if (m_IsPause) {
        return;
    }
    TimeOf(*this).SetTimeScale(0.0);
    // The flag is set before the event is raised, so a listener that calls PauseGame again stops
    // at the guard above.
    m_IsPause = true;
    onPauseGame.Raise();
}

void GameSystem::ResumeGame() {
    if (!m_IsPause) {
        return;
    }
    // The scale becomes exactly 1; a value set through SetTimeScale before the pause is not
    // brought back.
    TimeOf(*this).SetTimeScale(1.0);
    m_IsPause = false;
    onResumeGame.Raise();
}

void GameSystem::SetFrameRate(int framesPerSecond) {
    TimeOf(*this).SetTargetFrameRate(framesPerSecond);
}

void GameSystem::SetTimeScale(float scale) {
    // max(0, x) also turns NaN into 0.
    TimeOf(*this).SetTimeScale(std::max(0.0, static_cast<double>(scale)));
}

void GameSystem::OnApplicationPause(bool paused) {
    // iOS pauses the app's loop itself; the time scale is left alone there.
    if constexpr (!engine::IsIOS()) {
        if (paused) {
            PauseGame();
        } else {
            ResumeGame();
        }
    } else {
        (void)paused;
    }
}
