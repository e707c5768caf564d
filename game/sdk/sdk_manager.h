#pragma once
// SDKManager: the game's one bridge to the app's native side (ads, analytics, push, rating, e-mail).
//
//   SDKManager::Instance()->InitSDKManager();                  // once, at game start
//   if (SDKManager::Instance()->IsCanPlayVideo("rewardvideo")) { ... }
//   SDKManager::Instance()->SendFlurryEvent("level_up", params);
//
// This class is the base bridge: every operation does nothing and returns a fixed default, so the game
// runs unchanged where there is no native side (the desktop's --no-native). SDK_Android
// (sdk_android.h) overrides every operation with a call of the native side's method of the same
// contract. Which one Instance() creates is decided by NativeSide (native_side.h).
//
// Contracts:
// - Instance() is never null. It returns the bridge of the running game, creating it on first use as
//   the scene object "(singleton)SDKManager" (the native side addresses its answers to that name),
//   kept across scene loads. Without a running game, or once the bridge of this run was destroyed
//   (logged), it returns a detached base bridge that does nothing, so no caller has to test for null.
// - While a bridge is the running game's, GameHelper's rating and e-mail hooks call its TurnToRate and
//   SendEMail.
// - Answers from the native side arrive as messages delivered on the main thread (NativeInbox): only
//   the names of MessageTable() run code, each with one text argument; anything else is logged and
//   dropped by the dispatcher. Answer texts are outside input: they are logged only through
//   engine::PrintableForLog.
// - Rewarded video exchange: the caller adds its completion handler to PlayVideoComplete, sets its
//   failure handler with VideoPlayFailed and calls ShowRewardVideo; the native side answers with one
//   "onVideoComplete" or "onVideoFailed".
// - Main thread only, except PlayVideoComplete's Add and Remove, which any thread may call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/native/native_message_dispatcher.h"
#include "game/sdk/concurrent_event.h"
#include "game/sdk/sdk_params.h"
#include "game/sdk/sdk_types.h"

// A placement key; std::nullopt stands for a missing key, which is sent as "".
using SDKPlacement = std::optional<std::string_view>;

class SDKManager : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "(singleton)SDKManager";

    // The messages the native side may send to the bridge object.
    static constexpr std::string_view kVideoCompleteMessage = "onVideoComplete";
    static constexpr std::string_view kVideoFailedMessage = "onVideoFailed";
    static constexpr std::string_view kVideoReadyMessage = "OnRewaredVideoCompleted";
    static constexpr std::string_view kAdServerConfigMessage = "GetAdServerConfig";
    static constexpr std::string_view kReturnByPullMessage = "SendReturnGameByPullMsg";

    SDKManager() = default;

    static SDKManager* Instance();

    // Raised when the native side reports a rewarded video watched to the end.
    ConcurrentEvent PlayVideoComplete;
    // The failure handler of the current rewarded video; replaces the previous one (empty: none).
    void VideoPlayFailed(std::function<void()> callback) { mPlayFailed = std::move(callback); }
    bool HasVideoFailedHandler() const { return static_cast<bool>(mPlayFailed); }
    // Run by "OnRewaredVideoCompleted". Nothing in the game sets it.
    std::function<void()> VideoReady;
    // The native side's list of initialised SDKs (its init answer split at ","); empty until an
    // Android bridge initialised.
    static inline std::vector<std::string> SDKInitResult;

    // ---- Game -> native ----------------------------------------------------------------------------
    // Initialises the native side, then raises DataResponse::onInitSDKComplete. Returns true.
    virtual bool InitSDKManager();
    // The operating system's description (base: this machine's).
    virtual std::string GetOSVersion();
    // The app's version, never empty (base: AppConst::GameVerison, "alpha").
    virtual std::string GetAppVersion();
    // A line for the native side's device log.
    virtual void Log(const std::string& text);
    // How the app was opened: 0 from a push notification, otherwise normally (base: 1).
    virtual int GetEnterType();
    virtual void OpenPush();
    virtual void ClosePush();
    virtual void SendEMail(const std::string& target, const std::string& title, const std::string& content);
    virtual void TurnToRate();
    virtual bool IsCanShowBanner();
    // Shows the bottom banner at `position`, or hides it. True when the native side was asked.
    virtual bool ShowOrHideBannerAD(bool show, SDKTargetLayout position);
    virtual bool IsCanShowInterstitialAD(SDKPlacement placement);
    // `cd` and `timeCD` are the native side's own interstitial cool-downs, passed through. A missing
    // placement is sent as "" with both cool-downs 0. True when the native side was asked.
    virtual bool ShowInterstitialAD(SDKPlacement placement, int cd, int timeCD);
    virtual bool IsCanPlayVideo(SDKPlacement placement);
    // True when the native side was asked; the outcome comes later as a message.
    virtual bool ShowRewardVideo(SDKPlacement placement);
    // Sends an analytics event; the parameters travel as one JSON object (SDKParams::ToJson).
    virtual void SendFlurryEvent(const std::string& name, const SDKParams& parameters);
    virtual void SendProperty(const std::string& key, const std::string& value, SDKPropertyType type);
    virtual bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout position);
    virtual void HiddenAllAds();
    virtual bool GetPushState();
    // `kind` 1 to 5; any other value only logs "please input 1-5".
    virtual void CallAdLifeCycle(int kind);

    // Sends the analytics event "app_other_count" with "return_game" = "by_pull_msg".
    void SendReturnGameByPullMsg();
    // Whether `id` is one of the native side's initialised SDKs.
    bool CheckSingleSDKState(std::string_view id) const;

    // ---- Native -> game (the handlers of MessageTable) ---------------------------------------------
    void onVideoComplete(const std::string& text);
    void onVideoFailed(const std::string& text);
    void OnRewaredVideoCompleted();
    // Applies the ad server configuration (ad_server_config.h): the push switch, then the four
    // interstitial cool-downs of AppConst, each only when its key is present and valid. Returns false.
    bool GetAdServerConfig(const std::string& json);

    // ---- Push ------------------------------------------------------------------------------------------
    // The server's push switch from the last configuration, or nothing when it gave none.
    std::optional<bool> ServerPushSwitch() const { return mServerPushSwitch; }
    // The one place that decides push: OpenPush when the player's push setting is on and the server's
    // switch (if it gave one) is on, otherwise ClosePush. The configuration handler calls it with
    // GameHelper::IsNotificationEnable(); the data manager calls it when the player's setting changes
    // or the game is entered, so neither undoes the other.
    void ApplyPushSetting(bool playerPushOn);

protected:
    void OnDestroy() override;

    // The fixed table of the messages above, addressed to kObjectName. The handlers hold the bridge
    // weakly: a message delivered after the bridge is gone does nothing.
    engine::NativeMessageDispatcher MessageTable();

private:
    std::function<void()> mPlayFailed;
    std::optional<bool> mServerPushSwitch;
};
