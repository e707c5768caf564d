/*
 * Checks how AdManager runs rewarded videos, interstitials and the banner over a simulated native
 * side. A request goes through the bridge to native. A video ends with a posted answer, while an
 * interstitial is judged by the application's pause and resume. The last part covers the polling
 * that asks native which ads are ready and tells listeners about it. The manager allows one video
 * and one interstitial at a time and keeps this state between calls, so a test that runs several
 * cases must end each request first.
 */
#include "game/sdk/ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "tests/game/sdk/bridge_fixture.h"

namespace {

using sdk_test::BridgeFixture;

constexpr std::string_view kVideo = "rewardvideo";
constexpr std::string_view kBoost = "interstitial_speedup";

class AdManagerTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // The bridge is brought up before the manager, whose requests go through it.
        bridge = InitBridge();
        manager = AdManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // The data manager raises this when the application pauses or resumes.
    static void Pause(bool paused) { DataResponse::onApplicationPauseBefore.Raise(paused); }

    // Plays the native side: posts the message to the SDK object with the video key, then runs a
    // frame so that the answer is handled before the test looks.
    void Answer(const char* message) {
        native->Post(std::string(SDKManager::kObjectName), message, std::string(kVideo));
        Frame();
    }

    AdManager::FinishCallback Record() {
        return [this](bool ok) { results.push_back(ok); };
    }

    // The bridge holds nothing of a finished request.
    bool BridgeClean() const {
        // A handler left on the bridge would let a late answer reach a caller that has already
        // been told.
        return bridge->PlayVideoComplete.SubscriberCount() == 0 && !bridge->HasVideoFailedHandler();
    }

    SDK_Android* bridge = nullptr;
    AdManager* manager = nullptr;
    std::vector<bool> results;
};

TEST_F(AdManagerTest, InitKeepsTheManagerAcrossLoads) {
    EXPECT_TRUE(manager->gameObject()->dontDestroyOnLoad());
    EXPECT_FALSE(AdManager::IsInVideo());
    EXPECT_FALSE(AdManager::IsPause());
}

// ---- Rewarded video ------------------------------------------------------------------------------------

enum class Step { Request, Pause, Resume, Complete, Fail };

TEST_F(AdManagerTest, VideoOutcomesReachTheCallerOnceWhateverTheOrderOfAnswerAndResume) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> results;
        bool inVideoAfter;
    };
    const Case cases[] = {
        {"complete", {Step::Request, Step::Complete}, {true}, false},
        {"fail", {Step::Request, Step::Fail}, {false}, false},
        {"answer before resume", {Step::Request, Step::Pause, Step::Complete, Step::Resume}, {true}, false},
        {"answer after resume", {Step::Request, Step::Pause, Step::Resume, Step::Complete}, {true}, false},
        {"failure after resume", {Step::Request, Step::Pause, Step::Resume, Step::Fail}, {false}, false},
        {"no answer yet", {Step::Request, Step::Pause}, {}, true},
        {"resumed, answer pending", {Step::Request, Step::Pause, Step::Resume}, {}, false},
        {"a second answer pays nothing",
         {Step::Request, Step::Complete, Step::Complete, Step::Fail},
         {true},
         false},
    };
    for (const Case& c : cases) {
        results.clear();
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Request:
                    AdManager::WatchVideoAD(kVideo, Record());
                    break;
                case Step::Pause:
                    Pause(true);
                    break;
                case Step::Resume:
                    Pause(false);
                    break;
                case Step::Complete:
                    Answer("onVideoComplete");
                    break;
                case Step::Fail:
                    Answer("onVideoFailed");
                    break;
            }
        }
        EXPECT_EQ(results, c.results) << c.name;
        // A resume ends the "in video" state even without an answer, but the request stays open:
        // request, pause, resume gives no result and false here, and a completion after that still
        // pays true.
        EXPECT_EQ(AdManager::IsInVideo(), c.inVideoAfter) << c.name;
        if (!c.results.empty()) {
            EXPECT_TRUE(BridgeClean()) << c.name;
        }
        // Leave no request behind for the next case.
        Pause(false);
        // Ends a request that got no answer, such as the one in "no answer yet". The false it may
        // add to results is cleared at the start of the next case.
        Answer("onVideoFailed");
    }
}

TEST_F(AdManagerTest, AVideoTheBridgeRefusesFailsAtOnce) {
    // Makes the native call throw. The caller must hear false within WatchVideoAD itself, as no
    // answer will ever be posted.
    native->Fail("ShowRewardVideo", "java.lang.IllegalStateException: not loaded");
    AdManager::WatchVideoAD(kVideo, Record());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(AdManager::IsInVideo());
    EXPECT_TRUE(BridgeClean());
    EXPECT_EQ(native->CallTexts(), std::vector<std::string>{R"(ShowRewardVideo("rewardvideo") -> void)"});
}

