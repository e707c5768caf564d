/*
 * Turns the game's SDK calls into named calls on a native channel and converts the answers back,
 * with a fallback where a call cannot be made or fails. InitSDKManager takes the installed
 * channel, connects its inbox to the message table and sets mInitFlag once "InitGameSDK" has
 * answered. From then on requests go out through mChannel, while messages from the native side
 * wait in the inbox until Update delivers them. DropChannel undoes all of this, after a failed
 * initialisation as well as at the end.
 */
#include "game/sdk/sdk_android.h"

#include "engine/native/native_text.h"
#include "engine/platform/platform_info.h"
#include "framework/log/debuger.h"
#include "game/sdk/native_side.h"

namespace {

// Empty parts are kept, so positions in the result stay fixed: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty part.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last part comma is npos, and npos - start is still at least the remaining
        // length, so substr takes the rest.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::string_view PlacementText(SDKPlacement placement) {
    return placement.value_or(std::string_view());
}

}  // namespace

// May run again: the result and flag are reset first, but a channel already held is kept, so its
// dispatcher is set only once. The base initialisation runs and supplies the return value even
// when there is no native side; mInitFlag tells whether there is one.
bool SDK_Android::InitSDKManager() {
    SDKInitResult.clear();
    mInitFlag = false;
    if (!mChannel) {
        mChannel = NativeSide::Installed();
        if (mChannel) {
            mChannel->Inbox().SetDispatcher(MessageTable());
        }
    }
    if (!mChannel) {
        Debuger::LogError("no sdk: no native side");
    } else if (auto answer = mChannel->CallString("InitGameSDK"); !answer.Ok()) {
        // Letting the channel go here means a later call takes whichever side is installed by
        // then.
        DropChannel();
        Debuger::LogError("no sdk: ", engine::PrintableForLog(answer.Error()));
    } else {
        SDKInitResult = SplitAtCommas(answer.Value());
        mInitFlag = true;
        InstallGameLog();
    }
    return SDKManager::InitSDKManager();
}

std::string SDK_Android::GetOSVersion() {
    return IsInitialised() ? mChannel->CallString("GetOSVersion").Value() : std::string();
}

// Needs only a channel, not a finished initialisation. No channel or a failed call gives
// kVersionWithoutSdk, while an empty answer gives the version of this build.
std::string SDK_Android::GetAppVersion() {
    if (!mChannel) {
        return std::string(kVersionWithoutSdk);
    }
    auto answer = mChannel->CallString("GetAppVersion");
    if (!answer.Ok()) {
        return std::string(kVersionWithoutSdk);
    }
    if (answer.Value().empty()) {
        // The save records this text and compares versions with it: an empty one would read as older
        // than every save.
        Debuger::LogWarning("the native side reported no app version; using ", engine::kAppVersion);
        return std::string(engine::kAppVersion);
    }
    return std::move(answer).Value();
}

void SDK_Android::Log(const std::string& text) {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("Log", {text});
    }
}

int SDK_Android::GetEnterType() {
    // 1 is the answer both before initialisation and when the call fails.
    return IsInitialised() ? mChannel->CallInt("GetEnterType").ValueOr(1) : 1;
}

void SDK_Android::OpenPush() {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("OpenPush");
    }
}

void SDK_Android::ClosePush() {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("ClosePush");
    }
}

void SDK_Android::SendEMail(const std::string& target, const std::string& title, const std::string& content) {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("SendAndroidEMail", {target, title, content});
    }
}

void SDK_Android::TurnToRate() {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("TurnToRate");
    }
}

bool SDK_Android::IsCanShowBanner() {
    return IsInitialised() && mChannel->CallBool("IsBannerSuc").ValueOr(false);
}

// True means that the native side accepted the call, not that a banner is on screen.
bool SDK_Android::ShowOrHideBannerAD(bool show, SDKTargetLayout position) {
    if (!IsInitialised()) {
        return false;
    }
    return show ? mChannel->CallVoid("ShowBottomADBannar", {LayoutName(position)}).Ok()
                : mChannel->CallVoid("HiddenBottomADBannar").Ok();
}

bool SDK_Android::IsCanShowInterstitialAD(SDKPlacement placement) {
    return IsInitialised() &&
           mChannel->CallBool("IsInterstitialADSuc", {PlacementText(placement)}).ValueOr(false);
}

