#pragma once
// ADStateChecker: the availability listeners of the ad placements, one list per placement key and
// kind (rewarded video, interstitial), each with the availability it was last told.
//
//   const auto id = checker.Add(AdKind::Video, "rewardvideo", [](bool available) { ... });
//   checker.Report(AdKind::Video, "rewardvideo", true, /*force=*/false);   // tells only a change
//   checker.Remove(AdKind::Video, "rewardvideo", id);
//
// Contracts:
// - A key's last state starts false when its first listener is added; removing its last listener
//   drops the key, so a later add starts from false again.
// - Report with force = false tells the key's listeners only when `available` differs from their last
//   state; force = true always tells them. Either way the state is stored first. Keys without
//   listeners are not stored.
// - Listeners run in the order they were added; one added or removed while a report runs takes effect
//   from the next report. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

enum class AdKind { Video, Interstitial };

class ADStateChecker {
public:
    using Listener = std::function<void(bool available)>;

    // Returns the id for Remove (0 for an empty listener, which is not added).
    std::uint64_t Add(AdKind kind, std::string_view key, Listener listener);
    // True when the listener was still there.
    bool Remove(AdKind kind, std::string_view key, std::uint64_t id);
    void Report(AdKind kind, std::string_view key, bool available, bool force);

    // The key's last state, or nothing while it has no listeners.
    std::optional<bool> LastState(AdKind kind, std::string_view key) const;
    std::size_t ListenerCount(AdKind kind, std::string_view key) const;

private:
    struct CheckCallbackInfo {
        engine::Event<bool> onStateChanged;
        bool lastCheckState = false;
    };
    using Map = std::map<std::string, CheckCallbackInfo, std::less<>>;

    Map& MapOf(AdKind kind) { return kind == AdKind::Video ? mVideo : mInterstitial; }
    const Map& MapOf(AdKind kind) const { return kind == AdKind::Video ? mVideo : mInterstitial; }

    Map mVideo;
    Map mInterstitial;
};