TEST_F(AdManagerTest, ASecondVideoRequestWhileOneIsInProgressIsIgnored) {
    std::vector<bool> second;
    AdManager::WatchVideoAD(kVideo, Record());
    // The second caller is dropped without a result: its callback is not called, not even with
    // false, and no native call is made.
    AdManager::WatchVideoAD(kVideo, [&](bool ok) { second.push_back(ok); });
    EXPECT_TRUE(log.Contains("视频广告正在播放中"));
    Answer("onVideoComplete");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(native->CallTexts().size(), 1u);
}

TEST_F(AdManagerTest, TheCallerMayRequestTheNextVideoFromItsCallback) {
    AdManager::WatchVideoAD(kVideo, [this](bool ok) {
        results.push_back(ok);
        // Works because the finished request is put away before its callback runs; otherwise this
        // one would be ignored as a second video in progress.
        AdManager::WatchVideoAD(kVideo, Record());
    });
    Answer("onVideoComplete");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(AdManager::IsInVideo());  // the chained request is running
    Answer("onVideoComplete");
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(native->CallTexts().size(), 2u);
}

TEST_F(AdManagerTest, AnAnswerThatNeverCameDoesNotPayTheNextRequestTwice) {
    std::vector<bool> first;
    AdManager::WatchVideoAD(kVideo, [&](bool ok) { first.push_back(ok); });
    Pause(true);
    Pause(false);  // back without an answer: the request is no longer "in progress"
    // The new request takes the place of the unanswered one. The single answer pays the new caller
    // once, and the first caller hears nothing.
    AdManager::WatchVideoAD(kVideo, Record());
    Answer("onVideoComplete");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(BridgeClean());
}

// ---- Interstitials -------------------------------------------------------------------------------------

TEST_F(AdManagerTest, AnInterstitialThatCoversTheGameFinishesOnResume) {
    const auto [cd, timeCD] = AdManager::CoolDownOf(kBoost);
    AdManager::ShowInterstitialAD(kBoost, cd, timeCD, Record());
    EXPECT_EQ(native->CallTexts(),
              std::vector<std::string>{R"(ShowInterstitialAD("interstitial_speedup", 0, 0) -> void)"});
    EXPECT_TRUE(AdManager::IsInInterstitial());
    Frame(0.5);
    EXPECT_TRUE(AdManager::IsCheckingInterstitial());
    // A pause while the check is still running is taken as the ad covering the game. It ends the
    // check, so the one-second limit no longer applies.
    Pause(true);
    EXPECT_TRUE(log.Contains("检测到插屏广告!"));
    EXPECT_FALSE(AdManager::IsCheckingInterstitial());
    for (int i = 0; i < 10; ++i) {
        Frame(0.5);  // an interstitial may play for a long time
    }
    EXPECT_TRUE(results.empty());
    Pause(false);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(AdManager::IsInInterstitial());
}

TEST_F(AdManagerTest, AnInterstitialThatNeverCoversTheGameIsForgottenAfterOneSecond) {
    AdManager::ShowInterstitialAD(kBoost, 0, 0, Record());
    // Two frames make 0.9 s, still inside the limit; the third makes 1.35 s and ends the wait. The
    // pause after that is no longer taken for an ad.
    Frame(0.45);
    Frame(0.45);
    EXPECT_TRUE(AdManager::IsInInterstitial());
    Frame(0.45);
    EXPECT_FALSE(AdManager::IsInInterstitial());
    EXPECT_FALSE(AdManager::IsCheckingInterstitial());
    EXPECT_TRUE(log.Contains("插屏广告没有播放出来!"));
    Pause(true);
    Pause(false);
    EXPECT_TRUE(results.empty());  // never called

    AdManager::ShowInterstitialAD(kBoost, 0, 0, Record());  // a new one may be requested
    EXPECT_TRUE(AdManager::IsInInterstitial());
    EXPECT_EQ(native->CallTexts().size(), 2u);
}

