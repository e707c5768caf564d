#pragma once
// What the desktop shows of the simulated native side: the ad covering the game ("simulated ad" with
// a countdown) and the banner strips.
//
// The simulated side reports every change to a presenter. The running game's is SimulatedAdOverlay
// (simulated_ad_overlay.h), which draws them and ends an ad early with SimulatedNativeSide::CancelAd
// from its close button; a side without one has a LoggingAdPresenter, which writes the facts to the log
// (the overlay writes the same lines).
//
// Contracts: called on the main thread, from the frame's input phase (ads) or from the native call
// that changed a banner, never with a lock of the simulated side held.

#include <string>
#include <string_view>

enum class SimulatedAdKind { RewardedVideo, Interstitial };
enum class SimulatedBanner { Bottom, Native };

struct SimulatedAdState {
    SimulatedAdKind kind = SimulatedAdKind::RewardedVideo;
    std::string placement;
    int remainingSeconds = 0;  // whole seconds left, rounded up
};

class SimulatedAdPresenter {
public:
    virtual ~SimulatedAdPresenter() = default;
    // An ad covers the game from now on.
    virtual void OnAdShown(const SimulatedAdState& state) = 0;
    // The whole seconds left changed.
    virtual void OnAdCountdown(const SimulatedAdState& state) = 0;
    // The ad is gone (played to its end, or cancelled).
    virtual void OnAdHidden(const SimulatedAdState& state, bool cancelled) = 0;
    virtual void OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) = 0;
};

// Logs each change ("SIM: simulated ad ..."): information lines, so the game's warning level hides them.
class LoggingAdPresenter final : public SimulatedAdPresenter {
public:
    void OnAdShown(const SimulatedAdState& state) override;
    void OnAdCountdown(const SimulatedAdState& state) override;
    void OnAdHidden(const SimulatedAdState& state, bool cancelled) override;
    void OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) override;
};

std::string_view SimulatedAdKindName(SimulatedAdKind kind);
