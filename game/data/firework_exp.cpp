/*
 * Stores the role levels and answers what a level costs, unlocks, lets the player find and draws
 * as clouds. ParseRoleLevelTable converts rows through ReadLevelRow and hands the good ones to
 * AddExpInfo, which fills several indexes beside the level list; the unlock and find lookups use
 * those instead of scanning. GetLvUpDiscFirework builds on GetCurLvFindFireworks, whose candidates
 * are comma-joined texts that it splits again. Random draws come from the caller's TableRandom.
 */
#include "game/data/firework_exp.h"

#include <algorithm>
#include <optional>

#include "framework/log/debuger.h"
#include "game/data/fireworks_info.h"
#include "game/data/json_text.h"
#include "game/data/table_text.h"

void FireworkExp::AddExpInfo(int lv, ExpStruct expStruct) {
    // The first entry for a level wins; a repeat returns before any index is changed.
    if (mLevelIndex.contains(lv)) {
        Debuger::LogError("lv: ", lv, " is existed!");
        return;
    }
    mLvMax = std::max(mLvMax, lv);
    // Level 1's unlock text may list several names: "a|b" makes both "a" and "b" starting
    // fireworks.
    if (lv == 1) {
        for (std::string_view name : TableText::Split(expStruct.CanUnlockFirework, '|')) {
            if (!name.empty()) {
                mStartingFireworks.emplace(name);
            }
        }
    }
    // The key is the whole unlock text, unsplit, and emplace keeps the level added first. A level
    // 1 list such as "a|b" is thus not found under "a"; GetUnLockLv covers that with its default
    // of 1, GetUnLockPlayerLv with mStartingFireworks.
    if (!expStruct.CanUnlockFirework.empty()) {
        mFirstUnlockLevel.emplace(expStruct.CanUnlockFirework, lv);
    }
    if (!expStruct.FindFirework.empty()) {
        // Stored as "name,percent"; GetCurLvFindFireworks later puts the level in front.
        mLvFireworks.emplace_back(lv, expStruct.FindFirework + "," + std::to_string(expStruct.FindProb));
        mFirstFindLevel.emplace(expStruct.FindFirework, lv);
    }
    // Records the position that the next line fills, so it must run before that append, and
    // existing entries must not be reordered. expStruct is moved from in the append, so reads of
    // it belong above.
    mLevelIndex.emplace(lv, mFireworkExpInfos.size());
    mFireworkExpInfos.emplace_back(lv, std::move(expStruct));
}

const ExpStruct& FireworkExp::GetExpInfo(int lv) const {
    // A shared empty entry, so that a missing level can still be answered with a reference.
    static const ExpStruct kEmpty;
    const auto found = mLevelIndex.find(lv);
    if (found == mLevelIndex.end()) {
        Debuger::LogError("lv: ", lv, " not existed!");
        return kEmpty;
    }
    return mFireworkExpInfos[found->second].second;
}

