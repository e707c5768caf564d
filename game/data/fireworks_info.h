#pragma once
// The economic table: one FireworksInfo per kind of firework, with its launch interval and its revenue
// and cost at every level.
//
// Table shape: {"economic": [row0, row1, ...]}. Every row's columns are read by position: column 0 is
// ignored, then one pair of columns per firework in the same order in every row. A column's firework
// is its key up to the first "_". Row 0's first column of a pair is the firework's FireStep (seconds);
// row n's pair is the revenue per second and the cost of level n, as digit texts (exponent form such as
// "1.5E+20" is expanded). A firework's pair may be left out of the rows after its last level.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/string_hash.h"
#include "game/data/table_parse.h"

// One level of a firework. The texts are kept as read; Revenue() and Cost() give them expanded by
// ResetValue, computed once.
class FireWorksProperty {
public:
    FireWorksProperty(std::string revenue, std::string cost);

    const std::string& Revenue() const { return mRevenueValue.empty() ? mRevenue : mRevenueValue; }
    const std::string& Cost() const { return mCostValue.empty() ? mCost : mCostValue; }
    const std::string& RawRevenue() const { return mRevenue; }
    const std::string& RawCost() const { return mCost; }

    // Expands exponent notation into a plain digit text: "2.25E+3" gives "2250", "1.5E+20" gives "15"
    // followed by 19 zeros, "-4E+2" gives "-400". A lower-case "e", a mantissa without ".", an exponent
    // smaller than the fraction digits ("1.2345E+2" gives "123", truncated) and a negative exponent are
    // handled; leading zeros are removed. A text without "E"/"e", or one that is not a number in exponent
    // form, or whose expansion would exceed kMaxDigits, is returned unchanged.
    static std::string ResetValue(std::string_view value);
    static constexpr size_t kMaxDigits = 4096;

private:
    std::string mRevenue;
    std::string mCost;
    std::string mRevenueValue;  // empty when the text needs no expansion
    std::string mCostValue;
};

class FireworksInfo {
public:
    explicit FireworksInfo(std::string name) : FireName(std::move(name)) {}

    std::string FireName;
    int mFireStep = 0;
    std::vector<FireWorksProperty> mALLFireLvProperty;  // entry n - 1 is level n

    int FireStep() const { return mFireStep; }

    // The property of level `lv` (from 1), or null when `lv` is below 1 or above the last level.
    const FireWorksProperty* GetFireWorksProperty(int lv) const;
    // The number of levels.
    int GetFireMaxLv() const { return static_cast<int>(mALLFireLvProperty.size()); }
    // Whether `lv` is the last level or beyond.
    bool IsMax(int lv) const { return lv >= GetFireMaxLv(); }
    // Appends the next level; ignored once the game has been entered (EnterGameFlag).
    void AddFireProperty(std::string revenue, std::string cost);
};

// Every firework by name, in economic-table column order.
class FireworksTable {
public:
    // The firework named `name`, or null.
    const FireworksInfo* GetFireworksByName(std::string_view name) const;
    FireworksInfo* GetFireworksByName(std::string_view name);
    // The idx-th firework (from 0), or null when out of range.
    const FireworksInfo* GetFireworksByIndex(int idx) const;
    // All fireworks in order.
    const std::vector<FireworksInfo>& GetFireworks() const { return mFireworks; }
    // True when the firework exists and `lv` is at or beyond its last level.
    bool IsFireMax(std::string_view name, int lv) const;
    size_t Count() const { return mFireworks.size(); }

    // The firework named `name`, created at the end when missing.
    FireworksInfo& GetOrAdd(std::string_view name);

private:
    std::vector<FireworksInfo> mFireworks;
    StringMap<size_t> mIndex;
};

// Parses the economic table's bytes. Logs "no fire named: " for a pair of an unknown firework and
// "read economic error: " with the column's key-colon-value text for a pair that cannot be read
// (including a revenue or cost that is not a digit text); both skip that pair only. The result is
// incomplete only when the file cannot be read as the table.
TableParse<FireworksTable> ParseEconomicTable(std::string_view bytes);
