#pragma once
// Reading the configuration tables' JSON: an order-keeping document, the table member, the text form of
// a cell value, and the row-splitting rule of the position-read tables (economic, fireworkEffect).
//
// Everything here is a pure function of its input and safe to call from any thread.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace JsonText {

// Objects keep their members in file order; a key repeated in one object keeps its first position and
// takes its last value.
using Json = nlohmann::ordered_json;

// Nesting deeper than this is refused (the rows are flat; this keeps hostile bytes from exhausting the
// stack of the recursive writer).
inline constexpr int kMaxDepth = 64;

// Parses JSON text. Returns nothing, with the parser's reason in `error` when given, for malformed text,
// invalid UTF-8 or nesting deeper than kMaxDepth.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

// Reads a table file: parses all bytes and, when that fails, the bytes from the fourth one on (a
// three-byte byte-order mark); then takes the array member named `tableName` of the top object. On
// failure logs the error "read table error: " with the table name and the reason, and returns nothing.
std::optional<Json> ReadTableRows(std::string_view bytes, std::string_view tableName);

// The text form of a cell value: a string gives the string; an integer its decimal digits; a
// floating-point number its shortest form with up to 15 significant digits, in exponent form with an
// upper-case "E" from 1E+15 up and below 1E-04 (1.5E+20, 2.5E-05, 0.25, 3); a boolean "True" or
// "False"; null the empty text; an array or object its compact JSON.
std::string ValueText(const Json& value);

// One row of a table, with the views the parsers need. The row must outlive the reader.
class RowReader {
public:
    explicit RowReader(const Json& row);

    // The row written back as compact JSON.
    const std::string& Text() const { return mText; }

    // The row as key-colon-value parts: the JSON text with every "{", "}" and double quote deleted, split
    // at every ",". Keys and values holding one of those characters therefore split differently.
    const std::vector<std::string_view>& Parts() const { return mParts; }

    // The row's value under `key`, or null when the row is not an object or has no such member.
    // `hint` is the member index where the key is expected; a right hint answers without a search.
    const Json* Value(std::string_view key, size_t hint) const;

    // The key of a part: the text before its first colon, or the whole part.
    static std::string_view PartKey(std::string_view part);

private:
    const Json& mRow;
    std::string mText;
    std::string mFiltered;
    std::vector<std::string_view> mParts;
    mutable std::unordered_map<std::string_view, const Json*> mIndex;
};

}  // namespace JsonText
