#pragma once
// The game's boot: builds the entry objects of the game into a runtime's scene, so that the game
// manager's start step runs the start-up spine on the first frame.
//
//   GameBootOptions options;
//   options.assets = AssetRoot();          // the tables come from <assets>/Config
//   options.simulatedNative = !noNative;   // the desktop's simulated native side, or the base bridge
//   options.lockstepLoading = headless;    // the tables come in on fixed frames (a repeatable run)
//   BuildGameScene(runtime, options);      // before the first frame
//
// It makes, in this order:
// - the native side: with simulatedNative the desktop's simulated native side (its settings from
//   "native/simulation.json" in the data folder, or `nativeConfig` when given) is installed, so the
//   bridge becomes the Android bridge over it, and its ads and banners are drawn by a
//   SimulatedAdOverlay (a canvas above everything, hidden until an ad or a banner shows); otherwise
//   none, and the bridge is the base bridge;
// - "GameMgr", carrying DataMgr (its tables read from `assets`) and GameMgr, kept across scene loads;
// - "Biuding2d", the opening animation: an animator that idles until the trigger "EnterGame", then
//   plays the opening state (kOpeningSeconds long), whose GameStartState starts the game at its end.
//
// The boot also listens to DataResponse::onInitGameDataSuc (logging the ready game at normal level)
// so the game is entered once the data is ready, also before any screen listens; and, unless the game
// logic listener has taken DataMgr's initGameLogic hook, makes the ad manager at that step.
//
// Contracts: call once per runtime, before its first frame, on the main thread. The objects belong to
// the scene and go with it; so does the native side (uninstalled when the scene is torn down). Apart
// from that hidden overlay the boot adds nothing that draws, so a scene built before (the sky, the
// clouds, the sea) stays visible.

#include <filesystem>
#include <optional>

#include "game/sdk/desktop/simulated_native_config.h"

namespace engine {
class Runtime;
}

struct GameBootOptions {
    std::filesystem::path assets;
    bool simulatedNative = true;
    std::optional<SimulatedNativeConfig> nativeConfig;
    // The frame loop waits for the tables as they load (DataMgr::SetLockstepLoading), so the game is
    // ready on the same frame in every run. Headless runs want it; a window keeps drawing instead.
    bool lockstepLoading = false;
};

inline constexpr float kOpeningSeconds = 1.5f;

void BuildGameScene(engine::Runtime& runtime, const GameBootOptions& options);
