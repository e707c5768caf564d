#pragma once
// The desktop game's native side: the simulated native side, driven by a running game.
//
//   // in the game's set-up (game/boot), unless the player asked for --no-native:
//   std::unique_ptr<DesktopNativeSide> native =
//       DesktopNativeSide::Install(runtime, LoadSimulatedNativeConfig());
//   native->Side().SetPresenter(SimulatedAdOverlay::Create(runtime, native->SharedSide()));  // draws ads
//
// Contracts:
// - Install makes the side, installs it as the NativeSide (so SDKManager::Instance() creates the
//   Android bridge over it), pauses and resumes the game through the runtime's application pause path,
//   and ticks the side at the start of every frame (input phase) on the runtime's unscaled time, so
//   ads play in real time while the game is paused. The host must keep running frames while the
//   application is paused (the desktop host does), or an ad would never end.
// - Keep the returned object for as long as the runtime runs. Destroying it stops the ticking, lets go
//   of the runtime and uninstalls the side (a bridge that holds it keeps a side that no longer pauses
//   anything). Main thread only.

#include <memory>

#include "engine/core/subscription.h"
#include "game/sdk/desktop/simulated_native_side.h"

namespace engine {
class Runtime;
}

class DesktopNativeSide {
public:
    static std::unique_ptr<DesktopNativeSide> Install(engine::Runtime& runtime, SimulatedNativeConfig config,
                                                      std::shared_ptr<UrlOpener> urlOpener = nullptr);
    ~DesktopNativeSide();
    DesktopNativeSide(const DesktopNativeSide&) = delete;
    DesktopNativeSide& operator=(const DesktopNativeSide&) = delete;

    SimulatedNativeSide& Side() { return *mSide; }
    const std::shared_ptr<SimulatedNativeSide>& SharedSide() const { return mSide; }

private:
    DesktopNativeSide() = default;

    std::shared_ptr<SimulatedNativeSide> mSide;
    engine::Subscription mTick;
};
