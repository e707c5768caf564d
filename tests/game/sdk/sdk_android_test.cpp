#include "game/sdk/sdk_android.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/platform_info.h"
#include "framework/log/game_log.h"
#include "game/flow/data_response.h"
#include "tests/game/sdk/bridge_fixture.h"

namespace {

using sdk_test::BridgeFixture;

// One bridge operation: what it sends once initialised, and what it gives back before that.
struct Operation {
    const char* name;
    std::function<std::string(SDKManager&)> run;  // the result as text
    std::vector<std::string> calls;               // what reaches the native side once initialised
    // Also the expected result when the native call fails and when init has failed, so a row's
    // default must hold in all three states.
    std::string beforeInit;                       // the result before init (nothing is called)
};

// Spells a bool out so that every operation's result can be compared as a string, whatever its
// real type.
std::string Text(bool value) {
    return value ? "true" : "false";
}

// Builds the table afresh for each caller. The lambdas take the base class, so each call goes
// through the SDKManager interface and reaches the Android overrides from there. An operation
// without a result returns an empty string, which is why such rows expect "" before init.
std::vector<Operation> Operations() {
    using B = SDKManager;
    // The native method often has another name than the bridge's: IsCanShowBanner asks
    // IsBannerSuc, for example. A missing placement goes out as empty text, and for
    // ShowInterstitialAD it also zeroes both numbers, so (null, 5, 7) arrives as ("", 0, 0). A
    // position goes out as text, ADPOS_BOTTOM_RIGHT as "bottom_right", while the hide calls drop
    // it. Two defaults are not the empty or false value: GetEnterType gives 1 and GetPushState
    // gives true.
    return {
        {"GetOSVersion", [](B& b) { return b.GetOSVersion(); }, {"GetOSVersion() -> string"}, ""},
        {"Log",
         [](B& b) {
             b.Log("烟花 saved");
             return std::string();
         },
         {R"(Log("烟花 saved") -> void)"},
         ""},
        {"GetEnterType",
         [](B& b) { return std::to_string(b.GetEnterType()); },
         {"GetEnterType() -> int"},
         "1"},
        {"OpenPush",
         [](B& b) {
             b.OpenPush();
             return std::string();
         },
         {"OpenPush() -> void"},
         ""},
        {"ClosePush",
         [](B& b) {
             b.ClosePush();
             return std::string();
         },
         {"ClosePush() -> void"},
         ""},
        {"SendEMail",
         [](B& b) {
             // The arguments keep their order, and the emoji has to arrive unchanged.
             b.SendEMail("a@b.c", "Title", "Body 🎆");
             return std::string();
         },
         {R"(SendAndroidEMail("a@b.c", "Title", "Body 🎆") -> void)"},
         ""},
        {"TurnToRate",
         [](B& b) {
             b.TurnToRate();
             return std::string();
         },
         {"TurnToRate() -> void"},
         ""},
        {"IsCanShowBanner",
         [](B& b) { return Text(b.IsCanShowBanner()); },
         {"IsBannerSuc() -> bool"},
         "false"},
        {"ShowBanner",
         [](B& b) { return Text(b.ShowOrHideBannerAD(true, SDKTargetLayout::ADPOS_BOTTOM)); },
         {R"(ShowBottomADBannar("bottom") -> void)"},
         "false"},
        {"HideBanner",
         [](B& b) { return Text(b.ShowOrHideBannerAD(false, SDKTargetLayout::ADPOS_TOP_LEFT)); },
         {"HiddenBottomADBannar() -> void"},
         "false"},
        {"IsCanShowInterstitialAD",
         [](B& b) { return Text(b.IsCanShowInterstitialAD("interstitial_postcard")); },
         {R"(IsInterstitialADSuc("interstitial_postcard") -> bool)"},
         "false"},
        {"IsCanShowInterstitialAD(null)",
         [](B& b) { return Text(b.IsCanShowInterstitialAD(std::nullopt)); },
         {R"(IsInterstitialADSuc("") -> bool)"},
         "false"},
        {"ShowInterstitialAD",
         [](B& b) { return Text(b.ShowInterstitialAD("interstitialtime_offline", 0, 60)); },
         {R"(ShowInterstitialAD("interstitialtime_offline", 0, 60) -> void)"},
         "false"},
        {"ShowInterstitialAD(null, 5, 7)",
         [](B& b) { return Text(b.ShowInterstitialAD(std::nullopt, 5, 7)); },
         {R"(ShowInterstitialAD("", 0, 0) -> void)"},
         "false"},
        {"IsCanPlayVideo",
         [](B& b) { return Text(b.IsCanPlayVideo("rewardvideo")); },
         {R"(IsRewardVideoSuc("rewardvideo") -> bool)"},
         "false"},
        {"ShowRewardVideo",
         [](B& b) { return Text(b.ShowRewardVideo(std::nullopt)); },
         {R"(ShowRewardVideo("") -> void)"},
         "false"},
        {"SendFlurryEvent",
         [](B& b) {
             // The parameters cross as one JSON text in the order they were added. The recorded
             // call shows that text without escaping its inner quotes.
             b.SendFlurryEvent("level_up", SDKParams{}.Add("fld", "rocket").Add("level", 2));
             return std::string();
         },
         {R"(SendFlurryEvent("level_up", "{"fld":"rocket","level":2}") -> void)"},
         ""},
        {"SendProperty",
         [](B& b) {
             // The property type crosses as its number, and SetOnceProperty arrives as 2.
             b.SendProperty("daily_active", "20240102", SDKPropertyType::SetOnceProperty);
             return std::string();
         },
         {R"(SendProperty("daily_active", "20240102", 2) -> void)"},
         ""},
        {"SendReturnGameByPullMsg",
         [](B& b) {
             // Has no native method of its own: it goes out as an ordinary SendFlurryEvent call
             // with a fixed name and payload.
             b.SendReturnGameByPullMsg();
             return std::string();
         },
         {R"(SendFlurryEvent("app_other_count", "{"return_game":"by_pull_msg"}") -> void)"},
         ""},
        {"ShowNativeBanner",
         [](B& b) { return Text(b.ShowOrHideBNativeBannerAD(true, SDKTargetLayout::ADPOS_BOTTOM_RIGHT)); },
         {R"(ShowNativeADBannar("bottom_right") -> void)"},
         "false"},
        {"HideNativeBanner",
         [](B& b) { return Text(b.ShowOrHideBNativeBannerAD(false, SDKTargetLayout::ADPOS_TOP)); },
         {"HiddenNativeADBannar() -> void"},
         "false"},
        {"HiddenAllAds",
         [](B& b) {
             b.HiddenAllAds();
             return std::string();
         },
         {"HiddenAllAds() -> void"},
         ""},
        {"GetPushState", [](B& b) { return Text(b.GetPushState()); }, {"GetPushState() -> bool"}, "true"},
    };
}

// Instance() already gives the Android bridge here, but InitSDKManager has not run, so each
// operation has to answer from its default.
TEST_F(BridgeFixture, BeforeInitNothingReachesTheNativeSide) {
    auto* bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
    ASSERT_NE(bridge, nullptr);
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.run(*bridge), op.beforeInit) << op.name;
    }
    bridge->CallAdLifeCycle(3);  // needs only the side, which init takes
    // One check after the loop is enough, since no call record is cleared on the way: a single
    // stray call from any row would still be in the list.
    EXPECT_TRUE(native->CallTexts().empty());
}

