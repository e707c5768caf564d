/*
 * Turns a value of an analytics key enumeration into its text, with one KeyName overload per
 * enumeration. Each overload keeps a constexpr table and hands it with the key to NameIn, which
 * does the lookup and the range check. Position alone links a table to its enumeration, so the two
 * have to be changed together. The returned views point at string literals, so they stay valid for
 * the whole run.
 */
#include "game/sdk/sdk_event_keys.h"

#include <array>
#include <cstddef>

namespace {

template <class Key, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative value cast to an enumeration wraps to a huge index, so the one upper bound
    // rejects it too. For SDKGuide, 1 gives "ac_type" and 2 gives the empty view.
    return index < N ? names[index] : std::string_view();
}

}  // namespace

std::string_view KeyName(SDKSessionType key) {
    // The written size catches a surplus name at compile time, but a missing one would leave an
    // empty view at the end.
    static constexpr std::array<std::string_view, 8> kNames = {"sV",  "sH",  "net", "idfa",
                                                               "mac", "lan", "scH", "scW"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKEnterType key) {
    static constexpr std::array<std::string_view, 4> kNames = {"co_type", "ad_ready", "from",
                                                               "off_time_once"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKAdBoostType key) {
    static constexpr std::array<std::string_view, 3> kNames = {"b_type", "activity", "on_time"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKLevelUpType key) {
    static constexpr std::array<std::string_view, 5> kNames = {"fld", "level", "gold", "on_time", "off_time"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKRoleLvUp key) {
    static constexpr std::array<std::string_view, 5> kNames = {"role_level", "gold", "on_time", "off_time",
                                                               "off_time_once"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKMail key) {
    static constexpr std::array<std::string_view, 5> kNames = {"role_level", "m_gap", "shot_percent",
                                                               "cotype", "m_type"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKGuide key) {
    static constexpr std::array<std::string_view, 2> kNames = {"tr_type", "ac_type"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKShot key) {
    static constexpr std::array<std::string_view, 6> kNames = {"t_shot",  "t_miss",    "t_good",
                                                               "t_great", "t_perfect", "t_combo_max"};
    return NameIn(kNames, key);
}

std::string_view KeyName(SDKSelc key) {
    static constexpr std::array<std::string_view, 5> kNames = {"clec_open", "clec_read", "celc_check",
                                                               "celc_check_sen", "cele_change_sen"};
    return NameIn(kNames, key);
}