bool SDK_Android::ShowInterstitialAD(SDKPlacement placement, int cd, int timeCD) {
    if (!IsInitialised()) {
        return false;
    }
    // Without a placement the caller's cool-downs are dropped: cd 30 and timeCD 60 go out as "",
    // 0, 0.
    if (!placement) {
        return mChannel->CallVoid("ShowInterstitialAD", {"", 0, 0}).Ok();
    }
    return mChannel->CallVoid("ShowInterstitialAD", {*placement, cd, timeCD}).Ok();
}

bool SDK_Android::IsCanPlayVideo(SDKPlacement placement) {
    return IsInitialised() &&
           mChannel->CallBool("IsRewardVideoSuc", {PlacementText(placement)}).ValueOr(false);
}

bool SDK_Android::ShowRewardVideo(SDKPlacement placement) {
    return IsInitialised() && mChannel->CallVoid("ShowRewardVideo", {PlacementText(placement)}).Ok();
}

void SDK_Android::SendFlurryEvent(const std::string& name, const SDKParams& parameters) {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("SendFlurryEvent", {name, parameters.ToJson()});
    }
}

void SDK_Android::SendProperty(const std::string& key, const std::string& value, SDKPropertyType type) {
    // The cast gives the enum the integer argument kind that the native method is called with.
    if (IsInitialised()) {
        (void)mChannel->CallVoid("SendProperty", {key, value, static_cast<std::int32_t>(type)});
    }
}

bool SDK_Android::ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout position) {
    if (!IsInitialised()) {
        return false;
    }
    return show ? mChannel->CallVoid("ShowNativeADBannar", {LayoutName(position)}).Ok()
                : mChannel->CallVoid("HiddenNativeADBannar").Ok();
}

void SDK_Android::HiddenAllAds() {
    if (IsInitialised()) {
        (void)mChannel->CallVoid("HiddenAllAds");
    }
}

bool SDK_Android::GetPushState() {
    // Push counts as on unless an initialised native side says otherwise, so a missing side or a
    // failed call gives true.
    return !IsInitialised() || mChannel->CallBool("GetPushState").ValueOr(true);
}

void SDK_Android::CallAdLifeCycle(int kind) {
    if (!mChannel) {
        return;
    }
    // Kinds 0 and 6, for example, are logged and never reach the native side.
    if (kind < 1 || kind > 5) {
        Debuger::LogWarning("please input 1-5");
        return;
    }
    (void)mChannel->CallVoid("AdLifeCycle", {static_cast<std::int32_t>(kind)});
}

// Native messages reach the bridge's handlers inside this call, so it has to run regularly for ad
// results and other answers to arrive.
void SDK_Android::Update() {
    if (mChannel) {
        // Keep the channel alive for the delivery: a handler may let it go (a failed re-init).
        const std::shared_ptr<engine::NativeChannel> channel = mChannel;
        channel->Inbox().DeliverPending();
    }
}

void SDK_Android::OnDestroy() {
    DropChannel();
    SDKManager::OnDestroy();
}

// The log function goes first because it holds its own reference to the channel. Clearing the
// dispatcher matters even though the pointer is reset next: NativeSide may still hold the channel,
// and later messages must not reach this bridge. With no channel and no log installed, a repeated
// call only clears the flag.
void SDK_Android::DropChannel() {
    RemoveGameLog();
    if (mChannel) {
        mChannel->Inbox().ClearDispatcher();
        mChannel.reset();
    }
    mInitFlag = false;
}

void SDK_Android::InstallGameLog() {
    // After a second successful initialisation the function is already in place. Installing again
    // would save the bridge's own function as the previous one, and RemoveGameLog would then
    // restore that instead of the original.
    if (mGameLogInstalled) {
        return;
    }
    // The save thread logs too: the function holds the channel itself (channels are thread-safe) and
    // is removed before the bridge lets the channel go.
    mPreviousGameLog = GameLog::SetNativeLog(
        [channel = mChannel](const std::string& text) { (void)channel->CallVoid("Log", {text}); });
    mGameLogInstalled = true;
}

void SDK_Android::RemoveGameLog() {
    if (mGameLogInstalled) {
        // Puts back the function that was active before InstallGameLog, and with the bridge's own
        // function goes the channel reference it captured.
        GameLog::SetNativeLog(std::move(mPreviousGameLog));
        mPreviousGameLog = nullptr;
        mGameLogInstalled = false;
    }
}
