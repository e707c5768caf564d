#pragma once
// GameSystem: pauses the whole game through the time scale and sets the frame rate. A scene
// singleton created at start-up by the game manager; it lives for the whole process.
//
//   GameSystem::Instance()->PauseGame();    // time scale 0: every game-time countdown freezes
//   GameSystem::Instance()->ResumeGame();   // time scale 1
//
// Contracts:
// - OnInit (first access): the object survives scene loads and is hidden from the hierarchy; the
//   run-in-background option is turned off (ApplicationFlags). The engine has no scene-loaded
//   notifications yet, so there is nothing to register for them.
// - PauseGame() while paused and ResumeGame() while not paused do nothing; otherwise they set the time
//   scale to 0 / 1 and then raise onPauseGame / onResumeGame.
// - When the application goes to the background or returns it pauses / resumes the game, except on
//   iOS.
// - SetTimeScale(x) sets max(0, x); SetFrameRate(n) sets the target frame rate (n <= 0: as fast as
//   the platform goes).
// - Main thread only.

#include "engine/core/event.h"
#include "framework/singleton/scene_singleton.h"

class GameSystem final : public SceneSingleton<GameSystem> {
public:
    void InitSystem();
    void PauseGame();
    void ResumeGame();
    void SetFrameRate(int framesPerSecond);
    void SetTimeScale(float scale);

    bool IsPause() const { return m_IsPause; }

    engine::Event<> onPauseGame;
    engine::Event<> onResumeGame;

protected:
    void OnInit() override;
    void OnApplicationPause(bool paused) override;

private:
    bool m_IsPause = false;
};
