/*
 * Turns the typed calls into one virtual Invoke and its variant answer back into a typed result.
 * Each call passes the kind it expects twice: to Invoke, which performs the call, and to Typed,
 * which checks that the answer really holds that kind. Failures from Invoke pass through with
 * their error text unchanged.
 */
#include "engine/native/native_channel.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/native/native_text.h"

namespace engine {
namespace {

// T and expected must name the same kind: T selects the variant alternative, while expected only
// words the error.
template <class T>
NativeResult<T> Typed(NativeResult<NativeValue> answer, std::string_view method, NativeType expected) {
    if (!answer.Ok()) {
        return NativeResult<T>::Failure(answer.Error());
    }
    NativeValue value = std::move(answer).Value();
    // get_if gives null on a mismatch instead of throwing, so a bool answer to CallInt becomes a
    // logged failure.
    if (T* typed = std::get_if<T>(&value)) {
        return NativeResult<T>::Success(std::move(*typed));
    }
    // Only a faulty channel implementation gets here; say so rather than invent an answer.
    std::string error = "answered " + std::string(NativeTypeName(NativeValueType(value))) + " to a " +
                        std::string(NativeTypeName(expected)) + " call of " + PrintableForLog(method, 64);
    LogLine(LogSeverity::Error, "NATIVE: " + error);
    return NativeResult<T>::Failure(std::move(error));
}

// The span only points into the caller's list, which lives until the call returns, so an Invoke
// must not keep it.
std::span<const NativeArg> AsSpan(std::initializer_list<NativeArg> args) {
    return {args.begin(), args.size()};
}

}  // namespace

NativeResult<void> NativeChannel::CallVoid(std::string_view method, std::initializer_list<NativeArg> args) {
    // NativeResult<void> has no value to carry, so the answer is checked as std::monostate first
    // and then reduced to success or error.
    NativeResult<std::monostate> answer =
        Typed<std::monostate>(Invoke(method, NativeType::Void, AsSpan(args)), method, NativeType::Void);
    return answer.Ok() ? NativeResult<void>::Success() : NativeResult<void>::Failure(answer.Error());
}

NativeResult<std::string> NativeChannel::CallString(std::string_view method,
                                                    std::initializer_list<NativeArg> args) {
    return Typed<std::string>(Invoke(method, NativeType::String, AsSpan(args)), method, NativeType::String);
}

NativeResult<bool> NativeChannel::CallBool(std::string_view method, std::initializer_list<NativeArg> args) {
    return Typed<bool>(Invoke(method, NativeType::Bool, AsSpan(args)), method, NativeType::Bool);
}

NativeResult<std::int32_t> NativeChannel::CallInt(std::string_view method,
                                                  std::initializer_list<NativeArg> args) {
    return Typed<std::int32_t>(Invoke(method, NativeType::Int, AsSpan(args)), method, NativeType::Int);
}

}  // namespace engine
