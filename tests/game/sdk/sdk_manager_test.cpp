/*
 * Covers the bridge object itself, from its creation to its end, and what comes in through it.
 * Without a native side, Instance() gives the base class, whose operations return fixed defaults;
 * outside a running game, or once the bridge is destroyed, it gives a detached object with the
 * same defaults. With a native side, posted messages wait in an inbox until the bridge's frame,
 * which runs only a fixed set of them. The last tests follow the ad server's JSON from the parser
 * to the push setting and the ad cool-downs.
 */
#include "game/sdk/sdk_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_helper.h"
#include "game/sdk/ad_server_config.h"
#include "game/sdk/native_side.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/sdk/bridge_fixture.h"

namespace {

using sdk_test::BridgeFixture;
using testing_support::DebugerCapture;

// No native side installed: the base bridge, as with --no-native.
class BaseBridge : public ::testing::Test {
protected:
    // Has to come before the first Instance() call, since the installed side decides which class
    // is created.
    void SetUp() override { NativeSide::Install(nullptr); }
    // The hooks are reached through a static function and outlive the fixture, so they are emptied
    // to keep one test's hooks out of the next.
    void TearDown() override { GameHelper::Hooks() = {}; }

    // Declared before the runtime and so destroyed after it: what the runtime logs while it shuts
    // down is still captured.
    DebugerCapture log;
    engine::Runtime runtime;
};

TEST_F(BaseBridge, EveryOperationGivesItsFixedDefault) {
    SDKManager* bridge = SDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    // Compares the exact type. A dynamic_cast would also accept a derived bridge.
    EXPECT_EQ(typeid(*bridge), typeid(SDKManager));

    struct Case {
        const char* name;
        std::function<bool()> isDefault;
    };
    // The defaults are not those of the Android bridge before init: the push state is false here
    // and true there, and the version is "alpha" without the addition. The OS version depends on
    // the machine, so it only has to be non-empty.
    const Case cases[] = {
        {"IsCanPlayVideo", [&] { return !bridge->IsCanPlayVideo("rewardvideo"); }},
        {"IsCanShowInterstitialAD", [&] { return !bridge->IsCanShowInterstitialAD("interstitial_speedup"); }},
        {"IsCanShowBanner", [&] { return !bridge->IsCanShowBanner(); }},
        {"ShowRewardVideo", [&] { return !bridge->ShowRewardVideo("rewardvideo"); }},
        {"ShowInterstitialAD", [&] { return !bridge->ShowInterstitialAD(std::nullopt, 5, 7); }},
        {"ShowOrHideBannerAD",
         [&] { return !bridge->ShowOrHideBannerAD(true, SDKTargetLayout::ADPOS_BOTTOM); }},
        {"ShowOrHideBNativeBannerAD",
         [&] { return !bridge->ShowOrHideBNativeBannerAD(true, SDKTargetLayout::ADPOS_TOP); }},
        {"GetEnterType", [&] { return bridge->GetEnterType() == 1; }},
        {"GetAppVersion", [&] { return bridge->GetAppVersion() == "alpha"; }},
        {"GetPushState", [&] { return !bridge->GetPushState(); }},
        {"GetOSVersion", [&] { return !bridge->GetOSVersion().empty(); }},
        {"CheckSingleSDKState", [&] { return !bridge->CheckSingleSDKState("sim_ads"); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.isDefault()) << c.name;
    }
}

TEST_F(BaseBridge, InitRaisesTheReadyEventAtOnce) {
    int ready = 0;
    const engine::Subscription subscription = DataResponse::onInitSDKComplete.Subscribe([&] { ++ready; });
    EXPECT_TRUE(SDKManager::Instance()->InitSDKManager());
    // No frame has run since the call, so the event was raised inside InitSDKManager. Callers have
    // to subscribe before it.
    EXPECT_EQ(ready, 1);
}

TEST_F(BaseBridge, InstanceIsOneObjectThatSurvivesLoadsAndIsNeverNull) {
    SDKManager* bridge = SDKManager::Instance();
    EXPECT_EQ(SDKManager::Instance(), bridge);
    ASSERT_NE(bridge->gameObject(), nullptr);
    EXPECT_EQ(bridge->gameObject()->name(), "(singleton)SDKManager");
    EXPECT_TRUE(bridge->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(log.Contains("SDKManager is instance"));

    runtime.scene().Destroy(bridge->gameObject());
    // Lets a frame pass, so that the object is really gone when Instance() is asked again.
    runtime.Step(0.02);
    // Clears the log so that the warning checked below can come only from the second Instance()
    // call.
    log.Clear();
    // A destroyed bridge is not created again during the same run. Callers get a detached one, so
    // they can use the result without a null check.
    SDKManager* after = SDKManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject(), nullptr);  // detached: it belongs to no scene
    EXPECT_FALSE(after->IsCanPlayVideo("rewardvideo"));
    EXPECT_EQ(after->GetEnterType(), 1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "SDKManager singleton already destroyed!"));
}

// The search goes by component and not by object name: the object is called "placed", and its
// bridge is still used instead of a new one.
TEST_F(BaseBridge, InstanceFindsABridgeAlreadyInTheScene) {
    auto* placed = runtime.scene().CreateGameObject("placed")->AddComponent<SDKManager>();
    EXPECT_EQ(SDKManager::Instance(), placed);
}

// Uses no fixture, because the fixture's runtime would count as a running game.
TEST(SDKManagerInstance, WithoutARunningGameIsTheDetachedBridge) {
    ASSERT_EQ(engine::Runtime::Current(), nullptr);
    SDKManager* bridge = SDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject(), nullptr);
    EXPECT_EQ(bridge->GetAppVersion(), "alpha");
}

