/*
 * Drives the simulated native side by method name, as the game does, and steps a hand-set clock
 * with FrameAt to see what follows. A call gives its direct result at once, while ads and their
 * answers show up in later frames as events for the game and as notes taken by a recording
 * presenter. The remaining tests cover banners, the log files, outside links, calls from a second
 * thread and calls that match no method. Checks depend on the order of frames, because taking
 * events or notes also empties them.
 */
#include "game/sdk/desktop/simulated_native_side.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/platform_info.h"
#include "tests/game/sdk/desktop/desktop_fixture.h"

namespace {

using sdk_test::SimulatedSideFixture;

// Reads until getline fails, so a file that cannot be opened gives an empty list and the size
// checks in the tests fail instead of crashing. Line ends are dropped, and a last line without one
// still counts.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(SimulatedSideFixture, InitAnswersLikeThePhonesNativeSide) {
    SimulatedNativeConfig config = Quick();
    config.enterType = 0;
    side = std::make_shared<SimulatedNativeSide>(config);
    EXPECT_EQ(side->CallString("InitGameSDK").Value(), "sim_ads,sim_analytics,sim_push");
    ASSERT_EQ(side->Inbox().PendingCount(), 1u);  // the ad server configuration
    // With no appVersion set by this test, the simulated side reports the engine's own version.
    EXPECT_EQ(side->CallString("GetAppVersion").Value(), engine::kAppVersion);
    EXPECT_FALSE(side->CallString("GetOSVersion").Value().empty());
    EXPECT_EQ(side->CallInt("GetEnterType").Value(), 0);
    // Push starts switched off and OpenPush changes the stored state, which the second query reads
    // back.
    EXPECT_FALSE(side->CallBool("GetPushState").Value());
    EXPECT_TRUE(side->CallVoid("OpenPush").Ok());
    EXPECT_TRUE(side->CallBool("GetPushState").Value());
    EXPECT_TRUE(side->CallBool("IsBannerSuc").Value());
}

// Runs one timeline for each combination of outcome and answer order. The video is asked for at
// 2.0, appears at 2.1 and ends at 6.1; the resume and the answer then arrive in two separate
// frames, in the configured order. With no answer, the game still gets its resume and nothing
// after it.
TEST_F(SimulatedSideFixture, AVideoLoadsPausesTheGameCountsDownAndAnswers) {
    struct Case {
        const char* name;
        SimulatedVideoOutcome outcome;
        SimulatedAnswerOrder order;
        std::vector<std::string> atEnd;  // the frame the video ends
        std::vector<std::string> after;  // the frame after it
    };
    const Case cases[] = {
        {"complete, answer after resume",
         SimulatedVideoOutcome::Complete,
         SimulatedAnswerOrder::AfterResume,
         {"resume"},
         {"onVideoComplete:rewardvideo"}},
        {"complete, answer before resume",
         SimulatedVideoOutcome::Complete,
         SimulatedAnswerOrder::BeforeResume,
         {"onVideoComplete:rewardvideo"},
         {"resume"}},
        {"fail",
         SimulatedVideoOutcome::Fail,
         SimulatedAnswerOrder::AfterResume,
         {"resume"},
         {"onVideoFailed:simulated failure"}},
        {"fail, answer before resume",
         SimulatedVideoOutcome::Fail,
         SimulatedAnswerOrder::BeforeResume,
         {"onVideoFailed:simulated failure"},
         {"resume"}},
        {"no answer", SimulatedVideoOutcome::NoAnswer, SimulatedAnswerOrder::AfterResume, {"resume"}, {}},
    };
    // Every case builds a new side and starts the clock again at 1.0, so loading state from the
    // previous case cannot carry over.
    for (const Case& c : cases) {
        SimulatedNativeConfig config = Quick();
        config.videoOutcome = c.outcome;
        config.answerOrder = c.order;
        Make(config);
        FrameAt(1.0);
        EXPECT_FALSE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value()) << c.name;
        FrameAt(2.0);
        EXPECT_TRUE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value()) << c.name;
        EXPECT_TRUE(side->CallVoid("ShowRewardVideo", {"rewardvideo"}).Ok()) << c.name;
        // Showing uses up the loaded video, so readiness drops in the same call, even before the
        // ad has appeared.
        EXPECT_FALSE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value()) << c.name;
        // The call only files the request. The pause must not be sent from inside it, so nothing
        // is expected until the next frame.
        EXPECT_TRUE(TakeEvents().empty()) << c.name;

        FrameAt(2.1);  // the next frame: the ad covers the game
        EXPECT_EQ(TakeEvents(), std::vector<std::string>{"pause"}) << c.name;
        EXPECT_EQ(presenter->Take(), std::vector<std::string>{"shown rewarded video rewardvideo 4"})
            << c.name;
        ASSERT_TRUE(side->AdOnScreen()) << c.name;
        // The seven frames run from 2.6 to 5.6. The bound of 6.05 leaves room for rounding in the
        // repeated additions and keeps 6.1, the frame in which the video ends, out of the loop.
        for (double t = 2.6; t < 6.05; t += 0.5) {
            FrameAt(t);
        }
        EXPECT_TRUE(TakeEvents().empty()) << c.name;
        // The remaining time is reported when its whole second changes, not in each frame. The
        // opening note already said 4, so 3.1, 4.1 and 5.1 bring 3, 2 and 1, and the frames
        // between them add nothing.
        EXPECT_EQ(presenter->Take(), (std::vector<std::string>{"countdown 3", "countdown 2", "countdown 1"}))
            << c.name;
        FrameAt(6.1);
        EXPECT_EQ(TakeEvents(), c.atEnd) << c.name;
        EXPECT_EQ(presenter->Take(), std::vector<std::string>{"hidden rewarded video rewardvideo 0"})
            << c.name;
        EXPECT_FALSE(side->AdOnScreen()) << c.name;
        FrameAt(6.2);
        EXPECT_EQ(TakeEvents(), c.after) << c.name;
        // One more frame shows that the answer is not repeated, and that a video without an answer
        // does not send a late one.
        FrameAt(6.3);
        EXPECT_TRUE(TakeEvents().empty()) << c.name;

        // The next video loads from the end of this one.
        FrameAt(8.0);
        // Loading takes 2 seconds and counts from the end at 6.1: at 8.0 only 1.9 seconds have
        // passed, at 8.2 it is 2.1.
        EXPECT_FALSE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value()) << c.name;
        FrameAt(8.2);
        EXPECT_TRUE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value()) << c.name;
    }
}

