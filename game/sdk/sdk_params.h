#pragma once
// SDKParams: the parameter map of one analytics event, and its wire form.
//
//   SDKParams params;
//   params.Add(SDKLevelUpType::fld, "rocket").Add(SDKLevelUpType::level, 2);
//   params.ToJson();   // {"fld":"rocket","level":2}
//
// Contracts:
// - Keys keep the order they were first added; adding a key again replaces its value in place.
// - Values are 32-bit, 64-bit and unsigned 64-bit integers, floats and texts. Only those kinds
//   convert: a double or an unsigned int does not compile, so no value changes kind silently.
// - ToJson writes one compact JSON object: numbers as numbers (floats in their shortest form that
//   reads back to the same float; a NaN or infinity, which JSON cannot hold, as null), texts as
//   strings with JSON escapes; text that is not valid UTF-8 has each bad sequence replaced by U+FFFD.
// - A key enumeration (sdk_event_keys.h) is written as its value's name.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using SDKValue = std::variant<std::int32_t, std::int64_t, std::uint64_t, float, std::string>;

class SDKParams {
public:
    SDKParams& Add(std::string_view key, SDKValue value);
    template <class Key>
    requires requires(Key key) { KeyName(key); }
    SDKParams& Add(Key key, SDKValue value) { return Add(KeyName(key), std::move(value)); }

    // The value under `key`, or null.
    const SDKValue* Find(std::string_view key) const;
    SDKValue* Find(std::string_view key);

    bool Empty() const { return mEntries.empty(); }
    std::size_t Size() const { return mEntries.size(); }
    void Clear() { mEntries.clear(); }
    const std::vector<std::pair<std::string, SDKValue>>& Entries() const { return mEntries; }

    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, SDKValue>> mEntries;
};

// `text` as a JSON string literal, quotes included (the escaping ToJson uses).
std::string JsonQuoted(std::string_view text);

// The number of an enumeration value as decimal text: what the analytics send where a value is sent
// "as text" (the names of some enumerations are not ASCII, their numbers are stable).
template <class Enum>
requires std::is_enum_v<Enum> std::string EnumNumberText(Enum value) {
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<Enum>>(value)));
}
