// What one call to the native side costs on the JNI path (against a real JVM and the Java stand-in of
// the activity), and what one answer costs through the inbox. The game makes seven availability queries
// every three seconds and a few analytics calls a minute; these figures show how far that is from
// mattering within a 22 ms frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/native/jni/jni_native_channel.h"

namespace {

std::unique_ptr<engine::JniNativeChannel> gChannel;

// A poll of video availability: one string argument, a bool answer.
void BM_JniBoolQuery(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(gChannel->CallBool("IsRewardVideoSuc", {"rewardvideo"}).Value());
    }
}
BENCHMARK(BM_JniBoolQuery);

// An analytics event: two strings, the second a JSON object of a typical size.
void BM_JniAnalyticsEvent(benchmark::State& state) {
    const std::string parameters = R"({"fld":"firework_7","level":23,"on_time":3605,"off_time":7200})";
    for (auto _ : state) {
        gChannel->CallVoid("SendFlurryEvent", {"level_up", parameters});
    }
}
BENCHMARK(BM_JniAnalyticsEvent);

// A string both ways: 64 characters of CJK and emoji out, the same back.
void BM_JniCjkEcho(benchmark::State& state) {
    std::string text;
    while (text.size() < 160) {
        text += "烟花🎆";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(gChannel->CallString("echo", {text}).Value());
    }
}
BENCHMARK(BM_JniCjkEcho);

// A call whose Java method throws: the exception is described, cleared and logged.
void BM_JniThrowingCall(benchmark::State& state) {
    gChannel->CallVoid("throwFrom", {"TurnToRate"});
    {
        engine::ScopedLogSink quiet([](engine::LogSeverity, std::string_view) {});
        for (auto _ : state) {
            benchmark::DoNotOptimize(gChannel->CallVoid("TurnToRate").Ok());
        }
    }
    gChannel->CallVoid("stopThrowing");
}
BENCHMARK(BM_JniThrowingCall);

// One answer posted and delivered to the game's handler, as a video result would be.
void BM_InboxPostAndDeliver(benchmark::State& state) {
    engine::NativeInbox inbox;
    std::size_t handled = 0;
    engine::NativeMessageDispatcher dispatcher;
    dispatcher.Accept("(singleton)SDKManager", "onVideoComplete", [&](const std::string&) { ++handled; });
    inbox.SetDispatcher(std::move(dispatcher));
    for (auto _ : state) {
        inbox.Post({"(singleton)SDKManager", "onVideoComplete", "rewardvideo"});
        inbox.DeliverPending();
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_InboxPostAndDeliver);

bool StartJvm() {
    std::string classPath = std::string("-Djava.class.path=") + FW_STANDIN_CLASS_PATH;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        return false;
    }
    engine::JniChannelConfig config;
    config.activityHolderClass = "fw/standin/GamePlayer";
    config.activityFieldSignature = "Ljava/lang/Object;";
    auto opened = engine::JniNativeChannel::Open(vm, config);
    if (!opened.Ok()) {
        std::fprintf(stderr, "cannot open the channel: %s\n", opened.Error().c_str());
        return false;
    }
    gChannel = std::move(opened).Value();
    return gChannel->CallVoid("recordCalls", {false}).Ok();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartJvm()) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gChannel.reset();
    return 0;
}
