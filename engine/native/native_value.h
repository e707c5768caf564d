#pragma once
// The values that cross the channel to the platform's native side: call arguments and answers.
//
// Plain values and pure functions: any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The kinds a native method's arguments and result can have. On the JNI path they are the Java types
// String, boolean, int and long, and void for a result. Results are never Long.
enum class NativeType { Void, String, Bool, Int, Long };

// The name of a kind as tests and log lines print it ("void", "string", "bool", "int", "long").
std::string_view NativeTypeName(NativeType type);

// One argument of a native call. Text is borrowed, not copied: it must outlive the call it is passed
// to (a temporary std::string inside the call expression does). Only the kinds above convert; any other
// type (double, unsigned, size_t, char, nullptr) is a compile error instead of a silent conversion.
class NativeArg {
public:
    NativeArg(std::string_view text) : mValue(std::in_place_index<0>, text) {}
    NativeArg(const std::string& text) : mValue(std::in_place_index<0>, text) {}
    // A null pointer is sent as the empty string.
    NativeArg(const char* text)
        : mValue(std::in_place_index<0>, text ? std::string_view(text) : std::string_view()) {}
    NativeArg(bool flag) : mValue(std::in_place_index<1>, flag) {}
    NativeArg(std::int32_t number) : mValue(std::in_place_index<2>, number) {}
    NativeArg(std::int64_t number) : mValue(std::in_place_index<3>, number) {}
    template <class T>
    NativeArg(T) = delete;

    NativeType Type() const;
    // Each accessor requires the matching Type().
    std::string_view Text() const { return std::get<0>(mValue); }
    bool Flag() const { return std::get<1>(mValue); }
    std::int32_t Int() const { return std::get<2>(mValue); }
    std::int64_t Long() const { return std::get<3>(mValue); }

private:
    std::variant<std::string_view, bool, std::int32_t, std::int64_t> mValue;
};

// A native method's answer; the alternative's index is its NativeType (monostate for Void).
using NativeValue = std::variant<std::monostate, std::string, bool, std::int32_t>;

// The kind a value holds.
NativeType NativeValueType(const NativeValue& value);

}  // namespace engine