// Three ways to get no reward, each reported differently: a refusal fails the call itself, a
// missing video is accepted and answered with a failure, and a cancelled one pauses and resumes
// the game before it fails.
TEST_F(SimulatedSideFixture, AVideoCanBeRefusedUnavailableOrCancelled) {
    SimulatedNativeConfig refusing = Quick();
    refusing.videoOutcome = SimulatedVideoOutcome::Refuse;
    Make(refusing);
    FrameAt(3.0);
    // The refusing side still says a video is ready, so a caller cannot foresee the refusal and
    // has to check the result of the show call.
    EXPECT_TRUE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value());
    EXPECT_FALSE(side->CallVoid("ShowRewardVideo", {"rewardvideo"}).Ok());
    FrameAt(3.1);
    // The failed call was already the answer. A message on top of it would tell the game about the
    // same video twice.
    EXPECT_TRUE(TakeEvents().empty());

    Make();
    EXPECT_TRUE(side->CallVoid("ShowRewardVideo", {"rewardvideo"}).Ok());  // not loaded yet
    FrameAt(0.1);
    // No pause comes before this failure, since nothing covered the game.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"onVideoFailed:no video loaded"});

    // The early request did not restart loading: the video is ready at 2.0, counted from the start
    // and not from the failure at 0.1.
    FrameAt(2.0);
    EXPECT_TRUE(side->CallVoid("ShowRewardVideo", {"rewardvideo"}).Ok());
    FrameAt(2.1);
    FrameAt(3.0);
    side->CancelAd();  // the overlay's close button
    FrameAt(3.1);
    FrameAt(3.2);
    // Events have piled up since the last take, so this one list checks the order over the whole
    // run: pause at 2.1, then the cancel made at 3.0 leads to the resume and, after it, the
    // failure.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"pause", "resume", "onVideoFailed:cancelled"}));
    EXPECT_EQ(presenter->Take().back(), "cancelled rewarded video rewardvideo 0");
}

