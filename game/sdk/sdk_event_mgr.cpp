/*
 * Sends named analytics events through the bridge that SDKManager::Instance() returns at that
 * moment. Most operations pair a fixed event name with the caller's map and go straight to Send.
 * SendSession builds its own map in mSendDict, and SendRoleLvUp rewrites one entry of its copy on
 * the way.
 */
#include "game/sdk/sdk_event_mgr.h"

#include <charconv>
#include <limits>
#include <string>

#include "framework/log/debuger.h"
#include "game/sdk/device_info.h"
#include "game/sdk/sdk_manager.h"

namespace {

std::string_view NetworkText(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "0";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "1";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "10";
    }
    // Reached when the value matches none of the cases above.
    return "-1";
}

// A value as the text it reads as.
std::string TextOf(const SDKValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* real = std::get_if<float>(&value)) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float, whatever the locale: 2.5 gives "2.5".
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), *real);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::visit(
        [](const auto& number) -> std::string {
            // std::visit compiles this body for every alternative, also those handled above; the
            // constexpr test keeps std::to_string from being compiled for text.
            if constexpr (std::is_integral_v<std::decay_t<decltype(number)>>) {
                return std::to_string(number);
            } else {
                return {};
            }
        },
        value);
}

}  // namespace

std::uint64_t SDKEventMgr::GoldNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing must consume the whole text: "120" gives 120, while "12a" stops at the "a" and "-5"
    // does not parse for an unsigned type, so both give the maximum.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return value;
}

void SDKEventMgr::Send(std::string_view name, const SDKParams& parameters) {
    SDKManager::Instance()->SendFlurryEvent(std::string(name), parameters);
}

void SDKEventMgr::SendSession(SDKSessionType type) {
    // The map is a member, so without this an "sV" call followed by a "net" call would send both
    // entries.
    mSendDict.Clear();
    switch (type) {
        case SDKSessionType::sV:
            mSendDict.Add(SDKSessionType::sV, SDKManager::Instance()->GetOSVersion());
            break;
        case SDKSessionType::sH:
            mSendDict.Add(SDKSessionType::sH, DeviceName());
            break;
        case SDKSessionType::net:
            mSendDict.Add(SDKSessionType::net, std::string(NetworkText(CurrentReachability())));
            break;
        default:
            // The event is still sent, with an empty map.
            break;
    }
    Send(kSessionEvent, mSendDict);
}

void SDKEventMgr::SendLevelUp(const SDKParams& parameters) {
    Send(kLevelUpEvent, parameters);
}

void SDKEventMgr::SendEnter(const SDKParams& parameters) {
    Send(kEnterEvent, parameters);
}

void SDKEventMgr::SendAdBoost(const SDKParams& parameters) {
    Send(kAdBoostEvent, parameters);
}

void SDKEventMgr::SendRoleLvUp(SDKParams parameters) {
    // The map was taken by value, so the caller's own map keeps its "gold". The assignment also
    // changes the kind of value: text "500" leaves as the JSON number 500, without quotes.
    if (SDKValue* gold = parameters.Find(KeyName(SDKRoleLvUp::gold))) {
        *gold = GoldNumber(TextOf(*gold));
    } else {
        Debuger::LogWarning("role_level_up sent without \"gold\"");
    }
    Send(kRoleLvUpEvent, parameters);
}

void SDKEventMgr::SendMail(const SDKParams& parameters) {
    Send(kMailEvent, parameters);
}

void SDKEventMgr::SendGuide(const SDKParams& parameters) {
    Send(kGuideEvent, parameters);
}

void SDKEventMgr::SendShot(const SDKParams& parameters) {
    Send(kShotEvent, parameters);
}

void SDKEventMgr::SendSelc(const SDKParams& parameters) {
    Send(kSelcEvent, parameters);
}
