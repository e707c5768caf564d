// The record's side of the economy: earnings per second and per explosion, time away, the role level
// step.

#include <algorithm>
#include <exception>
#include <string>

#include "engine/storage/wall_clock.h"
#include "game/data/big_value.h"
#include "game/data/config_tables.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/archive_log.h"

// Unlocked entries after the first with revenues "5" and "7" give "12". An entry without a usable
// revenue is logged and skipped, so it can't spoil the total.
std::string Archive::GetAllEarnings() const {
    const ConfigTables& tables = mOwner.Tables();
    std::string sum = "0";
    // Entry 0 is the hand-launched firework: it earns per hit, not per second.
    for (std::size_t i = 1; i < Fireworks.size(); ++i) {
        const FireworkMsg& entry = Fireworks[i];
        if (!entry.IsUnLock) {
            continue;
        }
        const FireworksInfo* info = tables.GetFireworksByName(entry.FireworkName);
        const FireWorksProperty* level =
            info != nullptr ? info->GetFireWorksProperty(entry.FireworkLv) : nullptr;
        if (level == nullptr) {
            ArchiveLog::Error("no revenue of level ", entry.FireworkLv, ", name: ", entry.FireworkName);
            continue;
        }
        try {
            // When the addition throws, `sum` still holds the total of the entries before.
            sum = BigValue(sum) + BigValue(level->Revenue());
        } catch (const std::exception& error) {
            ArchiveLog::Error(error.what(), ", name: ", entry.FireworkName);
        }
    }
    return sum;
}

// A stored amount is returned without looking at the entry's level, so code that changes a level
// must also call SetEarningMap, or the old earnings stay in use.
std::string Archive::CountEarnings(std::string_view name) {
    if (std::optional<std::string> known = GetEarningMap(name)) {
        return std::move(*known);
    }
    const FireworkMsg* entry = GetFireworks(name);
    const FireworksInfo* info = mOwner.Tables().GetFireworksByName(name);
    if (entry == nullptr || info == nullptr) {
        ArchiveLog::Error(entry == nullptr ? "not in the record" : "not in the table", ", name: ", name);
        return "0";
    }
    // The "0" of a failed computation is stored too, so later calls return it without trying
    // again.
    std::string earnings = EarningsPerExplosion(*info, entry->FireworkLv);
    SetEarningMap(name, earnings);
    return earnings;
}

std::string Archive::CountEarningsByIndex(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= Fireworks.size()) {
        return "";
    }
    // Copied: CountEarnings may add to the map, never to the list, but the name must outlive the call.
    const std::string name = Fireworks[static_cast<std::size_t>(idx)].FireworkName;
    return CountEarnings(name);
}

// A clock set back would give a negative span, which counts as 0.
std::int64_t Archive::CountTimeStep(std::int64_t before, std::int64_t now) {
    return std::max<std::int64_t>(engine::WholeSecondsBetween(before, now), 0);
}

std::int64_t Archive::CountLeavelTime(std::int64_t nowTicks) const {
    if (LeaveTime == 0) {
        return 0;
    }
    return std::clamp<std::int64_t>(engine::WholeSecondsBetween(LeaveTime, nowTicks), 0, kMaxOfflineSeconds);
}

std::string Archive::CountLavelEarnings(std::int64_t nowTicks) const {
    // After 13 hours away (46800 seconds), CountLeavelTime gives 43200 and 21600 of them are paid.
    const std::int64_t seconds = std::min(CountLeavelTime(nowTicks), kMaxOfflinePaidSeconds);
    try {
        return BigValue(GetAllEarnings()) * BigValue(std::to_string(seconds));
    } catch (const std::exception& error) {
        ArchiveLog::Error("offline earnings error: ", error.what());
        return "0";
    }
}

int Archive::PlayerLvMax() const {
    return mOwner.Tables().Exp().GetPlayerLvMax();
}

int Archive::DoLvUp() {
    if (PlayerLv >= PlayerLvMax()) {
        return -1;
    }
    const std::string& need = mOwner.Tables().GetLvUpExp(PlayerLv);
    // Experience equal to the need is enough. It has to be, since SetFirePlayerExp stores no more
    // than the need.
    if (BigValue::IsBigger(need, PlayerExp)) {
        ArchiveLog::Log("Exp not enough: ", need, ", ", PlayerExp);
        return -1;
    }
    // The level rises before the experience restarts, because SetFirePlayerExp caps and announces
    // against the need of the current PlayerLv. PlayerLvIsMax is also set by then, so listeners
    // see the new state.
    ++PlayerLv;
    PlayerLvIsMax = PlayerLv >= PlayerLvMax();
    SetFirePlayerExp("0");
    mOwner.Save();
    return PlayerLv;
}