TEST_F(AdManagerTest, ARefusedInterstitialNeverCallsBack) {
    native->Fail("ShowInterstitialAD", "java.lang.IllegalStateException");
    // Unlike a refused video, which reports false, a refused interstitial reports nothing, so a
    // caller must not wait for its callback.
    AdManager::ShowInterstitialAD(kBoost, 0, 0, Record());
    EXPECT_FALSE(AdManager::IsInInterstitial());
    EXPECT_FALSE(AdManager::IsCheckingInterstitial());
    Pause(true);
    EXPECT_FALSE(log.Contains("检测到插屏广告!"));
    Pause(false);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdManagerTest, ASecondInterstitialWhileOneIsInProgressIsIgnored) {
    std::vector<bool> second;
    AdManager::ShowInterstitialAD(kBoost, 0, 0, Record());
    // Another placement, yet still ignored: the limit of one interstitial holds across keys.
    AdManager::ShowInterstitialAD("interstitial_postcard", 0, 0, [&](bool ok) { second.push_back(ok); });
    EXPECT_TRUE(log.Contains("插屏广告正在播放中"));
    Pause(true);
    Pause(false);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(native->CallTexts().size(), 1u);
}

TEST_F(AdManagerTest, EachPlacementPassesItsCoolDowns) {
    // CoolDownOf reads these when it is called. The speed-up, poll letter and postcard placements
    // share them, while the offline one keeps 0 and 60.
    AppConst::AdInterstitialBoostCD = 2;
    AppConst::AdInterstitialBoostTimeCD = 30;
    struct Case {
        std::string_view key;
        int cd, timeCD;
    };
    for (const Case c : {Case{"interstitial_speedup", 2, 30}, Case{"interstitial_pollletter", 2, 30},
                         Case{"interstitial_postcard", 2, 30}, Case{"interstitialtime_offline", 0, 60}}) {
        const AdManager::CoolDown coolDown = AdManager::CoolDownOf(c.key);
        EXPECT_EQ(coolDown.cd, c.cd) << c.key;
        EXPECT_EQ(coolDown.timeCD, c.timeCD) << c.key;
    }
}

TEST_F(AdManagerTest, WhileThePauseLastsNothingCanBeShown) {
    native->Answer("IsRewardVideoSuc", true);
    native->Answer("IsInterstitialADSuc", true);
    EXPECT_TRUE(AdManager::CanWatchVideoAD(kVideo));
    EXPECT_TRUE(AdManager::CanShowInterstitialAD(kBoost));
    Pause(true);
    // Emptied here so that the check below proves native is not even asked during the pause.
    native->ClearCalls();
    EXPECT_FALSE(AdManager::CanWatchVideoAD(kVideo));
    EXPECT_FALSE(AdManager::CanShowInterstitialAD(kBoost));
    EXPECT_TRUE(native->CallTexts().empty());
    Pause(false);
    EXPECT_TRUE(AdManager::CanWatchVideoAD(kVideo));
}

TEST_F(AdManagerTest, TheBannerIsTheBottomOne) {
    native->Answer("IsBannerSuc", true);
    EXPECT_TRUE(AdManager::CanShowBannerAD());
    AdManager::ShowOrHideBannerAD(true);
    AdManager::ShowOrHideBannerAD(false);
    EXPECT_EQ(native->CallTexts(),
              (std::vector<std::string>{"IsBannerSuc() -> bool", R"(ShowBottomADBannar("bottom") -> void)",
                                        "HiddenBottomADBannar() -> void"}));
    EXPECT_TRUE(log.Contains("try 显示Banner广告"));
    EXPECT_TRUE(log.Contains("try 关闭Banner广告"));
}

// ---- Availability polling and listeners ----------------------------------------------------------------

// Frames of 0.25 s: the poll waits 3 s (12 frames), then checks once per frame.
TEST_F(AdManagerTest, ThePollWaitsThreeSecondsThenChecksOneKeyPerFrame) {
    // Holds one string per frame with that frame's calls joined, so two checks in the same frame
    // would not match.
    std::vector<std::string> perFrame;
    for (int frame = 1; frame <= 31; ++frame) {
        Frame(0.25);
        std::string calls;
        for (const std::string& call : native->CallTexts()) {
            calls += call;
        }
        native->ClearCalls();
        perFrame.push_back(calls);
    }
    const std::string video = R"(IsRewardVideoSuc("rewardvideo") -> bool)";
    // Index 0 is frame 1, and an empty string means no native call. The wait of 12 x 0.25 s = 3 s
    // ends in frame 12, index 11. Three video checks and four interstitial checks fill frames 12
    // to 18, and 12 frames later, in frame 30, the next cycle begins.
    std::vector<std::string> expected(31);
    expected[11] = expected[12] = expected[13] = video;  // frames 12 to 14
    expected[14] = R"(IsInterstitialADSuc("interstitial_speedup") -> bool)";
    expected[15] = R"(IsInterstitialADSuc("interstitialtime_offline") -> bool)";
    expected[16] = R"(IsInterstitialADSuc("interstitial_pollletter") -> bool)";
    expected[17] = R"(IsInterstitialADSuc("interstitial_postcard") -> bool)";
    expected[29] = expected[30] = video;  // 3 s after the last check: frame 30 on
    EXPECT_EQ(perFrame, expected);
}

