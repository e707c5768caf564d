#pragma once
// The global table: named constants of the game.
//
// Table shape: {"global": [{"global_key": "...", "global_value": "..."}, ...]}; the first row with a
// key wins. Keys the game reads:
//   "comboRate"        float: base of the combo multiplier
//   "findFirework_rwd" digit text: earnings multiple of a letter that brings a new firework
//   "cardUnlock"       "n|n|...": entry i is the number of unlocked fireworks postcard i needs
//   "cardRes"          "n|n|...": entry i is the picture number of postcard i
//   "shootScore"       text, offered by GetHitTypePercent
//   "offlineLimit"     int, offered by GetOffLineLimit
// A reader of a missing or unreadable key logs the error "global value error: " with the key and gives
// nothing (or the stated neutral value).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/string_hash.h"
#include "game/data/table_parse.h"

class GlobalInfo {
public:
    // Stores the value unless the key is already present.
    void AddGloalInfo(std::string key, std::string value);
    // The raw text of a key, or nothing (no log).
    std::optional<std::string_view> Find(std::string_view key) const;

    // "comboRate" to the power `combo`, in single precision, rounded to 2 decimals (half to even):
    // 1 for combo 0; 1.33 for rate 1.1 and combo 3. 1 when the rate is missing or not a number.
    float GetComboMultiple(int combo) const;
    std::optional<std::string> GetLetterFireworksRewardTimes() const;
    // The 1-based positions of "cardUnlock" whose entry is at most `unlockedFireworks`, in list order.
    // Entries that are not ints are logged and left out.
    std::vector<int> GetCardCountByFireworksCount(int unlockedFireworks) const;
    // Entry `idx` (1-based) of "cardUnlock" / "cardRes" as an int; nothing (logged) when the key is
    // missing, `idx` is outside the list or the entry is not an int.
    std::optional<int> GetCardIfIndex(int idx) const;
    std::optional<int> GetPostCardResIdByOrder(int idx) const;
    std::optional<std::string> GetHitTypePercent() const;
    std::optional<int> GetOffLineLimit() const;

    const StringMap<std::string>& Values() const { return mGlobalInfos; }

private:
    std::optional<std::string_view> Read(std::string_view key) const;
    std::optional<int> ListEntry(std::string_view key, int idx) const;

    StringMap<std::string> mGlobalInfos;
};

// Parses the global table's bytes. A row without both texts logs "parse global error: ", the row index,
// " ," and the row's text, and is skipped. Incomplete only when the JSON or its table member cannot be
// read.
TableParse<GlobalInfo> ParseGlobalTable(std::string_view bytes);
