/*
 * Parses the text once without exceptions, then fills each field through ReadKey, so one bad value
 * costs only its own field. ReadKey brings both accepted forms, string and JSON integer, down to
 * an optional int and applies the field's minimum; ParseInt handles the string form. An empty
 * field means the key was absent or its value was refused, and of these two only the refusal is
 * logged.
 */
#include "game/sdk/ad_server_config.h"

#include <charconv>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/native/native_text.h"
#include "framework/log/debuger.h"

namespace {

// Cuts spaces and tabs from both ends, then requires from_chars to consume all that is left: " 30
// " gives 30, while "30s", "3.5", "+5", an empty text and a number too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The integer under `key`, or nothing (logged when the key is there but unusable).
std::optional<int> ReadKey(const nlohmann::json& object, const char* key, int minimum) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    std::optional<int> value;
    if (found->is_string()) {
        value = ParseInt(found->get_ref<const std::string&>());
    } else if (found->is_number_integer()) {
        // Read as 64 bits and range-checked before narrowing, so 3000000000 is refused instead of
        // turning into some other int.
        const auto number = found->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(number);
        }
    }
    if (!value || *value < minimum) {
        Debuger::LogWarning(
            "ad server config: skipped \"", key, "\" = ",
            engine::PrintableForLog(found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
            value ? " (below " + std::to_string(minimum) + ")" : " (not a whole number)");
        return std::nullopt;
    }
    return value;
}

}  // namespace

AdServerConfig ParseAdServerConfig(std::string_view json) {
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        Debuger::LogWarning("ad server config: not a JSON object: ", engine::PrintableForLog(json));
        return {};
    }
    // As a minimum, the lowest int can never exceed a value, so negative push switches pass.
    constexpr int kAnyInt = std::numeric_limits<int>::min();
    AdServerConfig config;
    config.pushSwitch = ReadKey(parsed, "pushSwitch", kAnyInt);
    config.boostCD = ReadKey(parsed, "interstitialCD_SpeedUp", 0);
    config.boostTimeCD = ReadKey(parsed, "interstitialTimeCD_SpeedUp", 0);
    config.offLineCD = ReadKey(parsed, "interstitialCD_Offline", 0);
    config.offLineTimeCD = ReadKey(parsed, "interstitialTimeCD_Offline", 0);
    return config;
}
