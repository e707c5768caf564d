#pragma once
// Test helpers for the simulated native side: a presenter and a URL opener that record what they are
// told, a side in a fresh data folder whose pauses and delivered messages are written down in the
// order they happen, and the desktop game as it runs (the side on a runtime, the bridge over it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/native/native_message_dispatcher.h"
#include "engine/render/rendering.h"
#include "game/flow/data_response.h"
#include "game/flow/game_system.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/desktop_native_side.h"
#include "game/sdk/desktop/simulated_native_side.h"
#include "game/sdk/sdk_android.h"
#include "tests/engine/storage/temp_data_folder.h"
#include "tests/framework/support/debuger_capture.h"

namespace sdk_test {

class RecordingPresenter final : public SimulatedAdPresenter {
public:
    void OnAdShown(const SimulatedAdState& s) override { Add("shown " + Describe(s)); }
    void OnAdCountdown(const SimulatedAdState& s) override {
        Add("countdown " + std::to_string(s.remainingSeconds));
    }
    void OnAdHidden(const SimulatedAdState& s, bool cancelled) override {
        Add(std::string(cancelled ? "cancelled " : "hidden ") + Describe(s));
    }
    void OnBannerChanged(SimulatedBanner banner, bool visible, std::string_view position) override {
        Add(std::string(banner == SimulatedBanner::Bottom ? "bottom " : "native ") +
            (visible ? "shown " + std::string(position) : "hidden"));
    }
    std::vector<std::string> Take() { return std::exchange(mSeen, {}); }

private:
    static std::string Describe(const SimulatedAdState& s) {
        return std::string(SimulatedAdKindName(s.kind)) + " " + s.placement + " " +
               std::to_string(s.remainingSeconds);
    }
    void Add(std::string text) { mSeen.push_back(std::move(text)); }
    std::vector<std::string> mSeen;
};

class RecordingOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class SimulatedSideFixture : public ::testing::Test {
protected:
    // A side with `config`, initialised at time 0 (its server configuration already delivered).
    void Make(SimulatedNativeConfig config = Quick()) {
        SimulatedNativeSide::Host host;
        host.setApplicationPaused = [this](bool paused) { events.push_back(paused ? "pause" : "resume"); };
        host.presenter = presenter;
        host.urlOpener = opener;
        side = std::make_shared<SimulatedNativeSide>(std::move(config), std::move(host));
        engine::NativeMessageDispatcher table;
        for (const char* method : {"onVideoComplete", "onVideoFailed", "GetAdServerConfig"}) {
            table.Accept("(singleton)SDKManager", method, [this, method](const std::string& payload) {
                events.push_back(method + (":" + payload));
            });
        }
        side->Inbox().SetDispatcher(std::move(table));
        side->Tick(0.0);
        EXPECT_TRUE(side->CallString("InitGameSDK").Ok());
        Deliver();
        events.clear();
    }

    // Short load and play times, so a test reads as a timetable.
    static SimulatedNativeConfig Quick() {
        SimulatedNativeConfig config;
        config.videoLoadSeconds = 2.0;
        config.videoPlaySeconds = 4.0;
        config.interstitialLoadSeconds = 1.0;
        config.interstitialPlaySeconds = 3.0;
        return config;
    }

    // One frame at `now`: the side's tick, then the bridge's delivery.
    void FrameAt(double now) {
        side->Tick(now);
        Deliver();
    }
    void Deliver() { side->Inbox().DeliverPending(); }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    testing_support::TempDataFolder folder;
    testing_support::DebugerCapture log;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<SimulatedNativeSide> side;
    std::vector<std::string> events;
};

// Stands in for the data manager, which tells the game's listeners about the application pause.
class PauseRelay final : public engine::Component {
protected:
    void OnApplicationPause(bool paused) override { DataResponse::onApplicationPauseBefore.Raise(paused); }
};

// The desktop game as it runs: the simulated side installed on a runtime with a 1080 x 1920 screen,
// the Android bridge over it, and the ad manager.
class DesktopGame : public ::testing::Test {
protected:
    void Start(SimulatedAnswerOrder order) {
        SimulatedNativeConfig config;
        config.videoLoadSeconds = 1.0;
        config.videoPlaySeconds = 2.0;
        config.interstitialLoadSeconds = 0.5;
        config.interstitialPlaySeconds = 1.0;
        config.answerOrder = order;
        Start(config);
    }
    void Start(const SimulatedNativeConfig& config) {
        runtime = std::make_unique<engine::Runtime>();
        engine::Rendering::Of(*runtime).SetScreenSize({1080, 1920});
        engine::Input::Of(*runtime).SetScreenSize(1080, 1920);
        native = DesktopNativeSide::Install(*runtime, config, std::make_shared<RecordingOpener>());
        runtime->scene().CreateGameObject("data")->AddComponent<PauseRelay>();
        GameSystem::Instance();
        bridge = dynamic_cast<SDK_Android*>(SDKManager::Instance());
        ASSERT_NE(bridge, nullptr);
        bridge->InitSDKManager();
        AdManager::Instance();
    }
    void TearDown() override {
        native.reset();
        runtime.reset();
    }

    // Runs frames of 0.1 s until `condition` holds (at most `seconds`); false if it never did.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            if (condition()) {
                return true;
            }
            runtime->Step(0.1);
        }
        return condition();
    }

    testing_support::TempDataFolder folder;
    testing_support::DebugerCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<DesktopNativeSide> native;
    SDK_Android* bridge = nullptr;
};

}  // namespace sdk_test
