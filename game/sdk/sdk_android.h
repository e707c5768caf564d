#pragma once
// SDK_Android: the bridge over a native side (native_side.h): every operation of SDKManager becomes a
// call of the native method of the same contract, by name, through an engine::NativeChannel (JNI on
// Android, the simulation on a desktop, a recording channel in tests).
//
// Contracts (beyond SDKManager's):
// - InitSDKManager takes the installed native side (the first time, or again after a failed init),
//   accepts its messages (MessageTable) and calls "InitGameSDK". On success the answer is split at ","
//   into SDKInitResult, native calls are enabled and GameLog's lines go to the native "Log" from then
//   on. On failure (no native side, or the call failed) native calls stay disabled, the side is let
//   go, "no sdk: <reason>" is logged as an error, and the game goes on. Either way the base step
//   raises DataResponse::onInitSDKComplete.
// - Until an init succeeded every operation returns its "not initialised" value without calling
//   anything; GetAppVersion (which calls even before init) and CallAdLifeCycle (which needs only the
//   side) are the exceptions. A failed native call (the channel has logged it and cleared the Java
//   exception) gives the same value as "not initialised", and the show operations report false, so a
//   caller never waits for an answer to a request that never reached the native side.
// - GetAppVersion is never empty: a failed call gives "alpha(not init sdk)", an empty answer the
//   build's own version (engine::kAppVersion).
// - The native side's messages are delivered once per frame, in this component's Update.

#include <memory>

#include "engine/native/native_channel.h"
#include "framework/log/game_log.h"
#include "game/sdk/sdk_manager.h"

class SDK_Android final : public SDKManager {
public:
    static constexpr std::string_view kVersionWithoutSdk = "alpha(not init sdk)";

    bool InitSDKManager() override;
    std::string GetOSVersion() override;
    std::string GetAppVersion() override;
    void Log(const std::string& text) override;
    int GetEnterType() override;
    void OpenPush() override;
    void ClosePush() override;
    void SendEMail(const std::string& target, const std::string& title, const std::string& content) override;
    void TurnToRate() override;
    bool IsCanShowBanner() override;
    bool ShowOrHideBannerAD(bool show, SDKTargetLayout position) override;
    bool IsCanShowInterstitialAD(SDKPlacement placement) override;
    bool ShowInterstitialAD(SDKPlacement placement, int cd, int timeCD) override;
    bool IsCanPlayVideo(SDKPlacement placement) override;
    bool ShowRewardVideo(SDKPlacement placement) override;
    void SendFlurryEvent(const std::string& name, const SDKParams& parameters) override;
    void SendProperty(const std::string& key, const std::string& value, SDKPropertyType type) override;
    bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout position) override;
    void HiddenAllAds() override;
    bool GetPushState() override;
    void CallAdLifeCycle(int kind) override;

    // Native calls are enabled (an init succeeded).
    bool IsInitialised() const { return mChannel != nullptr && mInitFlag; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void DropChannel();
    void InstallGameLog();
    void RemoveGameLog();

    std::shared_ptr<engine::NativeChannel> mChannel;  // the native side (the activity, jo)
    bool mInitFlag = false;
    bool mGameLogInstalled = false;
    GameLog::NativeLogFunction mPreviousGameLog;
};
