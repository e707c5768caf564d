/*
 * Writes the events of the simulated ads and banners to the log, one line per event starting with
 * "SIM:", with a readable name for the ad's kind. It keeps no state, so the calls may come in any
 * order.
 */
#include "game/sdk/desktop/simulated_ad_presenter.h"

#include "framework/log/debuger.h"

std::string_view SimulatedAdKindName(SimulatedAdKind kind) {
    return kind == SimulatedAdKind::RewardedVideo ? "rewarded video" : "interstitial";
}

void LoggingAdPresenter::OnAdShown(const SimulatedAdState& state) {
    Debuger::Log("SIM: simulated ad (", SimulatedAdKindName(state.kind), " \"", state.placement,
                 "\") shown, ", state.remainingSeconds, " s");
}

void LoggingAdPresenter::OnAdCountdown(const SimulatedAdState& state) {
    Debuger::Log("SIM: simulated ad ", state.remainingSeconds, " s");
}

void LoggingAdPresenter::OnAdHidden(const SimulatedAdState& state, bool cancelled) {
    Debuger::Log("SIM: simulated ad (", SimulatedAdKindName(state.kind), " \"", state.placement, "\") ",
                 cancelled ? "cancelled" : "ended");
}

void LoggingAdPresenter::OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) {
    // The position is logged just for a shown banner; for a hidden one the line ends at "hidden",
    // whatever position was passed.
    Debuger::Log("SIM: ", banner == SimulatedBanner::Bottom ? "bottom" : "native", " banner ",
                 visible ? "shown at " : "hidden", visible ? position : std::string_view());
}