TEST_F(AdManagerTest, ListenersHearChangesOnlyAndThePauseMakesEverythingUnavailable) {
    std::vector<bool> heard;
    AdManager::AddVideoStateChangedListener(kVideo, [&](bool available) { heard.push_back(available); });
    native->Answer("IsRewardVideoSuc", true);
    auto runSeconds = [this](double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 4.5 s gives 18.
        for (int i = 0; i < static_cast<int>(seconds / 0.25 + 0.5); ++i) {
            Frame(0.25);
        }
    };
    // 18 frames are exactly one cycle, the wait and seven checks, so each later call covers one
    // more full cycle. A key starts as false, so the first true counts as a change.
    runSeconds(4.5);  // one cycle: three video checks, one change
    EXPECT_EQ(heard, std::vector<bool>{true});
    runSeconds(4.5);
    EXPECT_EQ(heard, std::vector<bool>{true});
    Pause(true);
    // Polling goes on during the pause and finds the video unavailable, although native would
    // still answer true.
    runSeconds(4.5);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Pause(false);
    runSeconds(4.5);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(AdManagerTest, AForcedCheckReportsEvenWhenUnchanged) {
    std::vector<bool> heard;
    AdManager::AddInterstitialADChangedListener(kBoost, [&](bool available) { heard.push_back(available); });
    // A key starts as false and native answers false, so nothing changes, yet each forced check is
    // reported. The regular poll would stay silent here.
    EXPECT_FALSE(manager->CheckInterstitialADStateNow(kBoost));
    EXPECT_FALSE(manager->CheckInterstitialADStateNow(kBoost));
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    native->Answer("IsInterstitialADSuc", true);
    EXPECT_TRUE(manager->CheckInterstitialADStateNow(kBoost));
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(manager->StateChecker().LastState(AdKind::Interstitial, kBoost), true);
}

TEST_F(AdManagerTest, RemovingTheLastListenerStartsTheKeyFromFalseAgain) {
    native->Answer("IsRewardVideoSuc", true);
    std::vector<bool> first;
    const auto id = AdManager::AddVideoStateChangedListener(kVideo, [&](bool a) { first.push_back(a); });
    manager->CheckVideoStateNow(kVideo);
    EXPECT_EQ(first, std::vector<bool>{true});

    AdManager::RemoveVideoStateChangedListener(kVideo, id);
    // The stored state goes with the last listener. Had the true been kept, the poll would see no
    // change and the new listener would not learn that a video is ready.
    EXPECT_EQ(manager->StateChecker().LastState(AdKind::Video, kVideo), std::nullopt);
    std::vector<bool> second;
    AdManager::AddVideoStateChangedListener(kVideo, [&](bool a) { second.push_back(a); });
    for (int i = 0; i < 12; ++i) {
        Frame(0.25);  // to the first poll
    }
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(first, std::vector<bool>{true});
}

TEST_F(AdManagerTest, AListenerMayRemoveItselfWhileBeingTold) {
    std::uint64_t id = 0;
    int calls = 0;
    // The id is captured by reference because it is assigned after the listener is built. The
    // listener must therefore not run before the add returns.
    id = AdManager::AddVideoStateChangedListener(kVideo, [&](bool) {
        ++calls;
        // Changes the list while it is being told; the second check then finds nobody to call.
        AdManager::RemoveVideoStateChangedListener(kVideo, id);
    });
    manager->CheckVideoStateNow(kVideo);
    manager->CheckVideoStateNow(kVideo);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->StateChecker().ListenerCount(AdKind::Video, kVideo), 0u);
}

TEST(AdManagerListeners, RemovingWithoutAManagerCreatesNoneAddingDoes) {
    // Runs without the fixture, because its SetUp would already create the manager.
    engine::Runtime runtime;
    AdManager::RemoveVideoStateChangedListener(kVideo, 1);
    AdManager::RemoveInterstitialADChangedListener(kBoost, 1);
    EXPECT_EQ(AdManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_NE(AdManager::AddInterstitialADChangedListener(kBoost, [](bool) {}), 0u);
    EXPECT_NE(AdManager::InstanceNotAutoCreate(), nullptr);
}

}  // namespace