TEST(SDKManagerInstance, ANewRunGetsANewBridge) {
    std::uint64_t first = 0;
    {
        engine::Runtime runtime;
        // Keeps the packed id and not the pointer: the first bridge ends with its runtime, and the
        // second could be given the same address.
        first = SDKManager::Instance()->id().Packed();
    }
    engine::Runtime runtime;
    SDKManager* second = SDKManager::Instance();
    // A detached bridge would have another id too, so the test first makes sure that the second
    // one belongs to a scene.
    ASSERT_NE(second->gameObject(), nullptr);
    EXPECT_NE(second->id().Packed(), first);
}

// Game code reaches the rating page and the mail form through GameHelper's hooks, which the bridge
// sets on init and takes back when it is destroyed.
TEST_F(BridgeFixture, TheRatingAndEmailHooksReachTheNativeSideWhileTheBridgeLives) {
    InitBridge();
    ASSERT_TRUE(GameHelper::Hooks().turnToRate);
    GameHelper::GotoComment();
    GameHelper::Hooks().sendEmail("help@example.com", "Feedback", "烟花 1.0.0");
    EXPECT_EQ(native->CallTexts(),
              (std::vector<std::string>{
                  "TurnToRate() -> void",
                  R"(SendAndroidEMail("help@example.com", "Feedback", "烟花 1.0.0") -> void)"}));

    runtime.scene().Destroy(SDKManager::Instance()->gameObject());
    Frame();
    // A hook left behind would go on calling a bridge that no longer exists.
    EXPECT_FALSE(GameHelper::Hooks().turnToRate);
    EXPECT_FALSE(GameHelper::Hooks().sendEmail);
}

// ---- Messages from the native side ---------------------------------------------------------------------

