#pragma once
// The outcome of one call to the native side: the answer, or why there is none.
//
// Plain values and pure functions: any thread.

#include <string>
#include <utility>

namespace engine {

// A call either succeeded with a value or failed with a reason (a Java exception's text, a missing
// method, no native side at all). A failed result still holds a value, T{}, so callers that only need
// an answer can read it; callers with their own default use ValueOr.
template <class T>
class [[nodiscard]] NativeResult {
public:
    static NativeResult Success(T value) { return NativeResult(std::move(value), true, {}); }
    static NativeResult Failure(std::string error) { return NativeResult(std::move(error)); }

    bool Ok() const { return mOk; }
    const T& Value() const& { return mValue; }
    T Value() && { return std::move(mValue); }
    T ValueOr(T fallback) const& { return mOk ? mValue : fallback; }
    // Empty after a success.
    const std::string& Error() const { return mError; }

private:
    NativeResult(T value, bool ok, std::string error)
        : mValue(std::move(value)), mOk(ok), mError(std::move(error)) {}
    // The value is made in place rather than moved from a temporary T{}: moving a fresh std::variant
    // trips a false -Wmaybe-uninitialized in g++ 12 when sanitizing.
    explicit NativeResult(std::string error) : mValue(), mOk(false), mError(std::move(error)) {}

    T mValue;
    bool mOk;
    std::string mError;
};

// A call without an answer: only success or the reason it failed.
template <>
class NativeResult<void> {
public:
    static NativeResult Success() { return NativeResult(true, {}); }
    static NativeResult Failure(std::string error) { return NativeResult(false, std::move(error)); }

    bool Ok() const { return mOk; }
    const std::string& Error() const { return mError; }

private:
    NativeResult(bool ok, std::string error) : mOk(ok), mError(std::move(error)) {}

    bool mOk;
    std::string mError;
};

}  // namespace engine