TEST_F(BridgeFixture, OnceInitialisedEveryOperationCallsItsNativeMethodWithItsArguments) {
    SDK_Android* bridge = InitBridge();
    ASSERT_TRUE(bridge->IsInitialised());
    for (const Operation& op : Operations()) {
        // Drops what the row before recorded; otherwise its calls would stand in front of this
        // row's in the list.
        native->ClearCalls();
        op.run(*bridge);
        // Compares the whole list, so an extra native call fails the row just as a missing one
        // does.
        EXPECT_EQ(native->CallTexts(), op.calls) << op.name;
    }
}

// The answers set here differ from the defaults in the table (true for false, 0 for 1, "Android
// 14" for "", false for true), so a bridge that fell back to a default could not pass.
TEST_F(BridgeFixture, AnswersOfTheNativeSideAreTheResults) {
    native->Answer("IsRewardVideoSuc", true);
    native->Answer("IsBannerSuc", true);
    native->Answer("GetEnterType", std::int32_t{0});
    native->Answer("GetOSVersion", std::string("Android 14"));
    native->Answer("GetPushState", false);
    SDK_Android* bridge = InitBridge();
    EXPECT_TRUE(bridge->IsCanPlayVideo("rewardvideo"));
    EXPECT_TRUE(bridge->IsCanShowBanner());
    EXPECT_EQ(bridge->GetEnterType(), 0);
    EXPECT_EQ(bridge->GetOSVersion(), "Android 14");
    EXPECT_FALSE(bridge->GetPushState());
    // The native ShowRewardVideo returns nothing, so true means only that the call went through,
    // not that a video was watched.
    EXPECT_TRUE(bridge->ShowRewardVideo("rewardvideo"));
}

