#pragma once
// Test helper: a running game with a recording native side installed, so SDKManager::Instance() makes
// the Android bridge over it. The app constants, GameHelper's hooks and the log settings are restored
// around every case.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/native/testing/recording_native_channel.h"
#include "game/data/enter_game_flag.h"
#include "game/flow/app_const.h"
#include "game/flow/game_helper.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"
#include "tests/framework/support/debuger_capture.h"

namespace sdk_test {

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameHelper::Hooks() = {};
        NativeSide::Install(native);
    }
    void TearDown() override {
        NativeSide::Install(nullptr);
        GameHelper::Hooks() = {};
        EnterGameFlag::Set(false);
        AppConst::AdInterstitialBoostCD = 0;
        AppConst::AdInterstitialBoostTimeCD = 0;
        AppConst::AdInterstitialOffLineCD = 0;
        AppConst::AdInterstitialOffLineTimeCD = 60;
        SDKManager::SDKInitResult.clear();
    }

    // The bridge of this run, initialised over the recording side, with the init call forgotten.
    SDK_Android* InitBridge() {
        auto* bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
        EXPECT_NE(bridge, nullptr);
        if (bridge != nullptr) {
            EXPECT_TRUE(bridge->InitSDKManager());
        }
        native->ClearCalls();
        return bridge;
    }

    // Delivers the native side's messages: the bridge does it in its update.
    void Frame(double seconds = 1.0 / 45.0) { runtime.Step(seconds); }

    // The data manager's push setting, as GameHelper reads it.
    void SetPlayerPush(bool on) {
        EnterGameFlag::Set(true);
        GameHelper::Hooks().data = {[on] { return on; }, [](bool) {}, [] { return false; }};
    }

    testing_support::DebugerCapture log;
    std::shared_ptr<engine::RecordingNativeChannel> native =
        std::make_shared<engine::RecordingNativeChannel>();
    engine::Runtime runtime;
};

}  // namespace sdk_test
