// The Android bridge over the real JNI channel: every call the game makes reaches the Java activity
// with its arguments, answers come back from Java threads through the inbox, Java exceptions give the
// defaults, text survives both ways, and -Xcheck:jni has nothing to say.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/platform_info.h"
#include "framework/log/game_log.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/android/android_native_side.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"
#include "tests/engine/native/jni/jvm_environment.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

// One bridge operation, the call the activity records for it, and its result as text with the
// stand-in's canned answers.
struct Operation {
    const char* name;
    // Returns text whatever the bridge method returns, so that one loop can compare all
    // operations.
    std::function<std::string(SDKManager&)> run;
    std::string record;
    std::string result;
    // Where this differs from the normal result, a default can be told from a real answer.
    // GetPushState, for example, answers false but falls back to true.
    std::string failed;  // the result when the Java method throws
};

std::string Text(bool value) {
    return value ? "true" : "false";
}

// The table serves two tests: one compares record and result, the other makes Java throw and
// compares the failed column. A new bridge method needs one row here to be covered by both.
std::vector<Operation> Operations() {
    using B = SDKManager;
    // Adapts an action without a result to the text-returning form by adding an empty string. The
    // action is captured by value, because the wrapper is called after this function has returned.
    const auto none = [](auto action) {
        return [action](B& b) {
            action(b);
            return std::string();
        };
    };
    // Some rows show how the bridge changes a call on its way. SendEMail arrives as
    // SendAndroidEMail, showing and hiding a banner go to two different Java methods, and hiding
    // drops the position. A null placement becomes empty text and its waiting times 5 and 7 become
    // 0 and 0.
    return {
        {"GetOSVersion", [](B& b) { return b.GetOSVersion(); }, "GetOSVersion()", "Android 14", ""},
        {"GetAppVersion", [](B& b) { return b.GetAppVersion(); }, "GetAppVersion()", "1.2.3",
         "alpha(not init sdk)"},
        {"Log", none([](B& b) { b.Log("saved 3 fireworks"); }), "Log(saved 3 fireworks)", "", ""},
        {"GetEnterType", [](B& b) { return std::to_string(b.GetEnterType()); }, "GetEnterType()", "1", "1"},
        {"OpenPush", none([](B& b) { b.OpenPush(); }), "OpenPush()", "", ""},
        {"ClosePush", none([](B& b) { b.ClosePush(); }), "ClosePush()", "", ""},
        {"GetPushState", [](B& b) { return Text(b.GetPushState()); }, "GetPushState()", "false", "true"},
        {"SendEMail", none([](B& b) { b.SendEMail("help@example.com", "Feedback", "Version 1.2.3"); }),
         "SendAndroidEMail(help@example.com|Feedback|Version 1.2.3)", "", ""},
        {"TurnToRate", none([](B& b) { b.TurnToRate(); }), "TurnToRate()", "", ""},
        {"IsCanShowBanner", [](B& b) { return Text(b.IsCanShowBanner()); }, "IsBannerSuc()", "true", "false"},
        {"ShowBanner", [](B& b) { return Text(b.ShowOrHideBannerAD(true, SDKTargetLayout::ADPOS_BOTTOM)); },
         "ShowBottomADBannar(bottom)", "true", "false"},
        {"HideBanner", [](B& b) { return Text(b.ShowOrHideBannerAD(false, SDKTargetLayout::ADPOS_BOTTOM)); },
         "HiddenBottomADBannar()", "true", "false"},
        {"IsCanShowInterstitialAD",
         [](B& b) { return Text(b.IsCanShowInterstitialAD("interstitial_speedup")); },
         "IsInterstitialADSuc(interstitial_speedup)", "true", "false"},
        {"ShowInterstitialAD",
         [](B& b) { return Text(b.ShowInterstitialAD("interstitialtime_offline", 0, 60)); },
         "ShowInterstitialAD(interstitialtime_offline|0|60)", "true", "false"},
        {"ShowInterstitialAD(null)", [](B& b) { return Text(b.ShowInterstitialAD(std::nullopt, 5, 7)); },
         "ShowInterstitialAD(|0|0)", "true", "false"},
        {"IsCanPlayVideo", [](B& b) { return Text(b.IsCanPlayVideo("rewardvideo")); },
         "IsRewardVideoSuc(rewardvideo)", "true", "false"},
        {"SendFlurryEvent",
         none([](B& b) { b.SendFlurryEvent("level_up", SDKParams{}.Add("fld", "rocket").Add("level", 2)); }),
         R"(SendFlurryEvent(level_up|{"fld":"rocket","level":2}))", "", ""},
        {"SendProperty",
         none([](B& b) { b.SendProperty("daily_active", "20240102", SDKPropertyType::SetAddedProperty); }),
         "SendProperty(daily_active|20240102|1)", "", ""},
        {"ShowNativeBanner",
         [](B& b) { return Text(b.ShowOrHideBNativeBannerAD(true, SDKTargetLayout::ADPOS_TOP_LEFT)); },
         "ShowNativeADBannar(top_left)", "true", "false"},
        {"HideNativeBanner",
         [](B& b) { return Text(b.ShowOrHideBNativeBannerAD(false, SDKTargetLayout::ADPOS_TOP)); },
         "HiddenNativeADBannar()", "true", "false"},
        {"HiddenAllAds", none([](B& b) { b.HiddenAllAds(); }), "HiddenAllAds()", "", ""},
        {"CallAdLifeCycle", none([](B& b) { b.CallAdLifeCycle(3); }), "AdLifeCycle(3)", "", ""},
    };
}