TEST_F(BridgeFixture, OnlyTheFixedMessagesRunAndTheirTextIsLoggedWithoutControlCharacters) {
    // Five messages are posted below: two are accepted and run one handler each, three are
    // dropped. A message has to match both the object name and one of the fixed message names
    // exactly.
    SDK_Android* bridge = InitBridge();
    int completed = 0;
    int ready = 0;
    bridge->PlayVideoComplete.Add([&] { ++completed; });
    bridge->VideoReady = [&] { ++ready; };

    const std::string bridgeName(SDKManager::kObjectName);
    native->Post(bridgeName, "onVideoComplete", "placement\r\n\x1b[31mred");
    native->Post(bridgeName, "OnRewaredVideoCompleted", "");
    native->Post(bridgeName, "InitSDKManager", "");              // a bridge method, but not a message
    native->Post(bridgeName, "onVideoComplete\n", "x");          // not the same name
    native->Post("(singleton)GameMgr", "onVideoComplete", "x");  // another object
    EXPECT_EQ(completed, 0);                                     // nothing runs before the bridge's frame
    Frame();

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ready, 1);
    // Only the control characters are removed. The escape character goes, but the printable "[31m"
    // after it stays, and the text follows the prefix without a space.
    EXPECT_TRUE(log.Contains("reward video play completeplacement[31mred"));
    EXPECT_EQ(log.Count("dropped message"), 3);
    for (const auto& line : log.Lines()) {
        // Covers the dropped messages too, one of which has a line break in its name.
        EXPECT_EQ(line.text.find_first_of("\r\n\x1b"), std::string::npos) << line.text;
    }
}

TEST_F(BridgeFixture, AFailedVideoRunsItsHandlerWhichMayClearItself) {
    // Both failures posted below arrive in the same frame. The first runs the handler, which
    // removes itself, so the second finds none and failed stays at 1. The bridge has to cope with
    // its handler being replaced while that handler is still running.
    SDK_Android* bridge = InitBridge();
    const std::string bridgeName(SDKManager::kObjectName);
    native->Post(bridgeName, "onVideoFailed", "no fill");  // no handler yet: only logged
    Frame();
    EXPECT_TRUE(log.Contains("reward video play failed"));

    int failed = 0;
    bridge->VideoPlayFailed([&] {
        ++failed;
        bridge->VideoPlayFailed(nullptr);  // the ad manager's handlers clear themselves
    });
    native->Post(bridgeName, "onVideoFailed", "no fill");
    native->Post(bridgeName, "onVideoFailed", "again");
    Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(bridge->HasVideoFailedHandler());
}

// The message has the same name as a bridge method and gives the same event as calling that method
// directly.
TEST_F(BridgeFixture, TheReturnByPushMessageSendsItsAnalyticsEvent) {
    InitBridge();
    native->Post(std::string(SDKManager::kObjectName), "SendReturnGameByPullMsg", "");
    Frame();
    EXPECT_EQ(native->CallTexts(),
              std::vector<std::string>{
                  R"(SendFlurryEvent("app_other_count", "{"return_game":"by_pull_msg"}") -> void)"});
}

TEST_F(BridgeFixture, MessagesAfterTheBridgeIsGoneRunNothing) {
    SDK_Android* bridge = InitBridge();
    int completed = 0;
    bridge->PlayVideoComplete.Add([&] { ++completed; });
    runtime.scene().Destroy(bridge->gameObject());
    Frame();
    native->Post(std::string(SDKManager::kObjectName), "onVideoComplete", "late");
    // Asks the inbox directly, since no bridge is left whose frame would do it.
    EXPECT_EQ(native->Inbox().DeliverPending(), 0u);  // the bridge took its table away
    EXPECT_EQ(completed, 0);
}

// ---- The ad server configuration -----------------------------------------------------------------------

