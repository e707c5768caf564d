#pragma once
// SDKEventMgr: the game's analytics events. Each operation sends one event with a fixed name and the
// caller's parameter map through the native bridge (SDKManager::SendFlurryEvent), which writes the map
// as one JSON object.
//
//   SDKParams params;
//   params.Add(SDKLevelUpType::fld, name).Add(SDKLevelUpType::level, level)
//         .Add(SDKLevelUpType::on_time, onSeconds).Add(SDKLevelUpType::off_time, offSeconds);
//   if (SDKEventMgr* events = SDKEventMgr::Instance()) events->SendLevelUp(params);
//
// Contracts:
// - A persistent singleton (framework/singleton): created on first access, kept across scene loads.
// - Fire and forget: nothing is returned or retried, and no game state depends on an event.
// - The caller builds a fresh map per event, with the keys of the event's enumeration
//   (sdk_event_keys.h); an enumeration value sent "as text" is sent as its number (EnumNumberText).
// - Only SendRoleLvUp changes the map: its "gold" becomes an unsigned 64-bit number.
// - Main thread only.

#include <cstdint>
#include <string_view>

#include "framework/singleton/persistent_singleton.h"
#include "game/sdk/sdk_event_keys.h"
#include "game/sdk/sdk_params.h"

class SDKEventMgr final : public PersistentSingleton<SDKEventMgr> {
public:
    static constexpr std::string_view kSessionEvent = "new_session";
    static constexpr std::string_view kLevelUpEvent = "level_up";
    static constexpr std::string_view kEnterEvent = "enter";
    static constexpr std::string_view kAdBoostEvent = "ad_boost";
    static constexpr std::string_view kRoleLvUpEvent = "role_level_up";
    static constexpr std::string_view kMailEvent = "m_mail";
    static constexpr std::string_view kGuideEvent = "vote_guide";
    static constexpr std::string_view kShotEvent = "shot";
    static constexpr std::string_view kSelcEvent = "letter_clec";

    // The start of a session, with one entry chosen by `type`: "sV" the operating system's version
    // (from the bridge), "sH" the device's name, "net" the network state ("0" not reachable, "1"
    // through the carrier, "10" through a local network, "-1" otherwise); no entry for any other type.
    // Nothing in the game sends it yet; the device name and the ids are not wired to any caller.
    void SendSession(SDKSessionType type);
    void SendLevelUp(const SDKParams& parameters);
    void SendEnter(const SDKParams& parameters);
    void SendAdBoost(const SDKParams& parameters);
    // Replaces "gold" by GoldNumber of its text before sending.
    void SendRoleLvUp(SDKParams parameters);
    void SendMail(const SDKParams& parameters);
    void SendGuide(const SDKParams& parameters);
    void SendShot(const SDKParams& parameters);
    void SendSelc(const SDKParams& parameters);

    // A money amount as an unsigned 64-bit number: `text` when it is a whole non-negative number that
    // fits, otherwise 18446744073709551615 (all bits set).
    static std::uint64_t GoldNumber(std::string_view text);

private:
    void Send(std::string_view name, const SDKParams& parameters);

    SDKParams mSendDict;  // reused by SendSession only
};
