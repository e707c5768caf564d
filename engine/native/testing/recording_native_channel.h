#pragma once
// A native side for tests: records every call and answers what the test scripted.
//
//   engine::RecordingNativeChannel native;
//   native.Answer("IsRewardVideoSuc", true);
//   native.Fail("InitGameSDK", "java.lang.IllegalStateException: no sdk");
//   ... code under test calls native.CallBool("IsRewardVideoSuc", {"rewardvideo"}) ...
//   EXPECT_EQ(native.CallTexts(), (std::vector<std::string>{"IsRewardVideoSuc(\"rewardvideo\") -> bool"}));
//   native.Post("(singleton)SDKManager", "onVideoComplete", "done");  // an answer, delivered next frame
//
// A method without a scripted answer succeeds with the default of its result type (false, 0, ""), as a
// Java method returning those would. Thread-safe, like every channel.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/native/native_channel.h"

namespace engine {

// One recorded call, with its arguments copied.
struct RecordedNativeCall {
    using Arg = std::variant<std::string, bool, std::int32_t, std::int64_t>;

    std::string method;
    NativeType result = NativeType::Void;
    std::vector<Arg> args;

    // "Name(\"text\", 5, true, 7L) -> kind": strings quoted as sent (not escaped), longs with an L.
    std::string Text() const;
};

class RecordingNativeChannel final : public NativeChannel {
public:
    // Every later call of `method` succeeds with `value`. A value whose kind differs from the call's
    // result kind makes that call fail, as a Java method with another signature would.
    void Answer(std::string method, NativeValue value);
    // Every later call of `method` fails with `error`.
    void Fail(std::string method, std::string error);
    // Forgets the scripted answer or failure of `method`.
    void Reset(const std::string& method);

    std::vector<RecordedNativeCall> Calls() const;
    std::vector<std::string> CallTexts() const;
    void ClearCalls();

    // Queues an answer from the native side, as the Java side would from any of its threads.
    void Post(std::string target, std::string method, std::string payload);

protected:
    NativeResult<NativeValue> Invoke(std::string_view method, NativeType result,
                                     std::span<const NativeArg> args) override;

private:
    struct Script {
        bool fails = false;
        NativeValue value;
        std::string error;
    };

    mutable std::mutex mMutex;
    std::vector<RecordedNativeCall> mCalls;
    std::map<std::string, Script, std::less<>> mScripts;
};

}  // namespace engine
