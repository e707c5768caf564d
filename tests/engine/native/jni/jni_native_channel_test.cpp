#include "engine/native/jni/jni_native_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/native/jni/jvm_environment.h"
#include "tests/engine/support/log_capture.h"

namespace {

using engine::JniChannelConfig;
using engine::JniNativeChannel;
using engine::NativeChannel;
using engine::NativeResult;
using engine::NativeValue;
using ::testing::StartsWith;

constexpr const char* kBridge = "(singleton)SDKManager";

// Names the class whose static field holds the activity. The field name and message class keep
// their defaults: the field is currentActivity, as the errors in the opening test show, and
// messages arrive without a message class being named.
JniChannelConfig StandInConfig() {
    JniChannelConfig config;
    config.activityHolderClass = "fw/standin/GamePlayer";
    config.activityFieldSignature = "Ljava/lang/Object;";
    return config;
}

// What one call came back with, whatever its result type.
struct Outcome {
    bool ok = false;
    NativeValue value;
    std::string error;
};

// Wraps the typed value so that results of different types can be compared in one loop. Value() is
// read after a failure too, which is how the default of a failed call is checked.
template <class T>
Outcome Of(const NativeResult<T>& result) {
    return {result.Ok(), NativeValue(result.Value()), result.Error()};
}

// A void result has no value to read, so monostate takes its place. Overload resolution prefers
// this plain function to the template.
Outcome Of(const NativeResult<void>& result) {
    return {result.Ok(), std::monostate{}, result.Error()};
}

// One call the game makes, what the stand-in records for it, and its canned answer.
struct GameCall {
    // Takes the channel as an argument, so one table serves the test that expects success and the
    // one where Java throws.
    std::function<Outcome(NativeChannel&)> call;
    // Method name, then the arguments joined by bars in brackets, such as
    // ShowInterstitialAD(interstitialtime_offline|0|60).
    std::string record;
    // Must hold the same type as the call's result, since values of different types never compare
    // equal; {} is the answer of a void call.
    NativeValue answer;
};

// Every method the game calls on the activity, with every signature it uses.
std::vector<GameCall> GameCalls() {
    using C = NativeChannel;
    // The order is part of the checks: records are compared as one text, and the exception test
    // expects InitGameSDK first and Log fourth.
    return {
        {[](C& c) { return Of(c.CallString("InitGameSDK")); }, "InitGameSDK()",
         std::string("admob,flurry,push")},
        {[](C& c) { return Of(c.CallString("GetOSVersion")); }, "GetOSVersion()", std::string("Android 14")},
        {[](C& c) { return Of(c.CallString("GetAppVersion")); }, "GetAppVersion()", std::string("1.2.3")},
        {[](C& c) { return Of(c.CallVoid("Log", {"saved 3 fireworks"})); }, "Log(saved 3 fireworks)", {}},
        {[](C& c) { return Of(c.CallInt("GetEnterType")); }, "GetEnterType()", std::int32_t{0}},
        {[](C& c) { return Of(c.CallVoid("OpenPush")); }, "OpenPush()", {}},
        {[](C& c) { return Of(c.CallBool("GetPushState")); }, "GetPushState()", true},
        {[](C& c) { return Of(c.CallVoid("ClosePush")); }, "ClosePush()", {}},
        {[](C& c) {
             return Of(c.CallVoid("SendAndroidEMail", {"help@example.com", "Feedback", "Version 1.2.3"}));
         },
         "SendAndroidEMail(help@example.com|Feedback|Version 1.2.3)",
         {}},
        {[](C& c) { return Of(c.CallVoid("TurnToRate")); }, "TurnToRate()", {}},
        {[](C& c) { return Of(c.CallBool("IsBannerSuc")); }, "IsBannerSuc()", true},
        {[](C& c) { return Of(c.CallVoid("ShowBottomADBannar", {"bottom"})); },
         "ShowBottomADBannar(bottom)",
         {}},
        {[](C& c) { return Of(c.CallVoid("HiddenBottomADBannar")); }, "HiddenBottomADBannar()", {}},
        {[](C& c) { return Of(c.CallBool("IsInterstitialADSuc", {"interstitial_speedup"})); },
         "IsInterstitialADSuc(interstitial_speedup)", true},
        {[](C& c) { return Of(c.CallBool("IsInterstitialADSuc", {""})); }, "IsInterstitialADSuc()", false},
        {[](C& c) {
             return Of(c.CallVoid("ShowInterstitialAD", {"interstitialtime_offline", 0, 60}));
         },
         "ShowInterstitialAD(interstitialtime_offline|0|60)",
         {}},
        {[](C& c) { return Of(c.CallBool("IsRewardVideoSuc", {"rewardvideo"})); },
         "IsRewardVideoSuc(rewardvideo)", true},
        {[](C& c) { return Of(c.CallVoid("ShowRewardVideo", {"rewardvideo"})); },
         "ShowRewardVideo(rewardvideo)",
         {}},
        {[](C& c) {
             return Of(c.CallVoid("SendFlurryEvent", {"level_up", R"({"fld":"rocket","level":2})"}));
         },
         R"(SendFlurryEvent(level_up|{"fld":"rocket","level":2}))",
         {}},
        {[](C& c) {
             return Of(c.CallVoid("SendProperty", {"daily_active", "20240102", 1}));
         },
         "SendProperty(daily_active|20240102|1)",
         {}},
        {[](C& c) { return Of(c.CallVoid("ShowNativeADBannar", {"top_left"})); },
         "ShowNativeADBannar(top_left)",
         {}},
        {[](C& c) { return Of(c.CallVoid("HiddenNativeADBannar")); }, "HiddenNativeADBannar()", {}},
        {[](C& c) { return Of(c.CallVoid("HiddenAllAds")); }, "HiddenAllAds()", {}},
        {[](C& c) { return Of(c.CallVoid("AdLifeCycle", {3})); }, "AdLifeCycle(3)", {}},
    };
}

// The value a failed call holds: the default of the answer's type.
NativeValue DefaultOf(const NativeValue& answer) {
    // decay_t strips the const reference, so the braces make a fresh value of the plain type: true
    // gives false, a string gives an empty one, and monostate stays monostate.
    return std::visit([](const auto& value) { return NativeValue(std::decay_t<decltype(value)>{}); }, answer);
}

// Cuts at the first bracket: "Log(saved 3 fireworks)" gives "Log".
std::string MethodOf(const std::string& record) {
    return record.substr(0, record.find('('));
}

using testing_support::LogCapture;

// Records each delivered message as "method:payload", with the thread it was delivered on.
struct Delivered {
    // Both lists grow together, so entry i of one belongs to entry i of the other.
    std::vector<std::string> messages;
    std::vector<std::thread::id> threads;
};

// Accepts three methods for kBridge; a message with another method or target is not recorded. The
// handlers keep a reference to delivered, so it must outlive the last DeliverPending that uses
// this dispatcher.
engine::NativeMessageDispatcher RecordingDispatcher(Delivered& delivered) {
    engine::NativeMessageDispatcher dispatcher;
    for (const char* method : {"onVideoComplete", "onVideoFailed", "GetAdServerConfig"}) {
        dispatcher.Accept(kBridge, method, [&delivered, method](const std::string& payload) {
            delivered.messages.push_back(std::string(method) + ":" + payload);
            delivered.threads.push_back(std::this_thread::get_id());
        });
    }
    return dispatcher;
}

// Every test runs against a freshly opened channel and a reset stand-in, and ends by checking that
// -Xcheck:jni had nothing to say about anything the test did.
class JniChannel : public ::testing::Test {
protected:
    void SetUp() override {
        fwtest::TakeJvmOutput();
        Open(StandInConfig());
        Control("reset");
        mLog.Clear();
    }

