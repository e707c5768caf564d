#pragma once
// What DataMgr needs from parts of the game that sit above it (the native bridge, the game manager,
// the game logic listener, the ad side). Each fills in its part when it starts and clears it when it
// goes; DataMgr::Hooks() holds them. Main thread only.
//
// Without a hook:
// - getAppVersion: the version this build reports on the desktop (engine::kAppVersion), as the
//   simulated native side would;
// - initGameLogic, startAnimator, playBanner, setPush, cloudOver: nothing happens at that step.

#include <functional>
#include <string>

struct DataMgrHooks {
    // SDKManager.GetAppVersion: the app version the native side reports.
    std::function<std::string()> getAppVersion;
    // First step of ReadyGame: initialise the game logic listener and subscribe the data manager's
    // window handlers to the window manager's immediate shown / hidden notifications.
    std::function<void()> initGameLogic;
    // GameMgr.StartAnimator: fire the opening animation's "EnterGame" trigger.
    std::function<void()> startAnimator;
    // PlayBanner: show the bottom banner ad when the native side allows one. Called 2 s of game time
    // after the game is ready, then every 150 s.
    std::function<void()> playBanner;
    // SDKManager.OpenPush (true) / ClosePush (false).
    std::function<void(bool on)> setPush;
    // GameMgr.OnCloudOver: the letter draw that waited for the offline reward to be collected.
    std::function<void()> cloudOver;
};
