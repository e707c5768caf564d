/*
 * Ties a simulated native side to a running game: its pause requests go to the runtime, the
 * frame's input phase advances it, and NativeSide shares ownership of it.
 */
#include "game/sdk/desktop/desktop_native_side.h"

#include "engine/core/runtime.h"
#include "game/sdk/native_side.h"

std::unique_ptr<DesktopNativeSide> DesktopNativeSide::Install(engine::Runtime& runtime,
                                                              SimulatedNativeConfig config,
                                                              std::shared_ptr<UrlOpener> urlOpener) {
    std::unique_ptr<DesktopNativeSide> installed(new DesktopNativeSide());
    SimulatedNativeSide::Host host;
    host.setApplicationPaused = [&runtime](bool paused) { runtime.SetApplicationPaused(paused); };
    host.urlOpener = std::move(urlOpener);
    installed->mSide = std::make_shared<SimulatedNativeSide>(std::move(config), std::move(host));
    // The input phase comes before every update: an answer posted by a tick is delivered by the
    // bridge's update in the same frame.
    installed->mTick = runtime.AddPhaseCallback(
        engine::FramePhase::Input,
        [side = installed->mSide.get(), &runtime] { side->Tick(runtime.time().unscaledTime()); });
    NativeSide::Install(installed->mSide);
    return installed;
}

DesktopNativeSide::~DesktopNativeSide() {
    // Stopped first, because the tick callback holds a raw pointer to the side, which may be freed
    // once this object releases it.
    mTick.Unsubscribe();
    mSide->DetachHost();
    // Uninstalls only its own side, so a channel that replaced it in the meantime stays installed.
    if (NativeSide::Installed() == mSide) {
        NativeSide::Install(nullptr);
    }
}
