#pragma once
// The role level table: per role level, the experience needed to rise, the fireworks it opens and the
// clouds of its waves.
//
// Table shape: {"role_levels": [row, ...]}, one row per level, read by column name:
//   "r_levels"    the level (int)
//   "unlock"      level 1: the starting fireworks, "A|B|C"; other levels: the firework that may be
//                 unlocked from this level on (or empty)
//   "exp"         experience needed to rise to the next level, a digit text (exponent form expanded)
//   "discover"    empty, or "Name|percent": the firework a letter can bring from this level on and its
//                 base chance
//   "c_num"       "min|max" clouds per wave (a single value means exactly that many)
//   "c_range"     "slot" or "slot|slot|...": target area ids, one picked per cloud
//   "c_scale"     "scale" or "min|max"
//   "c_thickness" "thickness" or "min|max"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/cloud.h"
#include "game/data/string_hash.h"
#include "game/data/table_parse.h"
#include "game/data/table_random.h"

struct IntRange {
    int min = 0;
    int max = 0;
};

struct FloatRange {
    float min = 0;
    float max = 0;
};

// One role level. An empty record (the answer for an unknown level) has empty texts and zero numbers.
struct ExpStruct {
    std::string CanUnlockFirework;
    std::string ExpNeed;
    std::string FindFirework;
    int FindProb = 0;
    IntRange CloudCount;
    std::vector<int> CloudRange;
    FloatRange CloudScale;
    IntRange CloudThickness;
};

class FireworkExp {
public:
    // Whether the save record already holds the firework of that name.
    using HoldsFirework = std::function<bool(std::string_view name)>;

    // Stores a level. A level already stored logs the error "lv: " + lv + " is existed!" and keeps the
    // first; otherwise raises the highest level and, when the level has a discoverable firework, records
    // "name,percent" for it.
    void AddExpInfo(int lv, ExpStruct expStruct);

    // The level's record; an unknown level logs the error "lv: " + lv + " not existed!" and gives an
    // empty record. The reference stays valid while this object lives and no level is added.
    const ExpStruct& GetExpInfo(int lv) const;
    const std::string& GetLvUpExpByLv(int lv) const { return GetExpInfo(lv).ExpNeed; }
    const std::string& GetLvUnLockFirework(int lv) const { return GetExpInfo(lv).CanUnlockFirework; }
    // The highest level read (0 before any).
    int GetPlayerLvMax() const { return mLvMax; }

    // Level 1's starting fireworks, in their order (empty pieces left out).
    std::vector<std::string> GetDefualtFireworks() const;
    // The first level, in table order, whose unlock text is exactly `name`; 1 if none (and at least 1).
    int GetUnLockLv(std::string_view name) const;
    // 1 when `name` is one of level 1's starting fireworks (whole names, so "R1" is not found in
    // "R10|R2"); else the first level whose unlock text is exactly `name`; else 999999.
    int GetUnLockPlayerLv(std::string_view name) const;
    // 1 when `name` is one of level 1's starting fireworks; else the first level, in table order, whose
    // discoverable firework is `name`; else 9999.
    int GetFindFireworksLv(std::string_view name) const;

    // The fireworks a letter can bring at role level `lv`: for each level k <= lv with a discoverable
    // firework not yet held, in table order, the text "k,name,percent".
    std::vector<std::string> GetCurLvFindFireworks(int lv, const HoldsFirework& isHeld) const;
    // Tries the first candidate of GetCurLvFindFireworks with the chance percent + (lv - k) * 10 (at
    // most 100); its name when found (and still not held), else "".
    std::string GetLvUpDiscFirework(int lv, const HoldsFirework& isHeld, TableRandom& random) const;
    // A wave drawn from level `lv`'s cloud settings: the count from c_num, then for each cloud a slot
    // from c_range, a scale from c_scale and a thickness from c_thickness. An unknown level logs as
    // GetExpInfo does and gives no clouds.
    std::vector<Cloud> GetLvClouds(int lv, TableRandom& random) const;

    // The levels in table order, and the discoverable fireworks by level ("name,percent") in table order.
    const std::vector<std::pair<int, ExpStruct>>& ExpInfos() const { return mFireworkExpInfos; }
    const std::vector<std::pair<int, std::string>>& LvFireworks() const { return mLvFireworks; }

private:
    std::vector<std::pair<int, ExpStruct>> mFireworkExpInfos;
    std::unordered_map<int, size_t> mLevelIndex;
    std::vector<std::pair<int, std::string>> mLvFireworks;
    int mLvMax = 0;
    // Whole-name indexes, filled as levels are added.
    StringSet mStartingFireworks;
    StringMap<int> mFirstUnlockLevel;
    StringMap<int> mFirstFindLevel;
};

// Parses the role level table's bytes. A row that cannot be read logs (at normal level) "parse lv info
// error: ", the row index, " ," and the row's text, and is skipped. Incomplete only when the JSON or its
// table member cannot be read.
TableParse<FireworkExp> ParseRoleLevelTable(std::string_view bytes);