TEST_F(SimulatedSideFixture, AnInterstitialPausesTheGameWithoutAnAnswerAndKeepsItsCoolDowns) {
    Make();
    FrameAt(1.0);
    EXPECT_TRUE(side->CallBool("IsInterstitialADSuc", {"interstitialtime_offline"}).Value());
    // The two numbers are the waiting times in seconds, first the one for all placements, then the
    // one for this placement.
    EXPECT_TRUE(side->CallVoid("ShowInterstitialAD", {"interstitialtime_offline", 5, 60}).Ok());
    FrameAt(1.1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"pause"});
    // Shown at 1.1 and over at 4.1, which makes 3 seconds of play. Both waiting times count from
    // this end, not from the request.
    FrameAt(4.1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"resume"});
    FrameAt(4.2);
    EXPECT_TRUE(TakeEvents().empty());

    struct Check {
        double at;
        bool offline, speedup;
    };
    // cd 5: no interstitial for 5 s after one ended; timeCD 60: not this placement for 60 s.
    for (const Check c : {Check{8.0, false, false}, Check{9.2, false, true}, Check{64.0, false, true},
                          Check{64.2, true, true}}) {
        // Measured from the end at 4.1: at 8.0 only 3.9 seconds have passed and both placements
        // wait; at 9.2 it is 5.1, which frees the other placement; at 64.0 it is 59.9, still short
        // of 60; at 64.2 it is 60.1 and both are free.
        FrameAt(c.at);
        EXPECT_EQ(side->CallBool("IsInterstitialADSuc", {"interstitialtime_offline"}).Value(), c.offline)
            << c.at;
        EXPECT_EQ(side->CallBool("IsInterstitialADSuc", {"interstitial_speedup"}).Value(), c.speedup) << c.at;
    }
    // Asked while another one plays, it is accepted and never appears.
    FrameAt(65.0);
    EXPECT_TRUE(side->CallVoid("ShowInterstitialAD", {"interstitial_speedup", 0, 0}).Ok());
    FrameAt(65.1);
    EXPECT_TRUE(side->CallVoid("ShowInterstitialAD", {"interstitialtime_offline", 0, 0}).Ok());
    FrameAt(65.2);
    // A single pause for two accepted requests: the one made at 65.1 was neither shown nor queued
    // behind the running ad.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"pause"});
    FrameAt(68.2);
    // The next one is still loading: accepted, not shown.
    EXPECT_TRUE(side->CallVoid("ShowInterstitialAD", {"interstitial_speedup", 0, 0}).Ok());
    FrameAt(68.3);
    // The resume belongs to the ad that ended. A second pause here would mean that the request
    // made at 68.2 had been kept until loading finished.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"resume"});
}

TEST_F(SimulatedSideFixture, AnInterstitialInNoPauseModeNeverAppears) {
    SimulatedNativeConfig config = Quick();
    config.interstitialMode = SimulatedInterstitialMode::NoPause;
    Make(config);
    FrameAt(2.0);
    EXPECT_TRUE(side->CallVoid("ShowInterstitialAD", {"interstitial_speedup", 0, 0}).Ok());
    // Sixteen frames, from 2.1 to 9.6, cover far more than the 3 seconds an interstitial plays in
    // the other test, so one that came late would be seen too.
    for (double t = 2.1; t < 10.0; t += 0.5) {
        FrameAt(t);
    }
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(side->AdOnScreen());
}

TEST_F(SimulatedSideFixture, BannersKeepTheirStateAndTellThePresenter) {
    Make();
    EXPECT_TRUE(side->CallVoid("ShowBottomADBannar", {"bottom"}).Ok());
    EXPECT_TRUE(side->CallVoid("ShowNativeADBannar", {"top_left"}).Ok());
    EXPECT_TRUE(side->IsBannerVisible(SimulatedBanner::Bottom));
    EXPECT_TRUE(side->CallVoid("HiddenBottomADBannar").Ok());
    EXPECT_FALSE(side->IsBannerVisible(SimulatedBanner::Bottom));
    EXPECT_TRUE(side->CallVoid("HiddenAllAds").Ok());
    EXPECT_FALSE(side->IsBannerVisible(SimulatedBanner::Native));
    // "bottom hidden" appears once although HiddenAllAds ran after the bottom banner was already
    // gone: the presenter hears of changes of state, not of each call.
    EXPECT_EQ(presenter->Take(), (std::vector<std::string>{"bottom shown bottom", "native shown top_left",
                                                           "bottom hidden", "native hidden"}));
}

