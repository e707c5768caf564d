/*
 * Turns streamed effect rows into per-level detail lists and answers lookups by level and firework
 * name. ReadRow walks a row's cells in order: ReadLevel sets the level for the cells that follow,
 * and ReadCell splits their keys and values into details. ReadCell gets the type from
 * GetFireEffectType, passing on the mode it found in the value text. An unreadable cell makes
 * ReadRow return false, which ends the parse and leaves the details read so far in an incomplete
 * result.
 */
#include "game/data/firework_effect.h"

#include "framework/log/debuger.h"
#include "game/data/enter_game_flag.h"
#include "game/data/json_text.h"
#include "game/data/table_text.h"

void FireworkEffect::Add(int lv, FireworkEffectDetail detail) {
    if (EnterGameFlag::IsSet()) {
        return;
    }
    // The subscript creates the level's list when this is its first detail.
    mFireEffects[lv].push_back(std::move(detail));
}

std::optional<std::vector<FireworkEffectDetail>> FireworkEffect::GetLvFireEffect(int lv,
                                                                                 std::string_view name,
                                                                                 bool /*isInit*/) const {
    const auto level = mFireEffects.find(lv);
    if (level == mFireEffects.end()) {
        Debuger::LogError("no lv named: ", lv);
        return std::nullopt;
    }
    std::vector<FireworkEffectDetail> details;
    for (const FireworkEffectDetail& detail : level->second) {
        if (detail.FireName == name) {
            details.push_back(detail);
        }
    }
    // A level that exists but has no detail for this firework is not logged, unlike the missing
    // level above.
    if (details.empty()) {
        return std::nullopt;
    }
    return details;
}

std::optional<FireEffectType> FireworkEffect::GetFireEffectType(std::string_view str, int type) {
    if (str == "maxPart") {
        return FireEffectType::Main_MaxParticles;
    }
    // Any mode but 1 picks the random type, including the 0 that ReadCell passes for a plain
    // number.
    if (str == "startSize") {
        return type == 1 ? FireEffectType::Main_StartSize : FireEffectType::Main_StartSize_Random;
    }
    if (str == "startSpd") {
        return FireEffectType::Main_StartSpeed;
    }
    if (str == "active") {
        return FireEffectType::Active;
    }
    if (str == "lifeTime") {
        return type == 1 ? FireEffectType::Main_StartLifeTime : FireEffectType::Main_StartLifeTime_Random;
    }
    if (str == "trailsLifetime") {
        return FireEffectType::Trails_Lifetime;
    }
    if (str == "count") {
        return FireEffectType::Emission_Bursts_Count;
    }
    // ReadCell sets the two blast types itself for a string cell; a numeric blast cell arrives
    // here with mode 0 and gets Null.
    if (str == "blastAtt") {
        return type == 1 ? FireEffectType::BoomRange
                         : (type == 2 ? FireEffectType::BoomPenetration : FireEffectType::Null);
    }
    if (str == "shapeScale") {
        return FireEffectType::Shape_Scale;
    }
    if (str == "SphDirc") {
        return FireEffectType::Shape_SpherizeDirection;
    }
    return std::nullopt;
}

