#pragma once
// SimulatedNativeSide: the desktop's stand-in for the phone's native side. The desktop game runs the
// Android bridge (SDK_Android) over it, so every native path of the game runs and can be played.
//
//   auto side = std::make_shared<SimulatedNativeSide>(LoadSimulatedNativeConfig(), host);
//   NativeSide::Install(side);
//   side->Tick(now);   // every frame, before the bridge delivers the inbox (desktop_native_side.h does it)
//
// It answers the same methods, with the same argument and result kinds, as the activity does:
// - "InitGameSDK" answers the configured ids, starts loading a rewarded video and an interstitial, and
//   delivers the configured ad server configuration ("GetAdServerConfig").
// - A rewarded video is ready after videoLoadSeconds. Showing it covers the game from the next Tick:
//   the application is paused through the host's pause path, the presenter gets the ad and its
//   countdown, and after videoPlaySeconds the application resumes and the bridge gets "onVideoComplete"
//   (the placement) through the inbox, the answer one Tick before or after the resume as configured.
//   Scripted outcomes: "onVideoFailed" after playing, a refused show call (the call fails), or no
//   answer. Then the next video loads. Showing one that is not ready answers "onVideoFailed" at once.
// - An interstitial works the same without an answer message: the pause and resume are all the game
//   sees. "NoPause" accepts the request and never shows it. Its cool-downs are ours to define: `cd` is
//   the seconds after any interstitial before the next one is ready, `timeCD` the seconds after one of
//   the same placement.
// - The banners keep a shown/hidden state with a position and tell the presenter.
// - "SendFlurryEvent" and "SendProperty" append one JSON line each to the analytics log
//   ({"ts":<unix ms>,"event":name,"params":{...}}, the parameters kept as a string when they are not a
//   JSON object); "Log" appends to the device log.
// - "TurnToRate" and "SendAndroidEMail" are logged; only with openLinks set they open the rating URL or
//   a mailto: URL in the desktop's programs.
// - "OpenPush"/"ClosePush" keep the flag "GetPushState" answers; "GetEnterType", "GetAppVersion" and
//   "GetOSVersion" answer the configuration (the version is the build's numeric one by default).
// A method it does not know, or a call with other argument kinds, fails like a missing Java method.
//
// Contracts: Invoke is thread-safe (the save thread logs). Tick and CancelAd belong to the main thread.
// The host's pause path and the presenter are called on the main thread with no lock held.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/native/native_channel.h"
#include "game/sdk/desktop/rotating_log_file.h"
#include "game/sdk/desktop/simulated_ad_presenter.h"
#include "game/sdk/desktop/simulated_native_config.h"
#include "game/sdk/desktop/url_opener.h"

class SimulatedNativeSide final : public engine::NativeChannel {
public:
    struct Host {
        // The running game's application pause path (engine::Runtime::SetApplicationPaused).
        std::function<void(bool paused)> setApplicationPaused;
        std::shared_ptr<SimulatedAdPresenter> presenter;  // null: a LoggingAdPresenter
        std::shared_ptr<UrlOpener> urlOpener;             // null: an XdgUrlOpener
    };

    explicit SimulatedNativeSide(SimulatedNativeConfig config, Host host = {});

    // Advances to `now` (seconds of real time, never decreasing).
    void Tick(double now);
    // Ends the ad on screen at the next Tick; a rewarded video then fails ("cancelled").
    void CancelAd();
    void SetPresenter(std::shared_ptr<SimulatedAdPresenter> presenter);
    // Forgets the pause path (its game is gone); ads then play without pausing anything.
    void DetachHost();

    // The ad covering the game, if any.
    std::optional<SimulatedAdState> AdOnScreen() const;
    bool IsBannerVisible(SimulatedBanner banner) const;
    bool IsPushOpen() const;
    const SimulatedNativeConfig& Config() const { return mConfig; }

protected:
    engine::NativeResult<engine::NativeValue> Invoke(std::string_view method, engine::NativeType result,
                                                     std::span<const engine::NativeArg> args) override;

private:
    using Effects = std::vector<std::function<void()>>;
    using Handler = engine::NativeResult<engine::NativeValue> (SimulatedNativeSide::*)(
        std::span<const engine::NativeArg> args, Effects& effects);
    struct Method;
    static const std::vector<Method>& Methods();

    struct Play {
        SimulatedAdState state;
        double endsAt = 0;
        int cd = 0;
        int timeCD = 0;
    };
    // What happens on the Tick after an ad ended.
    struct Epilogue {
        bool resume = false;
        std::optional<std::string> answerMethod;
        std::string answerPayload;
    };

    // ---- the native methods (mMutex held) ----
    engine::NativeResult<engine::NativeValue> InitGameSDK(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> GetOSVersion(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> GetAppVersion(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> Log(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> GetEnterType(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> OpenPush(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> ClosePush(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> GetPushState(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> SendAndroidEMail(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> TurnToRate(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> IsBannerSuc(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> ShowBottomADBannar(std::span<const engine::NativeArg>,
                                                                 Effects&);
    engine::NativeResult<engine::NativeValue> HiddenBottomADBannar(std::span<const engine::NativeArg>,
                                                                   Effects&);
    engine::NativeResult<engine::NativeValue> ShowNativeADBannar(std::span<const engine::NativeArg>,
                                                                 Effects&);
    engine::NativeResult<engine::NativeValue> HiddenNativeADBannar(std::span<const engine::NativeArg>,
                                                                   Effects&);
    engine::NativeResult<engine::NativeValue> HiddenAllAds(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> IsInterstitialADSuc(std::span<const engine::NativeArg>,
                                                                  Effects&);
    engine::NativeResult<engine::NativeValue> ShowInterstitialAD(std::span<const engine::NativeArg>,
                                                                 Effects&);
    engine::NativeResult<engine::NativeValue> IsRewardVideoSuc(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> ShowRewardVideo(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> SendFlurryEvent(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> SendProperty(std::span<const engine::NativeArg>, Effects&);
    engine::NativeResult<engine::NativeValue> AdLifeCycle(std::span<const engine::NativeArg>, Effects&);

    // ---- helpers (mMutex held) ----
    bool AdBusy() const;
    bool VideoReady() const;
    bool InterstitialReady(std::string_view placement) const;
    void SetBanner(SimulatedBanner banner, bool visible, std::string position, Effects& effects);
    void OpenLink(const std::string& url, Effects& effects);
    void Answer(std::string_view method, std::string payload);

    static void Run(Effects& effects);

    const SimulatedNativeConfig mConfig;
    RotatingLogFile mAnalytics;
    RotatingLogFile mDeviceLog;

    mutable std::mutex mMutex;
    Host mHost;       // guarded by mMutex
    double mNow = 0;  // the last Tick's time
    bool mInitialised = false;
    double mVideoReadyAt = std::numeric_limits<double>::infinity();
    double mInterstitialReadyAt = std::numeric_limits<double>::infinity();
    std::optional<Play> mRequested;  // asked for; covers the game at the next Tick
    std::optional<Play> mPlaying;    // on screen
    bool mCancelRequested = false;
    std::optional<Epilogue> mEpilogue;
    double mLastInterstitialEnd = -std::numeric_limits<double>::infinity();
    int mLastInterstitialCD = 0;
    std::map<std::string, std::pair<double, int>, std::less<>> mPlacementCoolDowns;  // end time, timeCD
    bool mPushOpen = false;
    std::map<SimulatedBanner, std::string> mBanners;  // visible banners and their positions
    std::set<std::string, std::less<>> mMissingLogged;
};