    void TearDown() override {
        if (mChannel) {
            Control("awaitAnswers");  // an answer still on its way must not outlive the test
        }
        // Closed before the output is read, so a warning caused by closing counts as well. Tests
        // that closed the channel themselves arrive here with a null pointer.
        mChannel.reset();
        const std::string output = fwtest::TakeJvmOutput();
        // The search is case-sensitive, hence the two spellings.
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    }

    void Open(const JniChannelConfig& config) {
        auto opened = JniNativeChannel::Open(fwtest::Jvm(), config);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        // The result owns the channel through a unique_ptr, which can be moved out but not copied.
        mChannel = std::move(opened).Value();
    }

    // Calls one of the stand-in's test controls, which must succeed.
    void Control(std::string_view method, std::initializer_list<engine::NativeArg> args = {}) {
        const auto result = mChannel->CallVoid(method, args);
        ASSERT_TRUE(result.Ok()) << method << ": " << result.Error();
    }
    // Returns a value, so it uses EXPECT where Control uses ASSERT, which needs a void function.
    // After a failed call the test goes on with the result's default text.
    std::string Text(std::string_view method, std::initializer_list<engine::NativeArg> args = {}) {
        const auto result = mChannel->CallString(method, args);
        EXPECT_TRUE(result.Ok()) << method << ": " << result.Error();
        return result.Value();
    }