TEST_F(SimulatedSideFixture, AnalyticsAndTheDeviceLogAreAppendedAsLines) {
    Make();
    EXPECT_TRUE(
        side->CallVoid("SendFlurryEvent", {"level_up", R"({"fld":"rocket","level":2,"on_time":5})"}).Ok());
    // Parameters that are not valid JSON do not lose the event. They are stored as a plain string,
    // which the check on the second line reads back.
    EXPECT_TRUE(side->CallVoid("SendFlurryEvent", {"broken", "{not json"}).Ok());
    EXPECT_TRUE(side->CallVoid("SendProperty", {"daily_active", "20240102", 1}).Ok());
    EXPECT_TRUE(side->CallVoid("Log", {"saved\n3 fireworks"}).Ok());

    const auto lines = ReadLines(folder.Path() / "native/analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_TRUE(first["ts"].is_number_integer());
    EXPECT_EQ(first["event"], "level_up");
    EXPECT_EQ(first["params"].dump(), R"({"fld":"rocket","level":2,"on_time":5})");  // order kept
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"], "{not json");
    const auto property = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(property["property"], "daily_active");
    EXPECT_EQ(property["value"], "20240102");
    EXPECT_EQ(property["type"], 1);

    const auto device = ReadLines(folder.Path() / "native/device.log");
    ASSERT_EQ(device.size(), 1u);
    // The line break inside the message is removed, not replaced by a space, so that one call
    // stays one line in the log.
    EXPECT_NE(device[0].find("saved3 fireworks"), std::string::npos) << device[0];
}

// Each event takes at least 45 bytes, so twenty of them make 900 or more, beyond what two files of
// 300 can hold together. The move therefore has to work more than once, with an older file already
// in place.
TEST_F(SimulatedSideFixture, LogsAreMovedAsideWhenTheyGrowTooLarge) {
    SimulatedNativeConfig config = Quick();
    config.logRotateBytes = 300;
    Make(config);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(side->CallVoid("SendFlurryEvent", {"shot", R"({"t_shot":1})"}).Ok());
    }
    const auto current = folder.Path() / "native/analytics.jsonl";
    const auto older = folder.Path() / "native/analytics.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    // Neither file may pass the limit, so the size has to be checked with the new line counted in,
    // before that line is written.
    EXPECT_LE(std::filesystem::file_size(current), 300u);
    EXPECT_LE(std::filesystem::file_size(older), 300u);
    EXPECT_FALSE(ReadLines(current).empty());
}

// Log may be called from another thread while the main thread makes calls and runs frames. Two
// hundred complete lines at the end show that none was lost or merged with another.
TEST_F(SimulatedSideFixture, TheSaveThreadMayLogWhileTheGameCalls) {
    Make();
    std::thread saver([this] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(side->CallVoid("Log", {"save " + std::to_string(i)}).Ok());
        }
    });
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(side->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Ok());
        FrameAt(0.01 * i);
    }
    // The join has to come before the file is read, or the count could be taken while lines are
    // still being written.
    saver.join();
    EXPECT_EQ(ReadLines(folder.Path() / "native/device.log").size(), 200u);
}

TEST_F(SimulatedSideFixture, RatingAndEmailOpenNothingUnlessThePlayerOptsIn) {
    Make();
    // The call succeeds even though nothing is opened, so the game behaves the same with links on
    // or off. The address goes to the log instead.
    EXPECT_TRUE(side->CallVoid("TurnToRate").Ok());
    EXPECT_TRUE(side->CallVoid("SendAndroidEMail", {"help@example.com", "Feedback", "Version 1.0.0"}).Ok());
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(log.Contains("SIM: rating page https://"));

    SimulatedNativeConfig config = Quick();
    config.openLinks = true;
    Make(config);
    EXPECT_TRUE(side->CallVoid("TurnToRate").Ok());
    EXPECT_TRUE(side->CallVoid("SendAndroidEMail", {"help@example.com", "烟花 feedback", "a&b=c\nd"}).Ok());
    // Texts are encoded byte by byte as UTF-8: the two Chinese characters become six escapes. "&"
    // and "=" turn into %26 and %3D, as they would otherwise start a new mail field, and the line
    // break becomes %0A.
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.nightsky.fireworks",
                  "mailto:help@example.com?subject=%E7%83%9F%E8%8A%B1%20feedback&body=a%26b%3Dc%0Ad"}));
}

// A method is found by its name, argument kinds and result kind together, as in a JNI lookup. A
// known name with one part of that different fails just like an unknown name.
TEST_F(SimulatedSideFixture, UnknownMethodsAndOtherSignaturesFailLikeMissingJavaMethods) {
    Make();
    const auto unknown = side->CallVoid("AddMoney");
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.Error(), "no simulated method AddMoney() -> void");
    EXPECT_FALSE(side->CallInt("IsBannerSuc").Ok());                    // another result kind
    EXPECT_FALSE(side->CallBool("IsRewardVideoSuc", {3}).Ok());         // another argument kind
    EXPECT_FALSE(side->CallVoid("ShowInterstitialAD", {"a", 1}).Ok());  // too few arguments
    EXPECT_FALSE(side->CallVoid("AddMoney").Ok());
    // AddMoney was called twice and failed both times, yet the log has one line, so a call
    // repeated in each frame cannot flood it.
    EXPECT_EQ(log.Count("no simulated method AddMoney"), 1);  // logged once
}

}  // namespace