// The bridge stays initialised here, and each call fails on its own. The bridge has to catch the
// failure and give the default instead of letting it out to the game.
TEST_F(BridgeFixture, AFailedNativeCallGivesTheDefaultAndTheShowCallsReportFalse) {
    SDK_Android* bridge = InitBridge();
    // These are native names, not bridge names. The table's other native methods need no failure
    // here: their operations have no result, so their rows expect "" either way.
    for (const char* method :
         {"IsRewardVideoSuc", "ShowRewardVideo", "IsInterstitialADSuc", "ShowInterstitialAD", "IsBannerSuc",
          "ShowBottomADBannar", "HiddenBottomADBannar", "ShowNativeADBannar", "HiddenNativeADBannar",
          "GetEnterType", "GetPushState", "GetAppVersion", "GetOSVersion"}) {
        native->Fail(method, "java.lang.IllegalStateException: boom");
    }
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.run(*bridge), op.beforeInit) << op.name;
    }
    // Not in the table, because it has a default text of its own even before init.
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");
}

// The list is split at each comma and empty parts are kept: "admob,flurry,,push" gives four
// entries, the third one empty.
TEST_F(BridgeFixture, InitSplitsTheSdkListAndRaisesTheReadyEvent) {
    native->Answer("InitGameSDK", std::string("admob,flurry,,push"));
    int ready = 0;
    // Subscribed before InitBridge, because the event is raised during init. A later subscriber
    // would miss it and ready would stay 0.
    const engine::Subscription subscription = DataResponse::onInitSDKComplete.Subscribe([&] { ++ready; });
    SDK_Android* bridge = InitBridge();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(SDKManager::SDKInitResult, (std::vector<std::string>{"admob", "flurry", "", "push"}));
    EXPECT_TRUE(bridge->CheckSingleSDKState("flurry"));
    // Names are compared whole, so the beginning of a listed name does not count as that SDK.
    EXPECT_FALSE(bridge->CheckSingleSDKState("flurr"));
}

// A failed init is final for the native side, until init is called again, but not for the game:
// the ready event still comes, so whatever waits for it can go on.
TEST_F(BridgeFixture, AFailedInitDisablesTheNativeSideButTheGameGoesOn) {
    native->Fail("InitGameSDK", "java.lang.UnsatisfiedLinkError: no sdk\n\tat Activity");
    int ready = 0;
    const engine::Subscription subscription = DataResponse::onInitSDKComplete.Subscribe([&] { ++ready; });
    auto* bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
    ASSERT_NE(bridge, nullptr);
    // True even though the native init failed. A caller that needs to know whether the native side
    // is usable has to ask IsInitialised().
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(bridge->IsInitialised());
    // The reason is the native side's text: logged without its control characters.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                             "no sdk: java.lang.UnsatisfiedLinkError: no sdkat Activity"));
    // Removes the record of the failed InitGameSDK call, so the empty list checked below speaks
    // only of what came after it.
    native->ClearCalls();
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.run(*bridge), op.beforeInit) << op.name;
    }
    // 2 lies within the accepted 1 to 5, so the silence comes from the released side and not from
    // the range check.
    bridge->CallAdLifeCycle(2);
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");  // the side was let go
    EXPECT_TRUE(native->CallTexts().empty());

    // Its messages are no longer accepted either.
    native->Post(std::string(SDKManager::kObjectName), "onVideoComplete", "x");
    Frame();
    // The message stays in the inbox, because after the failed init the bridge's frame does not
    // collect it.
    EXPECT_EQ(native->Inbox().PendingCount(), 1u);

    // A later init takes the side again.
    native->Reset("InitGameSDK");
    // Reset has lifted the failure set above, and the same bridge object is initialised again; no
    // new one is needed.
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_TRUE(bridge->IsInitialised());
}