// Installs a fresh channel to the Java activity for each test and takes it away again. Tests talk
// to the bridge, then read what the activity recorded. Answers from Java reach the game only after
// DeliverAnswers has run a frame.
class BridgeOverJni : public ::testing::Test {
protected:
    void SetUp() override {
        // Discards output left from earlier, so that the warnings looked for in TearDown come from
        // this test.
        fwtest::TakeJvmOutput();
        engine::JniChannelConfig config;
        config.activityHolderClass = "fw/sdkstandin/SdkPlayer";
        config.activityFieldSignature = "Ljava/lang/Object;";
        ASSERT_TRUE(InstallAndroidNativeSide(fwtest::Jvm(), config));
        channel = NativeSide::Installed();
        ASSERT_NE(channel, nullptr);
        // The Java side lives as long as the JVM, so recorded calls and canned answers of the
        // previous test have to be cleared.
        Control("reset");
    }

    void TearDown() override {
        // TearDown also runs when SetUp has failed, and then there may be no channel to wait on.
        if (channel) {
            Control("awaitAnswers");  // nothing still on its way may outlive the test
        }
        runtime.reset();  // the bridge lets the channel go
        NativeSide::Install(nullptr);
        channel.reset();
        // These values are static and outlive the fixture. Without this step, the configuration
        // test would leave its waiting times and the init result to the tests after it.
        SDKManager::SDKInitResult.clear();
        AppConst::AdInterstitialBoostCD = 0;
        AppConst::AdInterstitialBoostTimeCD = 0;
        AppConst::AdInterstitialOffLineCD = 0;
        AppConst::AdInterstitialOffLineTimeCD = 60;
        const std::string output = fwtest::TakeJvmOutput();
        // -Xcheck:jni does not fail a wrong JNI call but prints a warning, so the captured output
        // has to be searched for one. The line below covers the other spelling.
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("warning"), std::string::npos) << output;
        // A Java exception left pending on the main thread would upset the next JNI call, which
        // may belong to another test.
        EXPECT_FALSE(fwtest::MainEnv()->ExceptionCheck());
    }

    SDK_Android* Bridge() {
        // The singleton is handed out as its base type. The cast gives null if a different bridge
        // was created, and the check reports that, but the null still goes back to the caller.
        auto* bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
        EXPECT_NE(bridge, nullptr);
        return bridge;
    }
    SDK_Android* InitBridge() {
        SDK_Android* bridge = Bridge();
        EXPECT_TRUE(bridge->InitSDKManager());
        EXPECT_TRUE(bridge->IsInitialised());
        // Taking the record here also empties it, so each test starts with just the calls it makes
        // itself.
        EXPECT_EQ(TakeCalls(), "InitGameSDK()");
        return bridge;
    }

    // The stand-in's test controls go through the same channel.
    void Control(std::string_view method, std::initializer_list<engine::NativeArg> args = {}) {
        const auto result = channel->CallVoid(method, args);
        ASSERT_TRUE(result.Ok()) << method << ": " << result.Error();
    }
    // Returns the calls recorded since the last take, one per line, and clears them. The control
    // calls leave no trace in it.
    std::string TakeCalls() { return channel->CallString("takeCalls").Value(); }
    // Lets every answer posted from Java arrive, then runs one frame, in which the bridge delivers them.
    void DeliverAnswers() {
        // The wait has to come first: a message that reached the inbox after the step would stay
        // there until a later frame.
        Control("awaitAnswers");
        runtime->Step(1.0 / 45.0);
    }

    testing_support::DebugerCapture log;
    std::shared_ptr<engine::NativeChannel> channel;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(BridgeOverJni, EveryCallReachesTheActivityWithItsArgumentsAndItsAnswerComesBack) {
    SDK_Android* bridge = InitBridge();
    EXPECT_EQ(SDKManager::SDKInitResult, (std::vector<std::string>{"admob", "flurry", "push"}));
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.run(*bridge), op.result) << op.name;
        // Taken after each operation, so an extra call to Java would show up beside the expected
        // one.
        EXPECT_EQ(TakeCalls(), op.record) << op.name;
    }
    // Failed calls are logged with this prefix, so its absence shows that no default was mistaken
    // for an answer.
    EXPECT_FALSE(log.Contains("NATIVE:"));
}

