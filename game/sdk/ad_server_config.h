#pragma once
// The ad configuration the native side's server sends ("GetAdServerConfig"): a JSON object whose
// values are integers written as strings.
//
//   {"pushSwitch":"1","interstitialCD_SpeedUp":"2","interstitialTimeCD_SpeedUp":"30",
//    "interstitialCD_Offline":"0","interstitialTimeCD_Offline":"60"}
//
// The text comes from outside the program, so it is read key by key: a key whose value is not a whole
// number in range is logged and skipped, and the other keys still apply. A value may be an integer
// string (surrounding spaces allowed) or a JSON integer. Cool-downs must be 0 or more; the push switch
// may be any int (non-zero = on). Unknown keys are ignored; text that is not a JSON object gives an
// empty configuration (logged).

#include <optional>
#include <string_view>

struct AdServerConfig {
    std::optional<int> pushSwitch;   // "pushSwitch"
    std::optional<int> boostCD;      // "interstitialCD_SpeedUp"     -> AppConst::AdInterstitialBoostCD
    std::optional<int> boostTimeCD;  // "interstitialTimeCD_SpeedUp" -> AppConst::AdInterstitialBoostTimeCD
    std::optional<int> offLineCD;    // "interstitialCD_Offline"     -> AppConst::AdInterstitialOffLineCD
    std::optional<int>
        offLineTimeCD;  // "interstitialTimeCD_Offline" -> AppConst::AdInterstitialOffLineTimeCD
};

AdServerConfig ParseAdServerConfig(std::string_view json);
