/*
 * Keeps the global table as raw texts by key and parses a value each time a getter asks for it.
 * The getters go through Read, which logs a missing key, and then log separately when a text is
 * present but cannot be parsed. List values are split at "|" and addressed by positions that start
 * at 1.
 */
#include "game/data/global_info.h"

#include <cmath>

#include "framework/log/debuger.h"
#include "game/data/json_text.h"
#include "game/data/table_text.h"

void GlobalInfo::AddGloalInfo(std::string key, std::string value) {
    // try_emplace leaves an existing entry untouched, which is what makes the first row with a key
    // win.
    mGlobalInfos.try_emplace(std::move(key), std::move(value));
}

std::optional<std::string_view> GlobalInfo::Find(std::string_view key) const {
    const auto found = mGlobalInfos.find(key);
    if (found == mGlobalInfos.end()) {
        return std::nullopt;
    }
    // The view refers to the text stored in the map, so it must not outlive this object; getters
    // that hand out text copy it into a string.
    return std::string_view(found->second);
}

std::optional<std::string_view> GlobalInfo::Read(std::string_view key) const {
    std::optional<std::string_view> value = Find(key);
    if (!value) {
        Debuger::LogError("global value error: ", key, " is missing");
    }
    return value;
}

float GlobalInfo::GetComboMultiple(int combo) const {
    const std::optional<std::string_view> text = Read("comboRate");
    const std::optional<float> rate = text ? TableText::ParseFloat(*text) : std::nullopt;
    if (!rate) {
        // A missing key was already logged by Read, so only a text that failed to parse is logged
        // here.
        if (text) {
            Debuger::LogError("global value error: comboRate = ", *text);
        }
        return 1.0f;
    }
    // The power is computed in double and then narrowed to float before rounding: rate 1.1 and
    // combo 3 give about 1.331, then 133.1, which rounds to 133 and yields 1.33.
    const auto power = static_cast<float>(std::pow(static_cast<double>(*rate), static_cast<double>(combo)));
    return static_cast<float>(std::nearbyint(static_cast<double>(power) * 100.0) / 100.0);
}

std::optional<std::string> GlobalInfo::GetLetterFireworksRewardTimes() const {
    const std::optional<std::string_view> value = Read("findFirework_rwd");
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::vector<int> GlobalInfo::GetCardCountByFireworksCount(int unlockedFireworks) const {
    std::vector<int> positions;
    const std::optional<std::string_view> list = Read("cardUnlock");
    if (!list) {
        return positions;
    }
    const std::vector<std::string_view> entries = TableText::Split(*list, '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::optional<int> needed = TableText::ParseInt(entries[i]);
        if (!needed) {
            Debuger::LogError("global value error: cardUnlock entry ", i + 1, " = ", entries[i]);
            continue;
        }
        // Positions count every entry, including unreadable ones, so a bad entry does not renumber
        // those after it. With "1|3|5" and 3 unlocked fireworks the result is 1 and 2.
        if (*needed <= unlockedFireworks) {
            positions.push_back(static_cast<int>(i + 1));
        }
    }
    return positions;
}

std::optional<int> GlobalInfo::ListEntry(std::string_view key, int idx) const {
    const std::optional<std::string_view> list = Read(key);
    if (!list) {
        return std::nullopt;
    }
    const std::vector<std::string_view> entries = TableText::Split(*list, '|');
    // Testing for idx below 1 first keeps a negative number from turning into a huge size_t in the
    // comparison, and guarantees that idx - 1 below is a valid position.
    if (idx < 1 || static_cast<size_t>(idx) > entries.size()) {
        Debuger::LogError("global value error: ", key, " has no entry ", idx);
        return std::nullopt;
    }
    const std::optional<int> value = TableText::ParseInt(entries[static_cast<size_t>(idx - 1)]);
    if (!value) {
        Debuger::LogError("global value error: ", key, " entry ", idx, " = ",
                          entries[static_cast<size_t>(idx - 1)]);
    }
    return value;
}

std::optional<int> GlobalInfo::GetCardIfIndex(int idx) const {
    return ListEntry("cardUnlock", idx);
}

std::optional<int> GlobalInfo::GetPostCardResIdByOrder(int idx) const {
    return ListEntry("cardRes", idx);
}

std::optional<std::string> GlobalInfo::GetHitTypePercent() const {
    const std::optional<std::string_view> value = Read("shootScore");
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<int> GlobalInfo::GetOffLineLimit() const {
    const std::optional<std::string_view> text = Read("offlineLimit");
    const std::optional<int> value = text ? TableText::ParseInt(*text) : std::nullopt;
    // Logs only a present but unparsable text, since Read has already reported a missing one.
    if (text && !value) {
        Debuger::LogError("global value error: offlineLimit = ", *text);
    }
    return value;
}

TableParse<GlobalInfo> ParseGlobalTable(std::string_view bytes) {
    using JsonText::Json;
    TableParse<GlobalInfo> result;
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "global", [&result] { result.value = GlobalInfo{}; },
        [&result](size_t index, const Json& row) {
            // A row that is not an object yields end() for both lookups, so it is logged and
            // skipped just like an object lacking one of the two members.
            const auto key = row.is_object() ? row.find("global_key") : row.end();
            const auto value = row.is_object() ? row.find("global_value") : row.end();
            if (key == row.end() || value == row.end()) {
                Debuger::LogError("parse global error: ", index, " ,", JsonText::RowText(row));
            } else {
                result.value.AddGloalInfo(JsonText::ValueText(*key), JsonText::ValueText(*value));
            }
            // A skipped row also returns true, so one bad row does not make the table incomplete.
            return true;
        });
    result.complete = status == JsonText::StreamResult::Done;
    return result;
}
