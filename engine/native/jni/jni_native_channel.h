#pragma once
// The channel on the JNI path: the Android activity's Java methods, and answers from Java threads.
//
// What the Java side provides:
//   - the activity, the object every call goes to: handed over directly, or read from a static field of
//     a holder class, the way Android engine glue publishes its current activity. Methods are looked up
//     on the activity's runtime class, so they may be declared by any subclass.
//   - a message class declaring
//         static native void sendMessage(String target, String method, String payload);
//     which the channel registers (RegisterNatives). Java may call it from any thread, at any time; while
//     no channel is open its messages are dropped with a log line.
//
// What the channel guarantees on every call:
//   - strings cross as UTF-16 (NewString / GetStringRegion), never as modified UTF-8, so CJK text and
//     emoji survive both ways; a null Java string reads as "";
//   - a thread that is not attached to the JVM is attached (named "NativeChannel") and detached again
//     when it exits (so such threads must end before the JVM is destroyed; on Android it never is);
//   - every Java exception is checked and cleared right after the JNI call that raised it, logged
//     ("NATIVE: <method><signature> threw <exception>") and returned as the call's failure; a missing
//     method is logged once and fails every call;
//   - all local references of a call live in a local frame popped before the call returns, so a thread
//     that never returns to Java (the game loop) never accumulates them.
// Only one channel is open at a time per process; the last one opened receives the Java messages.

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/native/native_channel.h"

namespace engine {

struct JniChannelConfig {
    // The activity itself (a local or global reference; the channel keeps its own global reference).
    // When null, the activity is read from the static field below.
    jobject activity = nullptr;
    // JNI class name ("com/example/Player") of the class holding the activity in a static field.
    std::string activityHolderClass;
    std::string activityField = "currentActivity";
    std::string activityFieldSignature = "Landroid/app/Activity;";
    // JNI class name of the class declaring sendMessage; empty means activityHolderClass.
    std::string messageClass;
};

class JniNativeChannel final : public NativeChannel {
public:
    static constexpr const char* kMessageMethod = "sendMessage";
    static constexpr const char* kMessageSignature =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    static constexpr const char* kThreadName = "NativeChannel";

    // Finds the activity and registers the message method. Must run on a thread whose class loader sees
    // the app's classes (on Android: JNI_OnLoad or a thread that came from Java), since classes are
    // looked up only here. On failure no exception is left pending and the error says what is missing.
    static NativeResult<std::unique_ptr<JniNativeChannel>> Open(JavaVM* vm, const JniChannelConfig& config);

    // Releases the references; the JVM must still be running. Messages posted afterwards are dropped.
    ~JniNativeChannel() override;

protected:
    NativeResult<NativeValue> Invoke(std::string_view method, NativeType result,
                                     std::span<const NativeArg> args) override;

private:
    explicit JniNativeChannel(JavaVM* vm) : mVm(vm) {}

    // The calling thread's environment, attaching the thread if needed; null if the JVM refuses.
    JNIEnv* CurrentEnv() const;
    // Clears the pending exception and returns its text.
    std::string TakeException(JNIEnv* env) const;
    jmethodID FindMethod(JNIEnv* env, std::string_view method, const std::string& signature,
                         std::string& error);

    JavaVM* mVm;
    jobject mActivity = nullptr;      // global reference
    jclass mActivityClass = nullptr;  // global reference
    jmethodID mThrowableToString = nullptr;

    std::mutex mMethodsMutex;
    // Name followed by signature → method; null for a method found missing (logged once).
    std::unordered_map<std::string, jmethodID> mMethods;
};

}  // namespace engine
