/*
 * Turns the economic table's JSON rows into fireworks and their levels, then answers lookups by
 * name, position and level. Row 0 creates the fireworks and sets their launch intervals, while
 * later rows append levels to fireworks that already exist, so row 0 has to be handled first.
 * Money texts are checked as they are read, and those in exponent form are expanded once, when the
 * level is constructed. The fireworks sit in one vector in column order, and a name index holds
 * positions in that vector.
 */
#include "game/data/fireworks_info.h"

#include <optional>

#include "framework/log/debuger.h"
#include "game/data/enter_game_flag.h"
#include "game/data/json_text.h"
#include "game/data/table_text.h"

namespace {

std::string WithoutChars(std::string_view text, std::string_view chars) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (chars.find(c) == std::string_view::npos) {
            kept.push_back(c);
        }
    }
    return kept;
}

// An empty text passes, which lets a mantissa such as "5." or ".5" have one empty half; ResetValue
// itself rejects the case where both halves are empty.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

FireWorksProperty::FireWorksProperty(std::string revenue, std::string cost)
    : mRevenue(std::move(revenue)), mCost(std::move(cost)) {
    // Most tables hold plain digits; only an expanded text needs its own copy.
    if (TableText::HasExponentMark(mRevenue)) {
        // The result is never empty, because a text with an exponent mark either expands to at
        // least one digit or comes back unchanged. An empty mRevenueValue can therefore keep
        // meaning that mRevenue is used as it stands.
        mRevenueValue = ResetValue(mRevenue);
    }
    if (TableText::HasExponentMark(mCost)) {
        mCostValue = ResetValue(mCost);
    }
}

// Works on text alone, so no digits are lost to floating point: the point is removed from the
// mantissa, then zeros are appended or digits cut according to the exponent.
std::string FireWorksProperty::ResetValue(std::string_view value) {
    const size_t e = value.find_first_of("Ee");  // rare: callers test HasExponentMark first
    if (e == std::string_view::npos) {
        return std::string(value);
    }
    std::string mantissa = WithoutChars(value.substr(0, e), " ");
    // The plus sign and spaces are dropped before parsing, while a minus sign stays and leads to
    // the cutting branch below.
    const std::optional<int> exponent = TableText::ParseInt(WithoutChars(value.substr(e + 1), " +"));
    if (!exponent) {
        return std::string(value);
    }
    bool negative = false;
    std::string_view m = mantissa;
    if (!m.empty() && (m.front() == '-' || m.front() == '+')) {
        negative = m.front() == '-';
        m.remove_prefix(1);
    }
    const size_t dot = m.find('.');
    const std::string_view whole = m.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : m.substr(dot + 1);
    if (whole.size() + fraction.size() == 0 || !AllDigits(whole) || !AllDigits(fraction)) {
        return std::string(value);
    }
    std::string digits = std::string(whole) + std::string(fraction);
    // Joining the halves already moved the point right by the fraction's length, so only the rest
    // of the exponent remains: "2.25E+3" gives digits "225" and shift 3 - 2 = 1, hence "2250". The
    // wider type keeps the subtraction from overflowing for an exponent near the int limits.
    const long long shift = static_cast<long long>(*exponent) - static_cast<long long>(fraction.size());
    if (shift >= 0) {
        // Checked before appending, so a huge exponent in the table cannot demand a huge string.
        if (digits.size() + static_cast<size_t>(shift) > kMaxDigits) {
            return std::string(value);
        }
        digits.append(static_cast<size_t>(shift), '0');
    } else if (static_cast<size_t>(-shift) >= digits.size()) {
        // Every digit lies behind the decimal point, as in "5E-1" with one digit and shift -1.
        digits = "0";
    } else {
        // Cuts toward zero without rounding: "1.2345E+2" has digits "12345" and shift 2 - 4 = -2,
        // leaving "123".
        digits.resize(digits.size() - static_cast<size_t>(-shift));
    }
    // A mantissa such as "0.05" leaves zeros in front: "0.05E+3" becomes "0050" and then "50". A
    // text of zeros alone collapses to "0", which also loses its minus sign below.
    const size_t firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    return negative && digits != "0" ? "-" + digits : digits;
}

const FireWorksProperty* FireworksInfo::GetFireWorksProperty(int lv) const {
    if (lv < 1 || lv > GetFireMaxLv()) {
        return nullptr;
    }
    // Points into the level vector, so appending a level may invalidate it.
    return &mALLFireLvProperty[static_cast<size_t>(lv - 1)];
}

void FireworksInfo::AddFireProperty(std::string revenue, std::string cost) {
    if (EnterGameFlag::IsSet()) {
        return;
    }
    mALLFireLvProperty.emplace_back(std::move(revenue), std::move(cost));
}

