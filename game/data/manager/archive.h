#pragma once
// Archive: the player's progress as the game uses it: the saved record (ArchiveRecord) plus the
// fields derived from the tables after loading, and the operations of the save archive.
//
//   archive.ReadArchive(dataMgr->ReadFileFree(path));  // or InitArchive() for a new player
//   archive.SetFireAllGold(total);                      // announces and counts towards the next save
//
// Contracts:
// - Main thread only. The owner (ArchiveOwner, the data manager) outlives the record.
// - Every change of money goes through SetFireAllGold, which raises DataResponse::onAllValueChange
//   and counts the change: a new player's record (GameFlags::IsNewer) is saved at every fifth change,
//   a returning player's at every thirtieth.
// - Money and experience only ever hold digit texts of numbers that are not negative: a setter given
//   anything else logs an error and changes nothing.
// - Postcard and letter numbers run from 1 to 63 and to the length of the game text's lists; other
//   numbers are refused with a log line, so no bit shift or list index leaves its range.
//
// The derived per-firework fields (FireworkMsg beyond the first three) are filled by InitFireworks
// after loading and by the economy afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/manager/archive_owner.h"
#include "game/data/manager/archive_record.h"
#include "game/data/string_hash.h"

class FireworksInfo;

class Archive : public ArchiveRecord {
public:
    // Saves of a new player happen when the count of money changes exceeds this, those of a
    // returning player when it reaches kReturningPlayerSaveEvery.
    static constexpr int kNewPlayerSaveAfter = 4;
    static constexpr int kReturningPlayerSaveEvery = 30;
    // The highest postcard or letter number (a bit of a 64-bit set; bit 0 is never used).
    static constexpr int kMaxItemNumber = 63;

    explicit Archive(ArchiveOwner& owner) : mOwner(owner) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Not saved.
    std::string MuValue = "0";   // speed multiple of the last booster click; "0" when no boost runs
    bool PlayerLvIsMax = false;  // PlayerLv is the highest role level of the table

    // ---- Creating and reading (archive_load.cpp) ----

    // Fills a new player's record (money "10", role level 1, the starting fireworks at level 1), saves
    // it, hands it to the game and marks the player new.
    void InitArchive();
    // Reads a returning player's record from `bytes` (the save file unscrambled, or nothing when it is
    // missing), falling back to the file as stored, then to the key-value copy, then to a new record;
    // upgrades records of older versions, repairs values out of range (logged), copies the record in
    // and hands it to the game.
    void ReadArchive(std::optional<std::vector<std::uint8_t>> bytes);

    // Whether version `oldV` is older than `newV`: true for an empty `oldV`; false when `oldV`
    // contains "alpha"; otherwise the first three "."-separated pieces are compared as numbers (a
    // missing piece counts as 0, pieces after the third are ignored). A piece that is not a number
    // answers false ("not older", so nothing is upgraded) with a warning. Never throws.
    static bool CheckVersion(std::string_view oldV, std::string_view newV);

    enum class PatchVersion { V1d0d0 = 0, v1d1d0 = 1, v1d4d0 = 2, v1d5d0 = 3 };
    // Upgrades a loaded record of an older version; v1d1d0 changes nothing.
    static void PatchForOldVersion(ArchiveRecord& archive, PatchVersion patchVersion,
                                   const ConfigTables& tables);
    // Records without a version: the last firework at level 1, the one before at level 10, the others
    // at their top level, positions renumbered from 1; money "0".
    static void PatchForV1d0d0(ArchiveRecord& archive, const ConfigTables& tables);
    // Puts the hand-launched firework (level 1, unlocked) in front.
    static void PatchForV1d4d0(ArchiveRecord& archive);
    // Marks letters 1..trunc(0.8 x found fireworks) and postcards 1..trunc(0.8 x unlocked fireworks)
    // owned and new, capped at 63 and at the number of letters / postcards of the game text.
    static void PatchForV1d5d0(ArchiveRecord& archive, const ConfigTables& tables);

    // Rebuild the derived firework fields and the owned / new marks of the game text's postcards and
    // letters from the record.
    void InitFireworks();
    void InitPostCards();
    void InitLetters();

    // Money is present and the firework list is not empty.
    bool CanSave() const { return !AllGold.empty() && !Fireworks.empty(); }

    // ---- Money, experience and the save cadence (archive.cpp) ----

    const std::string& FireAllGold() const { return AllGold; }
    // Stores the money, raises onAllValueChange and counts towards the next save.
    void SetFireAllGold(std::string value);
    // Money changes since the last cadence save.
    int SaveCount() const { return mSaveCount; }

