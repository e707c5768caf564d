#pragma once
// The channel to the platform's native side (the Android activity's Java methods on a phone).
//
// The game calls native methods by name with string, bool, int and long arguments, and gets back
// nothing, a string, a bool or an int:
//
//   NativeResult<bool> ready = channel.CallBool("IsRewardVideoSuc", {placement});
//   channel.CallVoid("ShowInterstitialAD", {placement, cd, timeCD});
//   if (!ready.ValueOr(false)) { ... }
//
// The native side answers later with messages (see NativeInbox), which the main thread delivers once
// per frame. A call never throws and never leaves the native side in a failed state: a failure (an
// exception on the Java side, a missing method, no native side) is logged by the implementation once
// and returned as a failed NativeResult whose value is the type's default.
//
// The game's calls use these Java signatures, and the JNI path is tested with each of them:
//   ()String  ()int  ()boolean  ()void  (String)void  (String)boolean  (int)void
//   (String, String)void  (String, String, String)void  (String, int, int)void  (String, String, int)void
// Argument and result kinds combine freely beyond those; a result is never a long.
//
// Implementations: NullNativeChannel (no native side), JniNativeChannel (Android and the JVM tests),
// RecordingNativeChannel (tests of code that uses the channel), and the desktop's simulated side.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/native/native_inbox.h"
#include "engine/native/native_result.h"
#include "engine/native/native_value.h"

namespace engine {

class NativeChannel {
public:
    NativeChannel() = default;
    NativeChannel(const NativeChannel&) = delete;
    NativeChannel& operator=(const NativeChannel&) = delete;
    virtual ~NativeChannel() = default;

    // Each call blocks until the native method returned. Thread-safe: the game's log path calls from
    // its save thread. Arguments are only borrowed for the call.
    NativeResult<void> CallVoid(std::string_view method, std::initializer_list<NativeArg> args = {});
    NativeResult<std::string> CallString(std::string_view method, std::initializer_list<NativeArg> args = {});
    NativeResult<bool> CallBool(std::string_view method, std::initializer_list<NativeArg> args = {});
    NativeResult<std::int32_t> CallInt(std::string_view method, std::initializer_list<NativeArg> args = {});

    // Where the native side's answers arrive. Lives as long as the channel.
    NativeInbox& Inbox() { return mInbox; }

protected:
    // Calls `method` expecting a result of kind `result` (never Long). A success must hold a value of
    // that kind; the typed calls above turn any other answer into a failure.
    virtual NativeResult<NativeValue> Invoke(std::string_view method, NativeType result,
                                             std::span<const NativeArg> args) = 0;

private:
    NativeInbox mInbox;
};

}  // namespace engine
