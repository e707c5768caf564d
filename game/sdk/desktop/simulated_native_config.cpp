/*
 * Turns the optional JSON settings file into a SimulatedNativeConfig, starting from the defaults
 * and replacing one field per accepted key. Loading reads the file and hands its bytes to the
 * parser, which passes each key to a small reader that checks type and range before it writes. A
 * reader leaves its field alone when the key is absent or bad, so one mistake never costs the
 * other settings. Log file names and the rotation size are not read from the file.
 */
#include "game/sdk/desktop/simulated_native_config.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/native/native_text.h"
#include "engine/storage/data_files.h"
#include "framework/log/debuger.h"
#include "game/sdk/desktop/url_opener.h"

namespace {

using Json = nlohmann::json;

// The replace handler keeps the dump from throwing on invalid UTF-8, so reporting a bad value
// cannot itself fail.
void Skip(const char* key, const Json& value, std::string_view why) {
    Debuger::LogWarning("SIM: setting \"", key, "\" skipped (", why, "): ",
                        engine::PrintableForLog(value.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void ReadText(const Json& object, const char* key, std::string& field) {
    if (const auto found = object.find(key); found != object.end()) {
        if (found->is_string()) {
            field = found->get<std::string>();
        } else {
            Skip(key, *found, "not a text");
        }
    }
}

void ReadBool(const Json& object, const char* key, bool& field) {
    if (const auto found = object.find(key); found != object.end()) {
        if (found->is_boolean()) {
            field = found->get<bool>();
        } else {
            Skip(key, *found, "not true or false");
        }
    }
}

void ReadSeconds(const Json& object, const char* key, double& field) {
    constexpr double kMostSeconds = 3600.0;
    if (const auto found = object.find(key); found != object.end()) {
        // The type is tested first, because get throws on a value that is not a number. Whole
        // numbers count too: 3 becomes 3.0. Both 0 and 3600 are accepted.
        if (found->is_number() && found->get<double>() >= 0.0 && found->get<double>() <= kMostSeconds) {
            field = found->get<double>();
        } else {
            Skip(key, *found, "not a number of seconds from 0 to 3600");
        }
    }
}

// Looks the text up in the list of names and writes the value paired with it. The match is exact
// and case-sensitive, so "fail" is taken while "Fail" is skipped with a warning and the field
// keeps its default.
template <class Enum>
void ReadChoice(const Json& object, const char* key,
                const std::vector<std::pair<std::string_view, Enum>>& choices, Enum& field) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (found->is_string()) {
        for (const auto& [name, value] : choices) {
            if (found->get_ref<const std::string&>() == name) {
                field = value;
                return;
            }
        }
    }
    Skip(key, *found, "not one of the known choices");
}

}  // namespace

SimulatedNativeConfig ParseSimulatedNativeConfig(std::string_view json) {
    SimulatedNativeConfig config;
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object, so broken JSON and a valid list or number take the same way out below.
    const Json object = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) {
        Debuger::LogWarning("SIM: the settings are not a JSON object; using the defaults");
        return config;
    }
    ReadText(object, "initResult", config.initResult);
    if (const auto found = object.find("enterType"); found != object.end()) {
        // Compared as 64 bits before it is narrowed to int: 4294967297 would otherwise wrap to 1
        // and pass. A value written 1.0 is a float in JSON and is skipped.
        if (found->is_number_integer() && found->get<std::int64_t>() >= 0 &&
            found->get<std::int64_t>() <= 1) {
            config.enterType = found->get<int>();
        } else {
            Skip("enterType", *found, "not 0 or 1");
        }
    }
    ReadText(object, "appVersion", config.appVersion);
    ReadText(object, "osVersion", config.osVersion);
    if (const auto found = object.find("adServerConfig"); found != object.end()) {
        // Three cases differ here: a missing key keeps the default text, null clears the field so
        // that nothing is delivered, and an object replaces the whole default, without merging, as
        // compact text.
        if (found->is_null()) {
            config.adServerConfig.reset();
        } else if (found->is_object()) {
            config.adServerConfig = found->dump();
        } else {
            Skip("adServerConfig", *found, "not an object or null");
        }
    }
    ReadSeconds(object, "videoLoadSeconds", config.videoLoadSeconds);
    ReadSeconds(object, "videoPlaySeconds", config.videoPlaySeconds);
    ReadSeconds(object, "interstitialLoadSeconds", config.interstitialLoadSeconds);
    ReadSeconds(object, "interstitialPlaySeconds", config.interstitialPlaySeconds);
    ReadChoice<SimulatedVideoOutcome>(object, "video",
                                      {{"complete", SimulatedVideoOutcome::Complete},
                                       {"fail", SimulatedVideoOutcome::Fail},
                                       {"refuse", SimulatedVideoOutcome::Refuse},
                                       {"noAnswer", SimulatedVideoOutcome::NoAnswer}},
                                      config.videoOutcome);
    ReadChoice<SimulatedAnswerOrder>(object, "answerOrder",
                                     {{"afterResume", SimulatedAnswerOrder::AfterResume},
                                      {"beforeResume", SimulatedAnswerOrder::BeforeResume}},
                                     config.answerOrder);
    ReadChoice<SimulatedInterstitialMode>(
        object, "interstitial",
        {{"show", SimulatedInterstitialMode::Show}, {"noPause", SimulatedInterstitialMode::NoPause}},
        config.interstitialMode);
    ReadBool(object, "bannerAvailable", config.bannerAvailable);
    ReadBool(object, "openLinks", config.openLinks);
    if (const auto found = object.find("ratingUrl"); found != object.end()) {
        // starts_with narrows the setting to https, whatever other schemes IsOpenableUrl may
        // accept. The string test must stay first, as get_ref throws on another type.
        if (found->is_string() && found->get_ref<const std::string&>().starts_with("https://") &&
            IsOpenableUrl(found->get_ref<const std::string&>())) {
            config.ratingUrl = found->get<std::string>();
        } else {
            Skip("ratingUrl", *found, "not an https URL");
        }
    }
    return config;
}

SimulatedNativeConfig LoadSimulatedNativeConfig(std::string_view relativePath) {
    if (!engine::DataFileExists(relativePath)) {
        return SimulatedNativeConfig{};
    }
    // A file that exists but cannot be read gives the defaults as well, so the caller always gets
    // a usable config.
    const auto bytes = engine::ReadFileBytes(relativePath);
    if (!bytes) {
        return SimulatedNativeConfig{};
    }
    return ParseSimulatedNativeConfig(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}