namespace {

std::string Joined(std::string_view first, std::string_view second) {
    std::string text(first);
    text.push_back(',');
    text.append(second);
    return text;
}

// The value text and mode of a string cell other than "blastAtt", or nothing when it cannot be read.
bool ReadStringValue(std::string_view effectKey, const std::string& text, FireworkEffectDetail& detail,
                     int& mode) {
    const std::vector<std::string_view> pieces = TableText::Split(text, '|');
    // A scale carries no mode: "2|3" becomes "2,3" and mode stays 0.
    if (effectKey == "shapeScale") {
        if (pieces.size() < 2) {
            return false;
        }
        detail.EffectValue = Joined(pieces[0], pieces[1]);
        return true;
    }
    // Text without "|" is kept as it stands, also with mode 0.
    if (pieces.size() == 1) {
        detail.EffectValue = text;
        return true;
    }
    const std::optional<int> parsedMode = TableText::ParseInt(pieces[0]);
    if (!parsedMode) {
        return false;
    }
    mode = *parsedMode;
    // Mode 3 carries two numbers, so "3|1|2" gives "1,2"; mode 1 carries one, so "1|5" gives "5".
    // Another mode is accepted with EffectValue left absent.
    if (mode == 3) {
        if (pieces.size() < 3) {
            return false;
        }
        detail.EffectValue = Joined(pieces[1], pieces[2]);
    } else if (mode == 1) {
        detail.EffectValue = std::string(pieces[1]);
    }
    return true;
}

// Reads one non-level cell into `details` (the current level's list); false when the cell cannot be
// read.
bool ReadCell(const JsonText::RowReader& row, size_t index, std::string_view key,
              std::vector<FireworkEffectDetail>& details) {
    const size_t at = key.find('@');
    const JsonText::Json* value = row.Value(key, index);
    if (at == std::string_view::npos || value == nullptr) {
        return false;
    }
    // For the key "rose_spark@startSize" the node is "rose_spark", the effect key "startSize" and
    // FireName "rose". A second "@" would end the effect key.
    const std::string_view node = key.substr(0, at);
    const std::string_view effectKey = TableText::UpTo(key.substr(at + 1), '@');
    FireworkEffectDetail detail;
    detail.NodeName = std::string(node);
    detail.FireName = std::string(TableText::UpTo(node, '_'));
    int mode = 0;
    if (value->is_number() || value->is_boolean()) {
        detail.EffectValue = JsonText::ValueText(*value);
    } else if (value->is_string() && effectKey == "blastAtt") {
        const std::vector<std::string_view> pieces =
            TableText::Split(value->get_ref<const std::string&>(), '|');
        if (pieces.size() < 2) {
            return false;
        }
        // Copied before type and value are set, so both details share the node and firework names.
        // "3|10" gives BoomRange "3" followed by BoomPenetration "10", and no type lookup is
        // needed.
        FireworkEffectDetail penetration = detail;
        detail.EffectType = FireEffectType::BoomRange;
        detail.EffectValue = std::string(pieces[0]);
        penetration.EffectType = FireEffectType::BoomPenetration;
        penetration.EffectValue = std::string(pieces[1]);
        details.push_back(std::move(detail));
        details.push_back(std::move(penetration));
        return true;
    } else if (!value->is_string() ||
               !ReadStringValue(effectKey, value->get_ref<const std::string&>(), detail, mode)) {
        return false;
    }
    const std::optional<FireEffectType> type = FireworkEffect::GetFireEffectType(effectKey, mode);
    if (type) {
        detail.EffectType = *type;
    } else {
        // The cell still counts as read, so the row goes on and the detail keeps its default Null
        // type.
        Debuger::LogError("Get FireworkEffect Error: ", node, ", ", effectKey);
    }
    details.push_back(std::move(detail));
    return true;
}

// Reads the "e_level" cell; false when its value is not an int.
bool ReadLevel(const JsonText::RowReader& row, size_t index, std::string_view key, int& level) {
    const JsonText::Json* value = row.Value(key, index);
    const std::optional<int> parsed =
        value == nullptr ? std::nullopt : TableText::ParseInt(JsonText::ValueText(*value));
    // A failed read leaves the caller's level as it was.
    if (parsed) {
        level = *parsed;
    }
    return parsed.has_value();
}

// Reads one row; false (after logging) at the first cell that cannot be read. Details go straight to
// their level's list, as FireworkEffect::Add would put them.
bool ReadRow(size_t rowIndex, const JsonText::Json& json, FireworkEffect& effect) {
    const JsonText::RowReader row(json);
    // Sampled once per row, so a row is stored or discarded as a whole even if the flag is set
    // while it is being read.
    const bool frozen = EnterGameFlag::IsSet();
    std::vector<FireworkEffectDetail> ignored;
    // The list that details currently go to. Null means it must be looked up again, which waits
    // for the first detail cell, so a row holding just a level creates no map entry.
    std::vector<FireworkEffectDetail>* details = nullptr;
    int level = 0;
    for (size_t col = 0; col < row.PartCount(); ++col) {
        const std::string_view key = row.PartKey(col);
        bool read = false;
        if (key == "e_level") {
            read = ReadLevel(row, col, key, level);
            // Makes the next detail cell fetch the list of the new level; a second "e_level" in a
            // row redirects the cells after it.
            details = nullptr;
        } else {
            if (details == nullptr) {
                // Once the game is entered, cells are still read and checked but land in a scratch
                // list, and the map is not touched. Cells ahead of any "e_level" belong to level
                // 0.
                details = frozen ? &ignored : &effect.mFireEffects[level];
                // Room for the rest of the row (two details for a blast cell) without regrowing.
                details->reserve(details->size() + row.PartCount() + row.PartCount() / 4);
            }
            read = ReadCell(row, col, key, *details);
            // Discards what a frozen row just produced; otherwise the scratch list is already
            // empty.
            ignored.clear();
        }
        if (!read) {
            Debuger::LogError("Parse fireworkEffect error: ", JsonText::RowText(json), ", row = ", rowIndex,
                              ", col = ", col);
            return false;
        }
    }
    return true;
}

}  // namespace

TableParse<FireworkEffect> ParseFireworkEffectTable(std::string_view bytes) {
    TableParse<FireworkEffect> result;
    // The first callback resets the result to an empty table; the second passes on ReadRow's
    // verdict, where false stops the parse.
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "fireworkEffect", [&result] { result.value = FireworkEffect{}; },
        [&result](size_t index, const JsonText::Json& row) { return ReadRow(index, row, result.value); });
    result.complete = status == JsonText::StreamResult::Done;
    return result;
}
