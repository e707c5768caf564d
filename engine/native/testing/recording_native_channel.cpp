/*
 * Stands in for the native side by keeping a copy of each call and answering from a table of
 * scripts keyed by method name. Answer and Fail fill that table, Invoke records the call and then
 * looks its method up, and Calls and CallTexts hand the record back. One mutex guards both the
 * record and the scripts, so tests may script and inspect while other threads call. A script must
 * be in place before the call it should answer.
 */
#include "engine/native/testing/recording_native_channel.h"

#include <utility>

namespace engine {
namespace {

// Long shares Void's empty value because NativeValue has no alternative for it.
NativeValue DefaultValue(NativeType type) {
    switch (type) {
        case NativeType::String:
            return std::string();
        case NativeType::Bool:
            return false;
        case NativeType::Int:
            return std::int32_t{0};
        case NativeType::Void:
        case NativeType::Long:
            break;
    }
    return std::monostate{};
}

// Text in a NativeArg is only borrowed, so it is copied into a std::string that stays valid after
// the call returns.
RecordedNativeCall::Arg Copy(const NativeArg& arg) {
    switch (arg.Type()) {
        case NativeType::String:
            return std::string(arg.Text());
        case NativeType::Bool:
            return arg.Flag();
        case NativeType::Int:
            return arg.Int();
        case NativeType::Long:
        case NativeType::Void:
            break;
    }
    // Reached for Long alone, since NativeArg::Type() never gives Void; for another kind this
    // accessor would throw.
    return arg.Long();
}

}  // namespace

std::string RecordedNativeCall::Text() const {
    std::string text = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const Arg& arg = args[i];
        if (const auto* s = std::get_if<std::string>(&arg)) {
            text += "\"" + *s + "\"";
        } else if (const auto* b = std::get_if<bool>(&arg)) {
            text += *b ? "true" : "false";
        } else if (const auto* n = std::get_if<std::int32_t>(&arg)) {
            text += std::to_string(*n);
        } else {
            text += std::to_string(std::get<std::int64_t>(arg)) + "L";
        }
    }
    return text + ") -> " + std::string(NativeTypeName(result));
}

void RecordingNativeChannel::Answer(std::string method, NativeValue value) {
    std::lock_guard lock(mMutex);
    // Replaces the whole script, so the latest Answer or Fail for a method wins.
    mScripts[std::move(method)] = Script{false, std::move(value), {}};
}

void RecordingNativeChannel::Fail(std::string method, std::string error) {
    std::lock_guard lock(mMutex);
    mScripts[std::move(method)] = Script{true, {}, std::move(error)};
}

void RecordingNativeChannel::Reset(const std::string& method) {
    std::lock_guard lock(mMutex);
    // Later calls get the default of their result type again. Erasing a method that has no script
    // does nothing.
    mScripts.erase(method);
}

std::vector<RecordedNativeCall> RecordingNativeChannel::Calls() const {
    std::lock_guard lock(mMutex);
    // Returns a copy made under the lock, so calls arriving later do not change what the test is
    // reading.
    return mCalls;
}

std::vector<std::string> RecordingNativeChannel::CallTexts() const {
    std::lock_guard lock(mMutex);
    std::vector<std::string> texts;
    texts.reserve(mCalls.size());
    for (const RecordedNativeCall& call : mCalls) {
        texts.push_back(call.Text());
    }
    return texts;
}

void RecordingNativeChannel::ClearCalls() {
    std::lock_guard lock(mMutex);
    mCalls.clear();
}

void RecordingNativeChannel::Post(std::string target, std::string method, std::string payload) {
    // Bypasses mMutex and the record: posted messages do not show up in Calls().
    Inbox().Post({std::move(target), std::move(method), std::move(payload)});
}

NativeResult<NativeValue> RecordingNativeChannel::Invoke(std::string_view method, NativeType result,
                                                         std::span<const NativeArg> args) {
    std::lock_guard lock(mMutex);
    // Recorded before the script is consulted, so calls that fail are listed too. The reference
    // stays valid because the lock keeps other calls from growing the vector.
    RecordedNativeCall& call = mCalls.emplace_back();
    call.method = std::string(method);
    call.result = result;
    for (const NativeArg& arg : args) {
        call.args.push_back(Copy(arg));
    }
    // The map's std::less<> lets the string_view be looked up without building a std::string.
    const auto script = mScripts.find(method);
    if (script == mScripts.end()) {
        return NativeResult<NativeValue>::Success(DefaultValue(result));
    }
    // Tested before the kinds are compared: a Fail script holds monostate, which would mismatch
    // every kind but Void and hide the scripted error.
    if (script->second.fails) {
        return NativeResult<NativeValue>::Failure(script->second.error);
    }
    // A method scripted with an int but called for a bool ends here, and the error names the kind
    // the caller asked for.
    if (NativeValueType(script->second.value) != result) {
        return NativeResult<NativeValue>::Failure("no method " + std::string(method) + " answering " +
                                                  std::string(NativeTypeName(result)));
    }
    return NativeResult<NativeValue>::Success(script->second.value);
}

}  // namespace engine
