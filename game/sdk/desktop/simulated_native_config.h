#pragma once
// The settings of the desktop's simulated native side: what it answers and how its ads behave.
//
//   SimulatedNativeConfig config = LoadSimulatedNativeConfig();   // "native/simulation.json", or defaults
//
// The settings file is an optional JSON object in the data folder, read key by key over the defaults
// below (a bad key is logged and skipped):
//   {"enterType": 0, "video": "fail", "answerOrder": "beforeResume", "interstitial": "noPause",
//    "videoLoadSeconds": 1, "videoPlaySeconds": 3, "openLinks": true}
// Its scripted modes let a player or a test walk every path the game must handle: a video that fails,
// one the network refuses, one whose answer never comes, answers before or after the game resumes,
// and an interstitial that never appears.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform_info.h"

// What a shown rewarded video ends with.
enum class SimulatedVideoOutcome {
    Complete,  // "onVideoComplete" with the placement
    Fail,      // "onVideoFailed" after playing
    Refuse,    // the show call itself fails, as a network that refuses would make it
    NoAnswer,  // plays, then no message at all
};

// When the answer of a finished video reaches the game, relative to the resume of the application.
enum class SimulatedAnswerOrder { AfterResume, BeforeResume };

enum class SimulatedInterstitialMode {
    Show,     // covers the game (application pause) on the frame after the request
    NoPause,  // accepted but never appears
};

struct SimulatedNativeConfig {
    // The answer of "InitGameSDK": the ids of the simulated services.
    std::string initResult = "sim_ads,sim_analytics,sim_push";
    int enterType = 1;  // "GetEnterType": 0 simulates a start from a push notification
    // "GetAppVersion": the build's own version unless set.
    std::string appVersion;
    // "GetOSVersion": this machine's description unless set.
    std::string osVersion;
    // Delivered as "GetAdServerConfig" right after init; nothing is delivered when unset.
    std::optional<std::string> adServerConfig =
        std::string(R"({"pushSwitch":"1","interstitialCD_SpeedUp":"0","interstitialTimeCD_SpeedUp":"0",)"
                    R"("interstitialCD_Offline":"0","interstitialTimeCD_Offline":"60"})");

    // Seconds of real time (the runtime's unscaled time).
    double videoLoadSeconds = 2.0;
    double videoPlaySeconds = 4.0;
    double interstitialLoadSeconds = 1.0;
    double interstitialPlaySeconds = 3.0;
    SimulatedVideoOutcome videoOutcome = SimulatedVideoOutcome::Complete;
    SimulatedAnswerOrder answerOrder = SimulatedAnswerOrder::AfterResume;
    SimulatedInterstitialMode interstitialMode = SimulatedInterstitialMode::Show;
    bool bannerAvailable = true;

    // Open the rating page and the contact e-mail in the desktop's browser or mail program. Off unless
    // the player turns it on; when off both are only logged.
    bool openLinks = false;
    std::string ratingUrl =
        "https://play.google.com/store/apps/details?id=" + std::string(engine::kAppIdentifier);

    // Files in the data folder: analytics as JSON lines, and the native device log. Each is moved to
    // "<name>.1" (replacing the older one) when it would grow past logRotateBytes.
    std::string analyticsLog = "native/analytics.jsonl";
    std::string deviceLog = "native/device.log";
    std::uintmax_t logRotateBytes = std::uintmax_t{1} << 20;
};

inline constexpr std::string_view kSimulatedNativeSettingsFile = "native/simulation.json";

// The defaults overlaid with the keys of `json` (logged and skipped when bad; text that is not a JSON
// object gives the defaults, logged).
SimulatedNativeConfig ParseSimulatedNativeConfig(std::string_view json);
// The settings file in the data folder over the defaults; the defaults when there is none.
SimulatedNativeConfig LoadSimulatedNativeConfig(std::string_view relativePath = kSimulatedNativeSettingsFile);