std::vector<std::string> FireworkExp::GetDefualtFireworks() const {
    std::vector<std::string> names;
    for (std::string_view name : TableText::Split(GetExpInfo(1).CanUnlockFirework, '|')) {
        if (!name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

int FireworkExp::GetUnLockLv(std::string_view name) const {
    const auto found = mFirstUnlockLevel.find(name);
    // A name without an entry counts as unlockable from level 1.
    return found == mFirstUnlockLevel.end() ? 1 : std::max(1, found->second);
}

int FireworkExp::GetUnLockPlayerLv(std::string_view name) const {
    if (mStartingFireworks.contains(name)) {
        return 1;
    }
    const auto found = mFirstUnlockLevel.find(name);
    // Here a name without an entry gets a level far out of reach, whereas GetUnLockLv answers 1
    // for it.
    return found == mFirstUnlockLevel.end() ? 999999 : found->second;
}

int FireworkExp::GetFindFireworksLv(std::string_view name) const {
    if (mStartingFireworks.contains(name)) {
        return 1;
    }
    const auto found = mFirstFindLevel.find(name);
    return found == mFirstFindLevel.end() ? 9999 : found->second;
}

std::vector<std::string> FireworkExp::GetCurLvFindFireworks(int lv, const HoldsFirework& isHeld) const {
    std::vector<std::string> candidates;
    for (const auto& [level, nameAndPercent] : mLvFireworks) {
        // Skips instead of stopping, because the list is in the order of adding and need not be
        // sorted by level.
        if (level > lv) {
            continue;
        }
        const std::string_view name = TableText::UpTo(nameAndPercent, ',');
        // An empty isHeld filters nothing out.
        if (isHeld && isHeld(name)) {
            continue;
        }
        // Produces "level,name,percent", for example "3,rose,20".
        candidates.push_back(std::to_string(level) + "," + nameAndPercent);
    }
    return candidates;
}

std::string FireworkExp::GetLvUpDiscFirework(int lv, const HoldsFirework& isHeld, TableRandom& random) const {
    const std::vector<std::string> candidates = GetCurLvFindFireworks(lv, isHeld);
    if (candidates.empty()) {
        return {};
    }
    // Just the first candidate gets a roll, which is the earliest added one that is not held. The
    // pieces are views into candidates, so that list must outlive them.
    const std::vector<std::string_view> pieces = TableText::Split(candidates.front(), ',');
    if (pieces.size() < 3) {
        return {};
    }
    const std::optional<int> level = TableText::ParseInt(pieces[0]);
    const std::optional<int> percent = TableText::ParseInt(pieces[2]);
    if (!level || !percent) {
        return {};
    }
    // Adds ten points for each role level past the entry's own: percent 20 at level 3 gives 40
    // when lv is 5. Candidates have a level of at most lv, so the bonus is not negative. The
    // 64-bit arithmetic keeps the product from overflowing.
    const long long chance = std::min(100LL, *percent + (static_cast<long long>(lv) - *level) * 10);
    const std::string name(pieces[1]);
    // Raising the chance to at least -1, with the cap of 100 above, makes the narrowing to int
    // lossless.
    if (random.ProbJudger(static_cast<int>(std::max(chance, -1LL))) && !(isHeld && isHeld(name))) {
        return name;
    }
    return {};
}

std::vector<Cloud> FireworkExp::GetLvClouds(int lv, TableRandom& random) const {
    const ExpStruct& level = GetExpInfo(lv);
    // Takes the bounds in either order. Equal bounds return without a draw, so a fixed value uses
    // up nothing from the random sequence.
    const auto uniformInt = [&random](IntRange range) {
        const int low = std::min(range.min, range.max);
        const int high = std::max(range.min, range.max);
        return low == high ? low : random.RangeInt(low, high);
    };
    // A negative count is treated as no clouds, which also keeps the size conversion below valid.
    const int count = std::max(0, uniformInt(level.CloudCount));
    std::vector<Cloud> clouds;
    clouds.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Draws run in the order slot, scale, thickness; reordering them changes what a given
        // random sequence produces.
        Cloud cloud;
        const auto slots = static_cast<int>(level.CloudRange.size());
        // An empty list gives area 0, and a single entry is taken without a draw.
        cloud.CloudSpaceNo =
            slots == 0
                ? 0
                : level.CloudRange[static_cast<size_t>(slots == 1 ? 0 : random.RangeInt(0, slots - 1))];
        const float low = std::min(level.CloudScale.min, level.CloudScale.max);
        const float high = std::max(level.CloudScale.min, level.CloudScale.max);
        cloud.CloudScale = low == high ? low : random.RangeFloat(low, high);
        cloud.CloudThikness = uniformInt(level.CloudThickness);
        clouds.push_back(cloud);
    }
    return clouds;
}

namespace {

using JsonText::Json;

// Gives the cell as text, or nothing when the row is not an object or lacks the column; an empty
// cell is therefore distinct from a missing one.
std::optional<std::string> Column(const Json& row, std::string_view name) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    const auto found = row.find(name);
    if (found == row.end()) {
        return std::nullopt;
    }
    return JsonText::ValueText(*found);
}

// A single number serves as both bounds: "2|5" gives {2, 5} and "4" gives {4, 4}. Bounds may come
// in descending order, since GetLvClouds sorts them. Reading pieces[0] relies on Split returning
// at least one piece.
std::optional<IntRange> ReadIntRange(std::string_view text) {
    const std::vector<std::string_view> pieces = TableText::Split(text, '|');
    const std::optional<int> first = TableText::ParseInt(pieces[0]);
    const std::optional<int> second = pieces.size() > 1 ? TableText::ParseInt(pieces[1]) : first;
    if (!first || !second) {
        return std::nullopt;
    }
    return IntRange{*first, *second};
}

// Follows the same rules as ReadIntRange, for floats.
std::optional<FloatRange> ReadFloatRange(std::string_view text) {
    const std::vector<std::string_view> pieces = TableText::Split(text, '|');
    const std::optional<float> first = TableText::ParseFloat(pieces[0]);
    const std::optional<float> second = pieces.size() > 1 ? TableText::ParseFloat(pieces[1]) : first;
    if (!first || !second) {
        return std::nullopt;
    }
    return FloatRange{*first, *second};
}

// One bad piece rejects the whole list: "1|x|3" gives nothing, not a shortened list.
std::optional<std::vector<int>> ReadIntList(std::string_view text) {
    std::vector<int> values;
    for (std::string_view piece : TableText::Split(text, '|')) {
        const std::optional<int> value = TableText::ParseInt(piece);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// One role level row, or nothing when a column is missing or cannot be read.
std::optional<std::pair<int, ExpStruct>> ReadLevelRow(const Json& row) {
    const auto level = Column(row, "r_levels");
    const auto unlock = Column(row, "unlock");
    const auto exp = Column(row, "exp");
    const auto discover = Column(row, "discover");
    const auto cloudCount = Column(row, "c_num");
    const auto cloudRange = Column(row, "c_range");
    const auto cloudScale = Column(row, "c_scale");
    const auto cloudThickness = Column(row, "c_thickness");
    if (!level || !unlock || !exp || !discover || !cloudCount || !cloudRange || !cloudScale ||
        !cloudThickness) {
        return std::nullopt;
    }
    const std::optional<int> lv = TableText::ParseInt(*level);
    ExpStruct s;
    s.CanUnlockFirework = *unlock;
    s.ExpNeed = FireWorksProperty::ResetValue(*exp);
    // The digit check is made on the text after ResetValue, because that is the form being stored.
    if (!lv || !TableText::IsDigitText(s.ExpNeed)) {
        return std::nullopt;
    }
    // An empty cell is valid and means nothing can be found at this level. Otherwise the percent
    // is required: "rose|20" gives the name "rose" and 20, while "rose" alone rejects the row.
    if (!discover->empty()) {
        const std::vector<std::string_view> pieces = TableText::Split(*discover, '|');
        const std::optional<int> percent = pieces.size() > 1 ? TableText::ParseInt(pieces[1]) : std::nullopt;
        if (!percent) {
            return std::nullopt;
        }
        s.FindFirework = std::string(pieces[0]);
        s.FindProb = *percent;
    }
    const auto count = ReadIntRange(*cloudCount);
    const auto slots = ReadIntList(*cloudRange);
    const auto scale = ReadFloatRange(*cloudScale);
    const auto thickness = ReadIntRange(*cloudThickness);
    // Nothing reaches AddExpInfo unless the whole row could be read, so a level is not stored half
    // filled.
    if (!count || !slots || !scale || !thickness) {
        return std::nullopt;
    }
    s.CloudCount = *count;
    s.CloudRange = std::move(*slots);
    s.CloudScale = *scale;
    s.CloudThickness = *thickness;
    return std::make_pair(*lv, std::move(s));
}

}  // namespace

TableParse<FireworkExp> ParseRoleLevelTable(std::string_view bytes) {
    TableParse<FireworkExp> result;
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "role_levels", [&result] { result.value = FireworkExp{}; },
        [&result](size_t index, const Json& row) {
            std::optional<std::pair<int, ExpStruct>> level = ReadLevelRow(row);
            if (level) {
                result.value.AddExpInfo(level->first, std::move(level->second));
            } else {
                Debuger::Log("parse lv info error: ", index, " ,", JsonText::RowText(row));
            }
            // Also true for a row that was logged and skipped, so a bad role level does not end
            // the parse or by itself make the table incomplete, unlike a bad cell in the effect
            // table.
            return true;
        });
    result.complete = status == JsonText::StreamResult::Done;
    return result;
}
