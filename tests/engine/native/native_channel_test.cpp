/*
 * Checks the channel for calls to the native side through two implementations: one with nothing
 * behind it, whose calls fail, and a recording one that notes each call and gives scripted
 * answers. The static assertions fix at compile time which C++ types may become a call argument.
 * Results are read through Ok, Error, Value and ValueOr, so a failed call still yields a usable
 * value. The last tests send a message back through the recording channel's inbox and call the
 * channel from several threads at once.
 */
#include "engine/native/native_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/native/null_native_channel.h"
#include "engine/native/testing/recording_native_channel.h"

namespace {

using engine::NativeArg;
using engine::NativeValue;
using engine::NullNativeChannel;
using engine::RecordingNativeChannel;

// Only the four argument kinds convert; the rest would silently change meaning on the Java side.
static_assert(std::is_convertible_v<const char*, NativeArg>);
static_assert(std::is_convertible_v<std::string, NativeArg>);
static_assert(std::is_convertible_v<std::int64_t, NativeArg>);
static_assert(!std::is_convertible_v<double, NativeArg>);
static_assert(!std::is_convertible_v<unsigned, NativeArg>);
static_assert(!std::is_convertible_v<std::size_t, NativeArg>);
static_assert(!std::is_convertible_v<char, NativeArg>);
// A bare nullptr is refused, while a null const char* variable is accepted and recorded as an
// empty string, as a test below shows.
static_assert(!std::is_convertible_v<std::nullptr_t, NativeArg>);

TEST(NullNativeChannel, EveryCallFailsQuietlyWithTheDefault) {
    std::vector<std::string> lines;
    // The sink holds lines by reference, so lines is declared first and is destroyed after it.
    engine::ScopedLogSink capture(
        [&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    NullNativeChannel channel;

    const auto text = channel.CallString("GetAppVersion");
    const auto flag = channel.CallBool("IsRewardVideoSuc", {"rewardvideo"});
    const auto number = channel.CallInt("GetEnterType");
    const auto none = channel.CallVoid("ShowInterstitialAD", {"", 0, 0});

    EXPECT_FALSE(text.Ok());
    EXPECT_EQ(text.Error(), "no native side");
    // Value on a failed call gives the type's default and ValueOr the caller's fallback: the same
    // result reads as "" here and as "alpha" on the next line.
    EXPECT_EQ(text.Value(), "");
    EXPECT_EQ(text.ValueOr("alpha"), "alpha");
    EXPECT_FALSE(flag.Ok());
    EXPECT_FALSE(flag.Value());
    EXPECT_FALSE(number.Ok());
    EXPECT_EQ(number.ValueOr(1), 1);
    EXPECT_FALSE(none.Ok());
    // None of the four failed calls may log; the failure shows only in the result.
    EXPECT_TRUE(lines.empty());
}

TEST(RecordingNativeChannel, RecordsEveryCallWithItsArguments) {
    RecordingNativeChannel channel;
    const char* nullPlacement = nullptr;
    const std::string title = "\xE7\x83\x9F\xE8\x8A\xB1";

    (void)channel.CallBool("IsInterstitialADSuc", {nullPlacement});
    channel.CallVoid("ShowInterstitialAD", {"interstitial_speedup", 5, 7});
    channel.CallVoid("SendAndroidEMail", {"a@b.c", title, std::string("body")});
    // 9000000000 does not fit in 32 bits. The recorder writes a 64-bit argument with an L suffix,
    // which tells it from a plain int such as -3.
    channel.CallVoid("Describe", {true, std::int64_t{9000000000}, -3});
    (void)channel.CallString("GetOSVersion");

    EXPECT_EQ(channel.CallTexts(), (std::vector<std::string>{
                                       "IsInterstitialADSuc(\"\") -> bool",
                                       "ShowInterstitialAD(\"interstitial_speedup\", 5, 7) -> void",
                                       "SendAndroidEMail(\"a@b.c\", \"" + title + "\", \"body\") -> void",
                                       "Describe(true, 9000000000L, -3) -> void",
                                       "GetOSVersion() -> string",
                                   }));
    channel.ClearCalls();
    EXPECT_TRUE(channel.Calls().empty());
}

TEST(RecordingNativeChannel, AnswersWhatTheTestScripted) {
    RecordingNativeChannel channel;
    // Unscripted: success with the type's default, like a Java method returning null, false or 0.
    EXPECT_TRUE(channel.CallString("GetAppVersion").Ok());
    EXPECT_EQ(channel.CallString("GetAppVersion").Value(), "");
    EXPECT_EQ(channel.CallInt("GetEnterType").Value(), 0);

    // The type of the scripted value decides which kind of call it answers: the bool for
    // IsBannerSuc satisfies CallBool, but not the CallInt made further down.
    channel.Answer("GetAppVersion", std::string("1.2.3"));
    channel.Answer("IsBannerSuc", true);
    channel.Answer("GetEnterType", std::int32_t{7});
    channel.Fail("InitGameSDK", "java.lang.IllegalStateException: no sdk");
    EXPECT_EQ(channel.CallString("GetAppVersion").Value(), "1.2.3");
    EXPECT_TRUE(channel.CallBool("IsBannerSuc").Value());
    EXPECT_EQ(channel.CallInt("GetEnterType").Value(), 7);
    const auto init = channel.CallString("InitGameSDK");
    EXPECT_FALSE(init.Ok());
    EXPECT_EQ(init.Error(), "java.lang.IllegalStateException: no sdk");

    // An answer of another kind is a method with another signature: the call fails.
    const auto wrongKind = channel.CallInt("IsBannerSuc");
    EXPECT_FALSE(wrongKind.Ok());
    EXPECT_EQ(wrongKind.ValueOr(-1), -1);

    // Reset removes the scripted answer, so the value is the empty default again and no longer
    // 1.2.3.
    channel.Reset("GetAppVersion");
    EXPECT_EQ(channel.CallString("GetAppVersion").Value(), "");
}

TEST(RecordingNativeChannel, PostedAnswersArriveThroughTheInbox) {
    RecordingNativeChannel channel;
    std::vector<std::string> seen;
    engine::NativeMessageDispatcher dispatcher;
    dispatcher.Accept("(singleton)SDKManager", "onVideoComplete",
                      [&](const std::string& payload) { seen.push_back(payload); });
    channel.Inbox().SetDispatcher(std::move(dispatcher));

    std::thread answerer([&] { channel.Post("(singleton)SDKManager", "onVideoComplete", "from a thread"); });
    answerer.join();
    // The thread has been joined, so the message is already posted. An empty list here proves that
    // Post only queues; the handler runs inside DeliverPending, on the test's own thread, so seen
    // needs no lock.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(channel.Inbox().DeliverPending(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"from a thread"});
}

TEST(RecordingNativeChannel, IsSafeToCallFromManyThreads) {
    RecordingNativeChannel channel;
    channel.Answer("Log", std::monostate{});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&channel] {
            for (int i = 0; i < 250; ++i) {
                channel.CallVoid("Log", {"line"});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 4 threads with 250 calls each make 1000; a lost or doubled record would change the count.
    EXPECT_EQ(channel.Calls().size(), 1000u);
}

}  // namespace
