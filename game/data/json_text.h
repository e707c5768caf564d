#pragma once
// Reading the configuration tables' JSON: table files streamed row by row (each row an order-keeping
// document), the text form of a cell value, and the row-splitting rule of the position-read tables
// (economic, fireworkEffect).
//
// Everything here is a pure function of its input and safe to call from any thread.

#include <nlohmann/json.hpp>

#include <functional>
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

// Parses one JSON text. Returns nothing, with the parser's reason in `error` when given, for malformed
// text, invalid UTF-8 or nesting deeper than kMaxDepth.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

enum class StreamResult {
    Done,     // every row was handed over
    Stopped,  // the row callback asked to stop
    Failed,   // the bytes are not a table file of that name (logged)
};

// Reads a table file: a JSON object whose member named `tableName` is an array of rows. Each row is
// built as a document and handed to `onRow` with its index, in file order; the whole file is never held
// as one document. Other members are skipped; when the name repeats, the first member counts. When the
// bytes cannot be read, the bytes from the fourth one on (after a three-byte byte-order mark) are tried
// again; `onAttempt` runs before each of the (at most two) attempts, so the caller can forget rows of a
// failed first attempt. `onRow` answers false to stop. On failure logs the error "read table error: "
// with the table name and the reason.
StreamResult StreamTableRows(std::string_view bytes, std::string_view tableName,
                             const std::function<void()>& onAttempt,
                             const std::function<bool(size_t index, const Json& row)>& onRow);

// The text form of a cell value: a string gives the string; an integer its decimal digits; a
// floating-point number its shortest form with up to 15 significant digits, in exponent form with an
// upper-case "E" from 1E+15 up and below 1E-04 (1.5E+20, 2.5E-05, 0.25, 3); a boolean "True" or
// "False"; null the empty text; an array or object its compact JSON.
std::string ValueText(const Json& value);

// The row written back as compact JSON.
std::string RowText(const Json& row);

// One row of a position-read table. The row must outlive the reader.
//
// The row is seen as key-colon-value parts: its JSON text with every "{", "}" and double quote deleted,
// split at every ",". For the ordinary row (keys without any of , : { } " \ or control characters,
// values without ",") part i is member i and its key is the member's key; only other rows are written
// out and split.
class RowReader {
public:
    explicit RowReader(const Json& row);

    size_t PartCount() const { return mSimple ? mMembers->size() : mParts.size(); }
    // The key of part i: the text before its first colon, or the whole part.
    std::string_view PartKey(size_t i) const;
    // Part i as text, for log lines.
    std::string PartText(size_t i) const;
    // The row's value under `key`, or null when the row is not an object or has no such member. `hint`
    // is the member index where the key is expected; a right hint answers without a search.
    const Json* Value(std::string_view key, size_t hint) const;

private:
    using Members = std::vector<std::pair<const std::string, Json>>;
    void SplitText();

    const Json& mRow;
    const Members* mMembers = nullptr;
    bool mSimple = false;
    std::string mFiltered;
    std::vector<std::string_view> mParts;
    mutable std::unordered_map<std::string_view, const Json*> mIndex;
};

}  // namespace JsonText
