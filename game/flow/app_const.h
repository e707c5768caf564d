#pragma once
// AppConst: the application's constants and the few settings that change at run time (the version
// reported by the native side, the ad cool-downs of the ad server configuration).
//
// Contracts: the mutable values are main-thread only. DataPath() may be called from any thread.

#include <string>
#include <string_view>

class AppConst {
public:
    // The application version. "alpha" until the native side reports one (when the save record is
    // read or created); shown by the settings panel.
    static inline std::string GameVerison = "alpha";

    // Cool-down arguments of the interstitial ads: of the 2x boost, the poll letter and the postcard,
    // and of the offline reward. Replaced by the ad server configuration
    // ("interstitialCD_SpeedUp", "interstitialTimeCD_SpeedUp", "interstitialCD_Offline",
    // "interstitialTimeCD_Offline").
    static inline int AdInterstitialBoostCD = 0;
    static inline int AdInterstitialBoostTimeCD = 0;
    static inline int AdInterstitialOffLineCD = 0;
    static inline int AdInterstitialOffLineTimeCD = 60;

    // Ad placement keys.
    static constexpr std::string_view AdInterstitialBoostKey = "interstitial_speedup";
    static constexpr std::string_view AdInterstitialOffLineKey = "interstitialtime_offline";
    static constexpr std::string_view AdInterstitialPollLetterKey = "interstitial_pollletter";
    static constexpr std::string_view AdInterstitialPostCardKey = "interstitial_postcard";
    static constexpr std::string_view AdRewardVideoKey = "rewardvideo";
    static constexpr std::string_view AdPollLetterVideoKey = "rewardvideo";
    static constexpr std::string_view AdPostCardVideoKey = "rewardvideo";

    // The key of the save record's plain copy in the key-value settings.
    static constexpr std::string_view ArchiveKey = "djicq";

    // The save folder inside the persistent data folder, for the data folder's file helpers
    // ("lund/pomt.txt").
    static constexpr std::string_view DataFolderName = "lund";

    // The persistent data folder, then "/lund/": where the save file lives.
    static std::string DataPath();
};