TEST_F(BridgeFixture, AnAndroidBridgeWithoutANativeSideReportsNoSdk) {
    // Added by hand, because Instance() would create the plain SDKManager when no native side is
    // installed. The side is removed before init, which is the moment the bridge takes it.
    auto* bridge = runtime.scene().CreateGameObject("(singleton)SDKManager")->AddComponent<SDK_Android>();
    NativeSide::Install(nullptr);
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_FALSE(bridge->IsInitialised());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no sdk: no native side"));
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");
}

// Three outcomes: a text is passed on as it is, an empty answer is replaced by the engine's own
// version, and a failed call gives the fixed "alpha" text.
TEST_F(BridgeFixture, TheVersionTextIsNeverEmpty) {
    SDK_Android* bridge = InitBridge();
    struct Case {
        std::optional<std::string> answer;  // nothing: the call fails
        std::string version;
    };
    const Case cases[] = {
        {std::string("1.2.3"), "1.2.3"},
        {std::string(""), std::string(engine::kAppVersion)},
        {std::nullopt, "alpha(not init sdk)"},
    };
    for (const Case& c : cases) {
        if (c.answer) {
            native->Answer("GetAppVersion", *c.answer);
        } else {
            native->Fail("GetAppVersion", "java.lang.NullPointerException");
        }
        EXPECT_EQ(bridge->GetAppVersion(), c.version);
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "reported no app version"));
}

// Tries both ends of the range and the values just outside them. Of the five kinds, 1 and 5 are
// passed on, while 0, 6 and -2 each log a message and call nothing.
TEST_F(BridgeFixture, AdLifeCycleAcceptsOneToFive) {
    SDK_Android* bridge = InitBridge();
    for (const int kind : {0, 1, 5, 6, -2}) {
        bridge->CallAdLifeCycle(kind);
    }
    // Compared whole without a ClearCalls first, so it relies on InitBridge leaving no recorded
    // calls behind.
    EXPECT_EQ(native->CallTexts(),
              (std::vector<std::string>{"AdLifeCycle(1) -> void", "AdLifeCycle(5) -> void"}));
    EXPECT_EQ(log.Count("please input 1-5"), 3);
}

// The first line is logged before init and must not turn up in the native list, not even later:
// lines are not held back for the bridge.
TEST_F(BridgeFixture, GameLogGoesToTheNativeLogOnlyWhileTheBridgeIsActive) {
    GameLog::Log("before init");
    SDK_Android* bridge = InitBridge();
    GameLog::Log("saved");
    std::thread saveThread([] { GameLog::Log("from the save thread"); });
    // Joined before the check, which fixes the order of the two recorded lines and makes sure that
    // the second has been written.
    saveThread.join();
    EXPECT_EQ(native->CallTexts(), (std::vector<std::string>{R"(Log("saved") -> void)",
                                                             R"(Log("from the save thread") -> void)"}));

    runtime.scene().Destroy(bridge->gameObject());
    // The bridge has to be gone by the end of this frame. The record is cleared only afterwards,
    // so calls made while it was closing down do not count.
    Frame();
    native->ClearCalls();
    GameLog::Log("after the bridge");
    EXPECT_TRUE(native->CallTexts().empty());
}

// Java calls in on its own thread, while game handlers belong on the game's. The message is
// therefore only queued when posted, and its handler runs in the next frame.
TEST_F(BridgeFixture, MessagesWaitForTheBridgesFrame) {
    SDK_Android* bridge = InitBridge();
    int completed = 0;
    bridge->PlayVideoComplete.Add([&] { ++completed; });
    std::thread javaThread(
        [this] { native->Post(std::string(SDKManager::kObjectName), "onVideoComplete", "rewardvideo"); });
    javaThread.join();
    // The thread has ended, so the message is surely queued by now; 0 shows that posting it did
    // not run the handler.
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(completed, 1);
}

}  // namespace