    // Declared before mChannel and therefore destroyed after it.
    LogCapture mLog;
    std::unique_ptr<JniNativeChannel> mChannel;
};

TEST_F(JniChannel, EveryGameCallReachesTheActivityWithItsArgumentsAndAnswers) {
    std::string expectedRecords;
    for (const GameCall& game : GameCalls()) {
        const Outcome outcome = game.call(*mChannel);
        EXPECT_TRUE(outcome.ok) << game.record << ": " << outcome.error;
        EXPECT_EQ(outcome.value, game.answer) << game.record;
        // The newline goes between records, not after the last, to match the text takeCalls
        // returns.
        expectedRecords += (expectedRecords.empty() ? "" : "\n") + game.record;
    }
    // The controls themselves leave no record, so the list holds the game's calls alone.
    EXPECT_EQ(Text("takeCalls"), expectedRecords);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(JniChannel, EveryArgumentKindArrivesIntact) {
    // A std::string here and literals below cover both ways to pass text. The integer limits would
    // expose a value cut to fewer bits; the lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const std::string text = "text";
    EXPECT_EQ(
        Text("describe", {text, true, std::int32_t{-2147483647 - 1}, std::int64_t{9223372036854775807}}),
        "text|true|-2147483648|9223372036854775807");
    // The empty string must still arrive as an argument, hence the leading bar. -9000000000 needs
    // more than 32 bits.
    EXPECT_EQ(Text("describe", {"", false, 7, std::int64_t{-9000000000}}), "|false|7|-9000000000");
}

TEST_F(JniChannel, CjkAndEmojiSurviveBothWays) {
    struct Case {
        std::string text;
        std::string codePoints;  // what Java must receive
    };
    // JNI's own string functions use modified UTF-8, which differs from UTF-8 in two ways tested
    // here: U+1F386 is written as the surrogate pair D83C DF86, and U+0000 as two bytes. The
    // explicit length 3 keeps the zero byte, which would otherwise end the string.
    const Case cases[] = {
        {"烟花", "U+70DF U+82B1"},
        {"🎆", "U+1F386"},
        {"ok 😀 end", "U+006F U+006B U+0020 U+1F600 U+0020 U+0065 U+006E U+0064"},
        {"", ""},
        {std::string("a\0b", 3), "U+0061 U+0000 U+0062"},
    };
    for (const Case& c : cases) {
        // An echo alone could hide an error made on the way in and undone on the way out, so the
        // code points Java received are compared as well.
        EXPECT_EQ(Text("codePoints", {c.text}), c.codePoints) << c.text;
        EXPECT_EQ(Text("echo", {c.text}), c.text) << c.text;
    }
    // Strings made in Java: from UTF-16 escapes, with an unpaired surrogate, and null.
    EXPECT_EQ(Text("cannedText"), "烟花 🎆 ok");
    // The unpaired surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. The literal
    // is split because the b would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(Text("brokenText"),
              "a\xEF\xBF\xBD"
              "b");
    // A null string from Java counts as a successful call with empty text.
    EXPECT_EQ(Text("nullText"), "");

    // The same text through the message path, back from a Java thread.
    Delivered delivered;
    mChannel->Inbox().SetDispatcher(RecordingDispatcher(delivered));
    Control("postLater", {kBridge, "onVideoFailed", "网络错误 🙈"});
    // Waits until the Java thread has posted; delivering earlier could find the inbox still empty.
    Control("awaitAnswers");
    mChannel->Inbox().DeliverPending();
    EXPECT_EQ(delivered.messages, std::vector<std::string>{"onVideoFailed:网络错误 🙈"});
}

TEST_F(JniChannel, AJavaExceptionIsClearedLoggedAndGivesTheDefault) {
    // The star makes the game's methods throw, while the controls keep working, or stopThrowing
    // below could not end it.
    Control("throwFrom", {"*"});
    const std::vector<GameCall> calls = GameCalls();
    for (const GameCall& game : calls) {
        const std::string method = MethodOf(game.record);
        const Outcome outcome = game.call(*mChannel);
        EXPECT_FALSE(outcome.ok) << method;
        EXPECT_EQ(outcome.value, DefaultOf(game.answer)) << method;
        EXPECT_EQ(outcome.error, "java.lang.IllegalStateException: stand-in failure in " + method);
    }
    const std::vector<std::string> lines = mLog.Lines();
    // One line per failed call, in call order, which lets the lines be picked by index. The count
    // is asserted first because the indexing needs it.
    ASSERT_EQ(lines.size(), calls.size());
    EXPECT_EQ(
        lines[0],
        "NATIVE: InitGameSDK()Ljava/lang/String; threw java.lang.IllegalStateException: stand-in failure in "
        "InitGameSDK");
    EXPECT_EQ(
        lines[3],
        "NATIVE: Log(Ljava/lang/String;)V threw java.lang.IllegalStateException: stand-in failure in Log");

    // Cleared, not merely survived: the next calls work as before.
    Control("stopThrowing");
    // JNI forbids most calls while an exception is pending, so a working call shows that nothing
    // was left behind.
    EXPECT_EQ(Text("GetAppVersion"), "1.2.3");
    // The fallback 1 differs from the real answer 0, so a failed call could not pass for a good
    // one.
    EXPECT_EQ(mChannel->CallInt("GetEnterType").ValueOr(1), 0);
}

TEST_F(JniChannel, AMissingMethodFailsEveryCallAndIsLoggedOnce) {
    // Nine failing calls in three rounds must leave three log lines, one for each distinct method,
    // while each call still reports its failure.
    for (int i = 0; i < 3; ++i) {
        const auto missing = mChannel->CallVoid("NoSuchMethod", {"x"});
        EXPECT_FALSE(missing.Ok());
        EXPECT_EQ(missing.Error(), "no Java method NoSuchMethod(Ljava/lang/String;)V");
        // The right name with the wrong signature is another method, and missing too.
        EXPECT_EQ(mChannel->CallInt("IsBannerSuc").ValueOr(-1), -1);
        // Refused as a name, with a log line of its own that carries no Java error.
        EXPECT_FALSE(mChannel->CallVoid("not a name").Ok());
    }
    const std::vector<std::string> lines = mLog.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Only the start is compared, since the rest of the error text is the JVM's own wording.
    EXPECT_THAT(lines[0], StartsWith("NATIVE: the activity has no method NoSuchMethod(Ljava/lang/String;)V "
                                     "(java.lang.NoSuchMethodError: "));
    EXPECT_THAT(
        lines[1],
        StartsWith("NATIVE: the activity has no method IsBannerSuc()I (java.lang.NoSuchMethodError: "));
    EXPECT_EQ(lines[2], "NATIVE: \"not a name\" is not a Java method name");
    // The failed lookup with an int result must not block the same name with its true bool
    // signature.
    EXPECT_TRUE(mChannel->CallBool("IsBannerSuc").Value());
}

TEST_F(JniChannel, AnswersFromAJavaThreadWaitForTheMainThreadAndKeepTheirOrder) {
    Delivered delivered;
    mChannel->Inbox().SetDispatcher(RecordingDispatcher(delivered));

    Control("ShowRewardVideo", {"rewardvideo"});  // answers "onVideoComplete" from the answer thread
    Control("postLater", {kBridge, "onVideoFailed", "second"});
    Control("postLater", {kBridge, "GetAdServerConfig", R"({"pushSwitch":"0"})"});
    Control("postLater", {kBridge, "onVideoComplete", "fourth"});
    Control("awaitAnswers");

    // Posted, but nothing runs until the main thread drains the inbox.
    EXPECT_TRUE(delivered.messages.empty());
    // One answer from ShowRewardVideo and three from postLater. The next call returns how many it
    // took out of the inbox.
    EXPECT_EQ(mChannel->Inbox().PendingCount(), 4u);
    EXPECT_EQ(mChannel->Inbox().DeliverPending(), 4u);
    EXPECT_EQ(delivered.messages, (std::vector<std::string>{
                                      "onVideoComplete:rewardvideo", "onVideoFailed:second",
                                      R"(GetAdServerConfig:{"pushSwitch":"0"})", "onVideoComplete:fourth"}));
    // The messages were posted on Java threads, but the handlers must run on the thread that
    // drains the inbox.
    for (std::thread::id thread : delivered.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(JniChannel, MessagesFromManyJavaThreadsAllArriveInEachThreadsOrder) {
    Delivered delivered;
    mChannel->Inbox().SetDispatcher(RecordingDispatcher(delivered));
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // No awaitAnswers follows, so this control has to return after its threads have finished
    // posting.
    Control("postFromThreads", {kThreads, kEach});

    // All 4 * 200 = 800 messages must come out in one delivery, which shows that none was lost
    // when threads posted at once.
    ASSERT_EQ(mChannel->Inbox().DeliverPending(), static_cast<std::size_t>(kThreads * kEach));
    // The number expected next from each thread. Messages of different threads may mix freely;
    // only the order within one thread is fixed.
    std::vector<int> next(kThreads, 0);
    for (const std::string& message : delivered.messages) {
        // "onVideoComplete:t<thread>:<n>"
        const std::string payload = message.substr(message.find(":t") + 2);
        // For "onVideoComplete:t2:17" the payload is "2:17": thread 2, message 17.
        const int thread = std::stoi(payload.substr(0, payload.find(':')));
        // The increment moves that thread's counter on, so a gap, a repeat or a swap fails here.
        EXPECT_EQ(std::stoi(payload.substr(payload.find(':') + 1)), next[thread]++) << message;
    }
}

TEST_F(JniChannel, UnknownMessagesFromJavaAreDroppedWithALogLine) {
    Delivered delivered;
    mChannel->Inbox().SetDispatcher(RecordingDispatcher(delivered));
    // The log line below shows this name without its line break, so one dropped message stays one
    // line.
    Control("postLater", {kBridge, "AddMoney\r\n", "1e30"});
    Control("postLater", {"(singleton)GameMgr", "onVideoComplete", "x"});
    Control("postLater", {kBridge, "onVideoComplete", "kept"});
    Control("awaitAnswers");

    // Dropped messages count as well: three leave the inbox although one reaches a handler.
    EXPECT_EQ(mChannel->Inbox().DeliverPending(), 3u);
    EXPECT_EQ(delivered.messages, std::vector<std::string>{"onVideoComplete:kept"});
    EXPECT_EQ(
        mLog.Lines(),
        (std::vector<std::string>{
            "NATIVE: dropped message \"AddMoney\" for \"(singleton)SDKManager\": not an accepted message",
            "NATIVE: dropped message \"onVideoComplete\" for \"(singleton)GameMgr\": not an accepted "
            "message"}));
}

TEST_F(JniChannel, AThreadOutsideJavaIsAttachedForItsCallsAndDetachedWhenItEnds) {
    std::string nameInside;
    bool aliveInside = false;
    std::string recorded;
    // This thread is unknown to the JVM until its first call, which has to attach it. Its results
    // go into locals that are read after the join, so they need no lock.
    std::thread worker([&] {
        nameInside = mChannel->CallString("currentThreadName").Value();
        aliveInside = mChannel->CallBool("isThreadAlive", {JniNativeChannel::kThreadName}).Value();
        mChannel->CallVoid("Log", {"from the save thread"});
    });
    worker.join();

    EXPECT_EQ(nameInside, JniNativeChannel::kThreadName);
    EXPECT_TRUE(aliveInside);
    EXPECT_EQ(Text("takeCalls"), "Log(from the save thread)");
    // Asked from the main thread after the join: the Java thread of that name must be gone, which
    // shows that the worker was detached on its way out.
    EXPECT_FALSE(mChannel->CallBool("isThreadAlive", {JniNativeChannel::kThreadName}).Value());
}

TEST_F(JniChannel, ManyCallsFromAThreadThatNeverReturnsToJavaKeepNoLocalReferences) {
    // The main thread is inside native code for the whole test, like the game loop on a phone: any
    // reference a call leaked would pile up here and -Xcheck:jni would report it at TearDown.
    Control("throwFrom", {"TurnToRate"});
    // Each round takes four ways through a call: text in and out, several arguments, a Java
    // exception and a missing method. A reference left behind in one of them would add up 500
    // times.
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(Text("echo", {"烟花 🎆"}), "烟花 🎆");
        mChannel->CallVoid("SendAndroidEMail", {"a", "b", "c"});
        EXPECT_FALSE(mChannel->CallVoid("TurnToRate").Ok());
        EXPECT_FALSE(mChannel->CallVoid("NoSuchMethod").Ok());
    }
    // Each round records 24 + 13 characters, newlines included, and the last record has no
    // newline: 500 * 37 - 1 = 18499. TurnToRate is recorded although it throws; echo and the
    // missing method leave nothing.
    EXPECT_EQ(Text("takeCalls").size(),
              500 * std::string("SendAndroidEMail(a|b|c)\nTurnToRate()\n").size() - 1);
}

TEST_F(JniChannel, OpeningReportsWhatIsMissingAndLeavesTheOpenChannelAlone) {
    struct Case {
        // Breaks one thing in an otherwise working config, so the error can have just one cause.
        std::function<void(JniChannelConfig&)> change;
        std::string error;
    };
    const Case cases[] = {
        {[](JniChannelConfig& c) { c.activityHolderClass.clear(); },
         "neither an activity nor its holder class given"},
        {[](JniChannelConfig& c) { c.activityHolderClass = "fw/standin/Missing"; },
         "no class fw/standin/Missing (java.lang.NoClassDefFoundError: fw/standin/Missing)"},
        {[](JniChannelConfig& c) { c.activityField = "mActivity"; },
         "no static field fw/standin/GamePlayer.mActivity of type Ljava/lang/Object; "
         "(java.lang.NoSuchFieldError: mActivity)"},
        {[](JniChannelConfig& c) { c.activityFieldSignature = "Lfw/standin/FakeActivity;"; },
         "no static field fw/standin/GamePlayer.currentActivity of type Lfw/standin/FakeActivity; "
         "(java.lang.NoSuchFieldError: currentActivity)"},
        {[](JniChannelConfig& c) { c.activityField = "absentActivity"; },
         "fw/standin/GamePlayer.absentActivity is null"},
        {[](JniChannelConfig& c) { c.messageClass = "fw/standin/FakeActivity"; },
         "no method static native void fw/standin/FakeActivity.sendMessage"
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "
         "(java.lang.NoSuchMethodError: Method 'void fw.standin.FakeActivity.sendMessage"
         "(java.lang.String, java.lang.String, java.lang.String)' name or signature does not match)"},
    };
    for (const Case& c : cases) {
        JniChannelConfig config = StandInConfig();
        c.change(config);
        const auto opened = JniNativeChannel::Open(fwtest::Jvm(), config);
        EXPECT_FALSE(opened.Ok());
        EXPECT_EQ(opened.Error(), c.error);
        // Finding a missing class, field or method raises a Java exception. It must be cleared
        // before Open returns, or it would disturb the next JNI call on this thread.
        EXPECT_FALSE(fwtest::MainEnv()->ExceptionCheck()) << c.error;
    }
    // Each failed opening logs one line.
    EXPECT_EQ(mLog.Lines().size(), std::size(cases));

    // The channel opened before still gets its answers.
    Control("postLater", {kBridge, "onVideoComplete", "still here"});
    Control("awaitAnswers");
    // The message still reaches the first channel's inbox, so the failed openings did not take
    // over as receiver.
    EXPECT_EQ(mChannel->Inbox().PendingCount(), 1u);
}

TEST_F(JniChannel, OpensOnAnActivityObjectHandedOver) {
    // Closes the fixture's channel, so that the calls and messages below can only go through the
    // new one.
    mChannel.reset();
    JNIEnv* env = fwtest::MainEnv();
    // Makes room for local references that PopLocalFrame later frees together. This thread does
    // not return to Java during the test, so they would otherwise stay.
    ASSERT_EQ(env->PushLocalFrame(4), JNI_OK);
    jclass holder = env->FindClass("fw/standin/GamePlayer");
    ASSERT_NE(holder, nullptr);
    jfieldID field = env->GetStaticFieldID(holder, "currentActivity", "Ljava/lang/Object;");
    ASSERT_NE(field, nullptr);
    jobject activity = env->GetStaticObjectField(holder, field);
    ASSERT_NE(activity, nullptr);

    JniChannelConfig config;
    config.activity = activity;
    // An activity object alone does not say which class declares sendMessage, so without a holder
    // class the message class has to be named.
    const auto withoutMessages = JniNativeChannel::Open(fwtest::Jvm(), config);
    EXPECT_EQ(withoutMessages.Error(), "no message class named");
    config.messageClass = "fw/standin/GamePlayer";
    Open(config);
    env->PopLocalFrame(nullptr);  // the channel holds its own reference

    // The frame with the test's reference is already gone, so this call works only through the
    // reference the channel took for itself.
    EXPECT_EQ(Text("GetAppVersion"), "1.2.3");
    Control("postLater", {kBridge, "onVideoComplete", "x"});
    Control("awaitAnswers");
    EXPECT_EQ(mChannel->Inbox().PendingCount(), 1u);
}

TEST_F(JniChannel, MessagesAfterTheChannelClosedAreDroppedWithALogLine) {
    // This message is in the inbox, undelivered, when the channel closes. The single line expected
    // at the end shows that it goes without a log line.
    Control("postLater", {kBridge, "onVideoComplete", "before"});
    Control("awaitAnswers");
    // Closing a channel goes through its own JNI calls; post afterwards straight from Java.
    mChannel.reset();
    JNIEnv* env = fwtest::MainEnv();
    ASSERT_EQ(env->PushLocalFrame(4), JNI_OK);
    jclass holder = env->FindClass("fw/standin/GamePlayer");
    ASSERT_NE(holder, nullptr);
    // Looks up the Java method under the name and signature the channel uses, so the call below
    // takes the same way in as a real message.
    jmethodID send =
        env->GetStaticMethodID(holder, JniNativeChannel::kMessageMethod, JniNativeChannel::kMessageSignature);
    ASSERT_NE(send, nullptr);
    jstring target = env->NewStringUTF(kBridge);
    jstring method = env->NewStringUTF("onVideoComplete");
    ASSERT_FALSE(env->ExceptionCheck());
    // The payload is null as well. With no channel open the call must return quietly to Java,
    // without raising an exception.
    env->CallStaticVoidMethod(holder, send, target, method, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    env->PopLocalFrame(nullptr);

    // Comparing the whole list shows that closing the channel logged nothing either.
    EXPECT_EQ(mLog.Lines(),
              std::vector<std::string>{"NATIVE: dropped message \"onVideoComplete\": no channel is open"});
}

TEST_F(JniChannel, TheWarningCheckSeesWhatCheckJniReports) {
    // Breaks a JNI rule on purpose (a call that may throw, not followed by an exception check), so the
    // check every other test ends with is known to catch what it looks for.
    JNIEnv* env = fwtest::MainEnv();
    ASSERT_EQ(env->PushLocalFrame(4), JNI_OK);
    jclass holder = env->FindClass("fw/standin/GamePlayer");
    ASSERT_FALSE(env->ExceptionCheck());
    jmethodID send =
        env->GetStaticMethodID(holder, JniNativeChannel::kMessageMethod, JniNativeChannel::kMessageSignature);
    ASSERT_FALSE(env->ExceptionCheck());
    env->CallStaticVoidMethod(holder, send, nullptr, nullptr, nullptr);
    // The object's class is not needed; any ordinary JNI call here would make the JVM notice the
    // skipped check.
    env->GetObjectClass(holder);  // no ExceptionCheck before it: -Xcheck:jni warns
    ASSERT_FALSE(env->ExceptionCheck());
    env->PopLocalFrame(nullptr);

    // Taking the output also empties it, so the warning provoked here does not fail this test in
    // TearDown.
    const std::string output = fwtest::TakeJvmOutput();
    EXPECT_NE(output.find("WARNING in native method: JNI call made without checking exceptions"),
              std::string::npos)
        << output;
}

}  // namespace