TEST(AdServerConfig, EachKeyIsReadOnItsOwn) {
    // A bad value costs only its own key and one warning, and the other keys are still read. If
    // the text as a whole is no JSON object, all five stay empty with a single warning.
    DebugerCapture log;
    struct Case {
        const char* json;
        // Empty means that the key was absent or its value was refused; the number of warnings
        // tells the two apart.
        std::optional<int> push, boostCD, boostTimeCD, offCD, offTimeCD;
        int warnings;
    };
    // Numbers may come as text or bare, with blanks around them: "4", 5 and " 30 " are all read.
    // Refused are "x2", 1.5, an object, and 99999999999, which does not fit an int. A cool-down of
    // -1 is refused, while a push switch of -3 is taken. An unknown key such as "other" is ignored
    // without a warning.
    const Case cases[] = {
        {R"({"pushSwitch":"1","interstitialCD_SpeedUp":"2","interstitialTimeCD_SpeedUp":"30",
             "interstitialCD_Offline":"4","interstitialTimeCD_Offline":"90"})",
         1, 2, 30, 4, 90, 0},
        {R"({"interstitialCD_SpeedUp":"x2","interstitialTimeCD_SpeedUp":" 30 "})", {}, {}, 30, {}, {}, 1},
        {R"({"interstitialCD_Offline":5,"interstitialTimeCD_Offline":"-1","pushSwitch":"-3"})",
         -3,
         {},
         {},
         5,
         {},
         1},
        {R"({"interstitialCD_SpeedUp":"99999999999","interstitialTimeCD_SpeedUp":1.5,"other":"7"})",
         {},
         {},
         {},
         {},
         {},
         2},
        {R"({"pushSwitch":{"on":1},"interstitialCD_Offline":"0"})", {}, {}, {}, 0, {}, 1},
        {R"(["pushSwitch","0"])", {}, {}, {}, {}, {}, 1},
        {"not json", {}, {}, {}, {}, {}, 1},
        {"", {}, {}, {}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        log.Clear();
        const AdServerConfig config = ParseAdServerConfig(c.json);
        EXPECT_EQ(config.pushSwitch, c.push) << c.json;
        EXPECT_EQ(config.boostCD, c.boostCD) << c.json;
        EXPECT_EQ(config.boostTimeCD, c.boostTimeCD) << c.json;
        EXPECT_EQ(config.offLineCD, c.offCD) << c.json;
        EXPECT_EQ(config.offLineTimeCD, c.offTimeCD) << c.json;
        // Counts every captured line, so the parser must log nothing besides its warnings.
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.warnings) << c.json;
    }
}

TEST_F(BridgeFixture, TheServerConfigurationSwitchesPushAndSetsTheCoolDowns) {
    struct Case {
        const char* json;
        bool playerPush;
        const char* pushCall;
    };
    // Push is opened only if the player wants it and the server has not switched it off. With "0"
    // the server wins over a willing player, with "1" the player decides, and without a usable
    // switch the player's choice stands alone.
    const Case cases[] = {
        {R"({"pushSwitch":"0"})", true, "ClosePush() -> void"},
        {R"({"pushSwitch":"1"})", true, "OpenPush() -> void"},
        {R"({"pushSwitch":"1"})", false, "ClosePush() -> void"},
        {R"({})", true, "OpenPush() -> void"},
        {R"({"pushSwitch":"on"})", true, "OpenPush() -> void"},  // a bad switch counts as none given
        {R"({})", false, "ClosePush() -> void"},
    };
    SDK_Android* bridge = InitBridge();
    for (const Case& c : cases) {
        // The player's choice has to be in place before the configuration is applied, because the
        // two are combined at that moment.
        SetPlayerPush(c.playerPush);
        native->ClearCalls();
        // Returns false for each of these texts, including those that were applied, so the result
        // is no sign of a failure.
        EXPECT_FALSE(bridge->GetAdServerConfig(c.json));
        EXPECT_EQ(native->CallTexts(), std::vector<std::string>{c.pushCall}) << c.json;
    }

    native->Post(std::string(SDKManager::kObjectName), "GetAdServerConfig",
                 R"({"pushSwitch":"0","interstitialCD_SpeedUp":"2","interstitialTimeCD_SpeedUp":"bad",)"
                 R"("interstitialCD_Offline":"3","interstitialTimeCD_Offline":"120"})");
    // The same method is now reached as a posted message, so the values below are set only once
    // this frame has run.
    Frame();
    EXPECT_EQ(AppConst::AdInterstitialBoostCD, 2);
    EXPECT_EQ(AppConst::AdInterstitialBoostTimeCD, 0);  // skipped, the others still apply
    EXPECT_EQ(AppConst::AdInterstitialOffLineCD, 3);
    EXPECT_EQ(AppConst::AdInterstitialOffLineTimeCD, 120);
    EXPECT_EQ(bridge->ServerPushSwitch(), false);

    // The player's later choice cannot undo the server's switch.
    native->ClearCalls();
    // The server's "0" from the message above is still remembered, so the player's true ends in
    // ClosePush again.
    bridge->ApplyPushSetting(true);
    EXPECT_EQ(native->CallTexts(), std::vector<std::string>{"ClosePush() -> void"});
}

}  // namespace