    const std::string& FirePlayerExp() const { return PlayerExp; }
    // Stores the experience, at most the need of the current role level, and raises onExpChange.
    void SetFirePlayerExp(std::string value);
    // Experience / need of the current role level, 0 to 1. A need of "0" gives 1 (nothing left to
    // earn); a need that cannot be read gives 0.
    float GetLvRate() const;

    // ---- Fireworks of the record ----

    // The first entry named `name`, or null.
    FireworkMsg* GetFireworks(std::string_view name);
    // Replaces the first entry named `name`; nothing when there is none.
    void SetFireworks(std::string_view name, const FireworkMsg& msg);
    // The names of all entries, in order.
    std::vector<std::string> GetAllOwnerFireworks() const;
    bool IsExistFirework(std::string_view name) const;
    // Appends a found firework at level `lv`, locked, unless the record holds it already or the
    // economic table does not know it (logged). Its FireEarnings is the level 1 revenue.
    void AddFireworks(std::string_view name, int lv);
    // Unlocks the entry named `name` (logged when there is none).
    void UnlockFirework(std::string_view name);

    // Earnings per explosion by firework name (digit texts), filled on load and at every level change.
    std::optional<std::string> GetEarningMap(std::string_view name) const;
    void SetEarningMap(std::string_view name, std::string value);

    // Revenue of `info` at level `lv` times its launch interval: the earnings of one explosion; "0"
    // (logged) when the level does not exist or its revenue cannot be multiplied.
    static std::string EarningsPerExplosion(const FireworksInfo& info, int lv);

    // ---- Earnings and time (archive_economy.cpp) ----

    // Earnings per second: the sum of the current level's revenue over the unlocked entries, skipping
    // the first (the firework the player fires by hand). "0" when none is unlocked.
    std::string GetAllEarnings() const;
    // Earnings per explosion of the entry named `name`, from the earnings map; computed (revenue x
    // FireStep of the entry's level) and stored when the map lacks it. A name the record or the table
    // does not hold logs "<reason>, name: <name>" and gives "0".
    std::string CountEarnings(std::string_view name);
    // CountEarnings of entry `idx` (from 0), or "" when there is none.
    std::string CountEarningsByIndex(int idx);
    // Seconds away since LeaveTime, 0 .. kMaxOfflineSeconds; 0 when LeaveTime is 0 (never left).
    std::int64_t CountLeavelTime(std::int64_t nowTicks) const;
    // GetAllEarnings() x CountLeavelTime(), the time limited to kMaxOfflinePaidSeconds.
    std::string CountLavelEarnings(std::int64_t nowTicks) const;
    // Whole seconds from `before` to `now` (ticks); 0 when not positive.
    static std::int64_t CountTimeStep(std::int64_t before, std::int64_t now);
    // The role level step: -1 at the top level or when the experience is short of the need (logged
    // "Exp not enough: <need>, <exp>"); otherwise the level rises, the experience restarts at "0"
    // (announced), the record is saved and the new level is the answer.
    int DoLvUp();
    // The highest role level of the table.
    int PlayerLvMax() const;

    static constexpr std::int64_t kMaxOfflineSeconds = 43200;      // 12 hours shown
    static constexpr std::int64_t kMaxOfflinePaidSeconds = 21600;  // 6 hours paid

    // ---- Postcards and letters ----

    // Marks postcard `n` owned and new, raises onGetPostCard and saves; nothing when already owned.
    void AddPostCard(int n);
    // Marks letter `n` owned (its "new" mark in the list changes at the next load) and saves.
    void AddLetter(int n);
    void CleanPostCardNew();
    void CleanLetterNew();

    // ---- Plain fields ----

    bool RateState() const { return IsRate; }
    int OffLineEarningsTimes() const { return OffLineEarningsTimesReal; }
    void SetOffLineEarningsTimes(int value);  // at most 5
    int MailEarningsTimes() const { return MailEarningsTimesReal; }
    void SetMailEarningsTimes(int value);  // at most 5
    int MailTriggerStep() const { return MailTriggerStepReal; }
    void SetMailTriggerStep(int value);  // at least 30
    std::int64_t PlayerLeaveTime() const { return LeaveTime; }
    void SetPlayerLeaveTime(std::int64_t ticks) { LeaveTime = ticks; }

private:
    // Steps 2 to 4 of reading: version, upgrades, repairs, copy.
    void CopyLoaded(ArchiveRecord& loaded);
    // Values of a loaded record that the rules of reading cannot use, put in range (each logged).
    void RepairLoaded(ArchiveRecord& loaded);
    // Nothing was readable: a new record.
    void ResetDestroyed();

    ArchiveOwner& mOwner;
    StringMap<std::string> mFireworksEarningMap;
    int mSaveCount = 0;
};