TEST_F(BridgeOverJni, AThrowingJavaMethodGivesTheDefaultAndLeavesNoException) {
    SDK_Android* bridge = InitBridge();
    // The star makes all of the activity's bridge methods throw, where a name would pick a single
    // one.
    Control("throwFrom", {"*"});
    for (const Operation& op : Operations()) {
        EXPECT_EQ(op.run(*bridge), op.failed) << op.name;
        // Checked after each operation, because JNI allows very few functions while an exception
        // is pending and the next operation would already be affected.
        EXPECT_FALSE(fwtest::MainEnv()->ExceptionCheck()) << op.name;
    }
    EXPECT_TRUE(
        log.Contains("NATIVE: ShowInterstitialAD(Ljava/lang/String;II)V threw "
                     "java.lang.IllegalStateException: stand-in failure in ShowInterstitialAD"));

    // A video whose show call throws is reported as not shown at once, and the next one can be asked.
    std::vector<bool> results;
    AdManager::WatchVideoAD("rewardvideo", [&](bool ok) { results.push_back(ok); });
    // The result is there without a frame having run: the failed show call itself ends the
    // request, as no answer can follow from Java.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(AdManager::IsInVideo());
}

TEST_F(BridgeOverJni, AThrowingInitDisablesTheNativeSideAndStillReportsReady) {
    // Has to be set before the bridge is first used, since the init call is the one that must
    // throw.
    Control("throwFrom", {"InitGameSDK"});
    int ready = 0;
    // Subscribed before InitSDKManager because the event is raised during that call. The game
    // waits for it, so it must come even when init has failed.
    const engine::Subscription subscription = DataResponse::onInitSDKComplete.Subscribe([&] { ++ready; });
    SDK_Android* bridge = Bridge();
    EXPECT_TRUE(bridge->InitSDKManager());
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(bridge->IsInitialised());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                             "no sdk: java.lang.IllegalStateException: stand-in failure in InitGameSDK"));
    // Drops what was recorded during init, so that the empty record at the end proves that the
    // three queries below gave their defaults without calling Java.
    TakeCalls();
    EXPECT_FALSE(bridge->IsCanPlayVideo("rewardvideo"));
    EXPECT_EQ(bridge->GetEnterType(), 1);
    EXPECT_EQ(bridge->GetAppVersion(), "alpha(not init sdk)");
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(BridgeOverJni, AVideoAnswerFromAJavaThreadReachesTheCallerOnTheMainThread) {
    InitBridge();
    AdManager::Instance();
    struct Case {
        const char* answer;
        std::vector<bool> results;
    };
    for (const Case& c : {Case{"onVideoComplete", {true}}, Case{"onVideoFailed", {false}}}) {
        // The kind of answer is chosen before the video is asked for, because the show call is
        // what sets it off.
        Control("answerVideoWith", {c.answer});
        std::vector<bool> results;
        std::vector<std::thread::id> threads;
        AdManager::WatchVideoAD("rewardvideo", [&](bool ok) {
            results.push_back(ok);
            threads.push_back(std::this_thread::get_id());
        });
        // This holds even if the Java thread has already posted its answer, since the message
        // waits in the inbox until a frame delivers it.
        EXPECT_TRUE(AdManager::IsInVideo());
        DeliverAnswers();
        EXPECT_EQ(results, c.results) << c.answer;
        // Stops the test here if no answer or a second one came, as the next line reads the first
        // element.
        ASSERT_EQ(threads.size(), 1u);
        EXPECT_EQ(threads[0], std::this_thread::get_id());
        EXPECT_FALSE(AdManager::IsInVideo());
        EXPECT_EQ(TakeCalls(), "ShowRewardVideo(rewardvideo)");
    }
}

