#pragma once
// SimulatedAdOverlay: the presenter that draws what the simulated native side puts over the desktop
// game, with the engine's UI, on a canvas of its own above everything the game draws.
//
//   std::unique_ptr<DesktopNativeSide> native = DesktopNativeSide::Install(runtime, config);
//   native->Side().SetPresenter(SimulatedAdOverlay::Create(runtime, native->SharedSide()));
//
// What it shows:
// - The ad ("ad"): a dark backdrop over the whole screen that takes every touch, so nothing reaches the
//   game or its windows; a panel with "simulated ad", the kind ("rewarded video" / "interstitial"), the
//   placement and the whole seconds left in a ring that empties with them; and a close button
//   ("ad/btn_close") in the top-right corner that ends the ad early through
//   SimulatedNativeSide::CancelAd (a rewarded video then fails as "cancelled"). Shown on OnAdShown,
//   counted down on OnAdCountdown, hidden on OnAdHidden.
// - The banners ("banner_bottom", "banner_native"): strips kBannerHeight design units high labelled
//   "simulated banner" / "simulated native banner", where the game's position says: "bottom" and "top"
//   span the width; "bottom_left", "bottom_right", "top_left" and "top_right" are kBannerWidth wide in
//   that corner. Any other position is logged and shows at the bottom. A banner takes the touches on
//   it, as a banner view over the game does. The ad covers the banners.
//
// The canvas: a screen-space overlay root named kObjectName, sorted at kSortingOrder (above every
// window layer, for pointers too) and drawn after every camera, so it is above the game's UI root. It
// is laid out at the 1080 x 1920 design size and scaled to fit any window whole. It survives scene
// loads. Nothing in it depends on game time: it counts, draws and takes clicks while the application
// is paused (which the ad does). Without a drawing device everything but the drawing still runs.
//
// Contracts: Create builds the objects in the runtime's scene at once (hidden until something shows).
// Every call also writes LoggingAdPresenter's line, so a run that draws nothing still tells. The
// objects belong to the scene; once they are gone the calls only log. The side is held weakly (it
// holds the presenter). Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "game/sdk/desktop/simulated_ad_presenter.h"

namespace engine {
class GameObject;
class RectTransform;
class Runtime;
class Text;
class UIImage;
}  // namespace engine

class SimulatedNativeSide;

class SimulatedAdOverlay final : public SimulatedAdPresenter {
public:
    static constexpr std::string_view kObjectName = "[SimulatedAdOverlay]";
    static constexpr int kSortingOrder = 30000;
    // A 320 x 50 banner at three pixels per point, in design units.
    static constexpr float kBannerWidth = 960.0f;
    static constexpr float kBannerHeight = 150.0f;

    static std::shared_ptr<SimulatedAdOverlay> Create(engine::Runtime& runtime,
                                                      std::weak_ptr<SimulatedNativeSide> side);
    ~SimulatedAdOverlay() override;
    SimulatedAdOverlay(const SimulatedAdOverlay&) = delete;
    SimulatedAdOverlay& operator=(const SimulatedAdOverlay&) = delete;

    void OnAdShown(const SimulatedAdState& state) override;
    void OnAdCountdown(const SimulatedAdState& state) override;
    void OnAdHidden(const SimulatedAdState& state, bool cancelled) override;
    void OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) override;

    // The overlay's root object (null once the scene has destroyed it).
    engine::GameObject* Root() const { return mRoot.Get(); }

private:
    explicit SimulatedAdOverlay(std::weak_ptr<SimulatedNativeSide> side);
    void Build(engine::Runtime& runtime);
    void ShowCountdown(int seconds);
    void PlaceBanner(engine::RectTransform& banner, std::string_view position);

    std::weak_ptr<SimulatedNativeSide> mSide;
    LoggingAdPresenter mLog;  // the same facts in the log, for runs that draw nothing
    engine::Handle<engine::GameObject> mRoot;
    engine::Handle<engine::GameObject> mAd;
    engine::Handle<engine::Text> mKind;
    engine::Handle<engine::Text> mPlacement;
    engine::Handle<engine::Text> mCountdown;
    engine::Handle<engine::UIImage> mRingFill;
    engine::Handle<engine::Text> mSecondsCaption;
    engine::Handle<engine::Text> mHint;
    engine::Handle<engine::GameObject> mBottomBanner;
    engine::Handle<engine::GameObject> mNativeBanner;
    engine::Subscription mCloseClicked;
    int mTotalSeconds = 0;  // of the ad on screen
};