const FireworksInfo* FireworksTable::GetFireworksByName(std::string_view name) const {
    const auto found = mIndex.find(name);
    return found == mIndex.end() ? nullptr : &mFireworks[found->second];
}

FireworksInfo* FireworksTable::GetFireworksByName(std::string_view name) {
    const auto found = mIndex.find(name);
    return found == mIndex.end() ? nullptr : &mFireworks[found->second];
}

const FireworksInfo* FireworksTable::GetFireworksByIndex(int idx) const {
    if (idx < 0 || static_cast<size_t>(idx) >= mFireworks.size()) {
        return nullptr;
    }
    return &mFireworks[static_cast<size_t>(idx)];
}

bool FireworksTable::IsFireMax(std::string_view name, int lv) const {
    const FireworksInfo* info = GetFireworksByName(name);
    return info != nullptr && info->IsMax(lv);
}

FireworksInfo& FireworksTable::GetOrAdd(std::string_view name) {
    if (FireworksInfo* existing = GetFireworksByName(name)) {
        return *existing;
    }
    // The index entry takes the vector's size before the append, which is exactly the position the
    // new firework gets. The append may move the vector, so pointers and references to fireworks
    // obtained earlier must not be used afterwards.
    mIndex.emplace(std::string(name), mFireworks.size());
    return mFireworks.emplace_back(std::string(name));
}

namespace {

using JsonText::RowReader;

// A cell of a revenue/cost pair as read, or nothing when it is missing or not a number.
std::optional<std::string> MoneyCell(const JsonText::Json* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text = JsonText::ValueText(*value);
    // Only the check uses the expanded text. The text is returned as read, because the
    // FireWorksProperty constructor expands it again and keeps the raw form for RawRevenue and
    // RawCost.
    if (!TableText::IsDigitText(TableText::HasExponentMark(text) ? FireWorksProperty::ResetValue(text)
                                                                 : text)) {
        return std::nullopt;
    }
    return text;
}

void ReadFireSteps(const RowReader& row, FireworksTable& table) {
    for (size_t j = 1; j < row.PartCount(); j += 2) {
        const std::string_view key = row.PartKey(j);
        const std::string_view name = TableText::UpTo(key, '_');
        // The firework is created before its interval is checked, so an unreadable interval still
        // leaves an entry, with step 0, for the level rows to find.
        FireworksInfo& info = table.GetOrAdd(name);
        const JsonText::Json* value = row.Value(key, j);
        const std::optional<int> step =
            value == nullptr ? std::nullopt : TableText::ParseInt(JsonText::ValueText(*value));
        if (!step) {
            Debuger::LogError("read economic error: ", row.PartText(j));
            continue;
        }
        info.mFireStep = *step;
        info.FireName = std::string(name);
    }
}

void ReadLevels(const RowReader& row, FireworksTable& table) {
    for (size_t j = 1; j < row.PartCount(); j += 2) {
        // A last column without a partner cannot form a level, so it is logged instead of reading
        // past the row's end.
        if (j + 1 >= row.PartCount()) {
            Debuger::LogError("read economic error: ", row.PartText(j));
            continue;
        }
        const std::string_view revenueKey = row.PartKey(j);
        const std::string_view costKey = row.PartKey(j + 1);
        std::optional<std::string> revenue = MoneyCell(row.Value(revenueKey, j));
        if (!revenue) {
            Debuger::LogError("read economic error: ", row.PartText(j));
            continue;
        }
        // Both cells are read before anything is appended, so a level never holds a revenue
        // without a cost.
        std::optional<std::string> cost = MoneyCell(row.Value(costKey, j + 1));
        if (!cost) {
            Debuger::LogError("read economic error: ", row.PartText(j + 1));
            continue;
        }
        const std::string_view name = TableText::UpTo(revenueKey, '_');
        // Level rows only look names up and never create them, so a name absent from row 0 is
        // logged and skipped.
        FireworksInfo* info = table.GetFireworksByName(name);
        if (info == nullptr) {
            Debuger::LogError("no fire named: ", name);
            continue;
        }
        info->AddFireProperty(std::move(*revenue), std::move(*cost));
    }
}

}  // namespace

TableParse<FireworksTable> ParseEconomicTable(std::string_view bytes) {
    TableParse<FireworksTable> result;
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "economic", [&result] { result.value = FireworksTable{}; },
        [&result](size_t index, const JsonText::Json& row) {
            const RowReader reader(row);
            if (index == 0) {
                ReadFireSteps(reader, result.value);
            } else {
                ReadLevels(reader, result.value);
            }
            return true;
        });
    // Rows with logged errors do not count here: the row callback returns true for them too, and
    // only the stream's final status decides completeness.
    result.complete = status == JsonText::StreamResult::Done;
    return result;
}