TEST_F(BridgeOverJni, TheServerConfigurationSentAfterInitIsApplied) {
    // The values arrive as text. "2", "3" and "45" are converted, while "x" is no number and
    // leaves its setting at 0 without holding up the entries after it.
    Control("sendConfigAfterInit",
            {R"({"pushSwitch":"0","interstitialCD_SpeedUp":"2","interstitialTimeCD_SpeedUp":"x",)"
             R"("interstitialCD_Offline":"3","interstitialTimeCD_Offline":"45"})"});
    InitBridge();
    DeliverAnswers();
    EXPECT_EQ(AppConst::AdInterstitialBoostCD, 2);
    EXPECT_EQ(AppConst::AdInterstitialBoostTimeCD, 0);
    EXPECT_EQ(AppConst::AdInterstitialOffLineCD, 3);
    EXPECT_EQ(AppConst::AdInterstitialOffLineTimeCD, 45);
    // The push switch of "0" leads to a call back into Java, made while the configuration is being
    // applied.
    EXPECT_EQ(TakeCalls(), "ClosePush()");
}

// Emoji are the hard case: they take four bytes in UTF-8 but a surrogate pair in Java, and JNI's
// own UTF functions use a modified form that differs for them. The texts therefore go through
// calls, return values and posted messages.
TEST_F(BridgeOverJni, ChineseAndEmojiSurviveBothWays) {
    SDK_Android* bridge = InitBridge();
    // 0.5 is exact in binary, so the float is written as 0.5 with no rounding digits.
    bridge->SendFlurryEvent("m_mail", SDKParams{}.Add("m_type", "烟花 🎆").Add("shot_percent", 0.5f));
    bridge->SendEMail("help@example.com", "反馈 😀", "版本 1.2.3 🎇");
    EXPECT_EQ(TakeCalls(),
              "SendFlurryEvent(m_mail|{\"m_type\":\"烟花 🎆\",\"shot_percent\":0.5})\n"
              "SendAndroidEMail(help@example.com|反馈 😀|版本 1.2.3 🎇)");

    Control("answerText", {"GetOSVersion", "安卓 14 🤖"});
    EXPECT_EQ(bridge->GetOSVersion(), "安卓 14 🤖");

    bridge->PlayVideoComplete.Add([] {});
    Control("postLater", {std::string(SDKManager::kObjectName), "onVideoComplete", "奖励 🎁\n"});
    DeliverAnswers();
    EXPECT_TRUE(log.Contains("reward video play complete奖励 🎁"));
}

TEST_F(BridgeOverJni, NullTextFromJavaNeverBecomesAnEmptyVersion) {
    SDK_Android* bridge = InitBridge();
    Control("answerNull", {"GetAppVersion"});
    Control("answerNull", {"GetOSVersion"});
    // A null is a call that worked but gave no text, so the version falls back to the engine's
    // own, not to the "not init" text used when the call throws. The system version has no such
    // substitute and becomes empty.
    EXPECT_EQ(bridge->GetAppVersion(), engine::kAppVersion);
    EXPECT_EQ(bridge->GetOSVersion(), "");
}

TEST_F(BridgeOverJni, GameLogFromAThreadOutsideJavaReachesTheNativeLog) {
    InitBridge();
    // A thread started in C++ is unknown to the JVM, and a JNIEnv belongs to one thread, so the
    // channel has to attach this one before it can call the activity.
    std::thread saveThread([] { GameLog::Log("archive saved 🎆"); });
    saveThread.join();
    EXPECT_EQ(TakeCalls(), "Log(archive saved 🎆)");
}

// Messages from Java are matched against a fixed table of names. InitSDKManager is a real method
// of the bridge and is still dropped, so a message cannot reach methods just by naming them. The
// third message is delivered, which shows that a dropped one does not block the queue.
TEST_F(BridgeOverJni, MessagesOutsideTheTableAreDroppedWithALogLine) {
    InitBridge();
    int completed = 0;
    SDKManager::Instance()->PlayVideoComplete.Add([&] { ++completed; });
    const std::string bridgeName(SDKManager::kObjectName);
    Control("postLater", {bridgeName, "AddMoney", "1e30"});
    Control("postLater", {bridgeName, "InitSDKManager", ""});
    Control("postLater", {bridgeName, "onVideoComplete", "kept"});
    DeliverAnswers();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Count("dropped message"), 2);
}

TEST_F(BridgeOverJni, AnActivityThatCannotBeFoundInstallsNothing) {
    // SetUp has already installed a working side, which would hide the failure. The fixture keeps
    // its own reference to that channel, so TearDown can still use it.
    NativeSide::Install(nullptr);
    engine::JniChannelConfig config;
    config.activityHolderClass = "fw/sdkstandin/NoSuchPlayer";
    EXPECT_FALSE(InstallAndroidNativeSide(fwtest::Jvm(), config));
    EXPECT_EQ(NativeSide::Installed(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogSeverity::Error, "no native side: no class fw/sdkstandin/NoSuchPlayer"));
    // A failed class lookup in JNI leaves an exception pending, so the install has to clear it
    // before it returns.
    EXPECT_FALSE(fwtest::MainEnv()->ExceptionCheck());
}

}  // namespace
