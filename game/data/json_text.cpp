/*
 * Builds ordered JSON documents from scanner events and turns them back into text. Parse collects
 * one whole document through DocumentHandler; StreamTableRows uses TableHandler, which fills the
 * same kind of builder again for each row and passes the row to the callback, so one row is held
 * at a time. ValueText and RowText write values out. RowReader presents a row as comma-separated
 * parts, taken straight from the members when that gives the same result and otherwise by
 * splitting the written text.
 */
#include "game/data/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "framework/log/debuger.h"
#include "game/data/json_scanner.h"

namespace JsonText {

namespace {

using Members = std::vector<std::pair<const std::string, Json>>;

// Builds one document from parser events. Members are appended without the per-member duplicate
// search of ordered_json's own builder (quadratic in the row width); duplicates are resolved once per
// object when it closes.
class DocumentBuilder {
public:
    // The stack points into mRoot, so both are dropped together. mKey may keep an old name, as the
    // scanner sends a key before each member's value.
    void Reset() {
        mRoot = Json();
        mStack.clear();
        mDone = false;
    }
    // True once the root is complete: at once for a scalar, and for a container when its own close
    // empties the stack.
    bool Done() const { return mDone; }
    Json& Root() { return mRoot; }

    void Value(Json&& value) { Put(std::move(value)); }
    void Key(std::string&& name) { mKey = std::move(name); }
    // The stored pointer stays valid while the container is open: its parent gets no further
    // element until this one is closed, so the parent's vector cannot reallocate under it.
    void Open(Json&& container) { mStack.push_back(Put(std::move(container))); }
    // Reserves room for `members` members in the object just opened (a row is usually as wide as the
    // one before; growing a vector of const-keyed pairs copies every key).
    void ReserveMembers(size_t members) {
        // A row may also be an array, for which the width hint is ignored.
        if (!mStack.empty() && mStack.back()->is_object()) {
            static_cast<Members&>(mStack.back()->get_ref<Json::object_t&>()).reserve(members);
        }
    }
    void CloseObject() {
        // Must come before Close, which takes the object off the stack. The children are closed by
        // now, so no stack entry points at the values moved here.
        RemoveDuplicateKeys(mStack.back()->get_ref<Json::object_t&>());
        Close();
    }
    void CloseArray() { Close(); }

private:
    // Stores the value as the root, the next array element or the next member, and returns its
    // address in the document so that Open can push it. Inside an object it uses up mKey, so Key
    // must have been called first.
    Json* Put(Json&& value) {
        if (mStack.empty()) {
            mRoot = std::move(value);
            mDone = !mRoot.is_structured();
            return &mRoot;
        }
        Json& parent = *mStack.back();
        if (parent.is_array()) {
            auto& array = parent.get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        Members& members = parent.get_ref<Json::object_t&>();
        // The ordered object derives from a vector, and emplace_back is the vector's own, which
        // does no search for an equal key.
        members.emplace_back(std::move(mKey), std::move(value));
        return &members.back().second;
    }

    void Close() {
        mStack.pop_back();
        mDone = mStack.empty();
    }

    // Keeps the first position of a repeated key with its last value, as ordered_json does.
    static void RemoveDuplicateKeys(Json::object_t& object) {
        Members& members = object;
        if (members.size() < 2 || !HasDuplicateKey(members)) {
            return;
        }
        // This search is quadratic, but it runs only for an object known to repeat a key.
        // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
        Members unique;
        unique.reserve(members.size());
        for (auto& member : members) {
            auto same = std::find_if(unique.begin(), unique.end(),
                                     [&](const auto& kept) { return kept.first == member.first; });
            if (same == unique.end()) {
                unique.emplace_back(member.first, std::move(member.second));
            } else {
                same->second = std::move(member.second);
            }
        }
        // The old values have been moved from. clear() keeps the capacity, so refilling with fewer
        // members does not reallocate.
        members.clear();
        for (auto& member : unique) {
            members.emplace_back(member.first, std::move(member.second));
        }
    }

    // Sorting by hash puts equal keys side by side, which costs n log n instead of comparing every
    // pair.
    static bool HasDuplicateKey(const Members& members) {
        std::vector<std::pair<size_t, size_t>> hashes;  // (hash of the key, member index)
        hashes.reserve(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            hashes.emplace_back(std::hash<std::string_view>{}(members[i].first), i);
        }
        std::sort(hashes.begin(), hashes.end());
        for (size_t i = 1; i < hashes.size(); ++i) {
            // Different keys can share a hash, so the names are compared over the whole run of
            // equal hashes. In a run x, y, x a look at the direct neighbour alone would miss the
            // repeat.
            for (size_t j = i; j > 0 && hashes[j - 1].first == hashes[i].first; --j) {
                if (members[hashes[j - 1].second].first == members[hashes[i].second].first) {
                    return true;
                }
            }
        }
        return false;
    }

    Json mRoot;
    std::vector<Json*> mStack;
    std::string mKey;
    bool mDone = false;
};

// Builds a whole document from the scanner's events.
class DocumentHandler {
public:
    // Complete only after the scan returned Ok. Each event here answers true, so a scan with this
    // handler ends as Ok or Malformed, never Stopped.
    DocumentBuilder builder;

    bool Null() { return Scalar(Json(nullptr)); }
    bool Bool(bool value) { return Scalar(Json(value)); }
    bool Int(std::int64_t value) { return Scalar(Json(value)); }
    bool UInt(std::uint64_t value) { return Scalar(Json(value)); }
    bool Double(double value) { return Scalar(Json(value)); }
    bool String(std::string& value) { return Scalar(Json(std::move(value))); }
    bool Key(std::string& name) {
        builder.Key(std::move(name));
        return true;
    }
    bool StartObject() {
        builder.Open(Json::object());
        return true;
    }
    bool StartArray() {
        builder.Open(Json::array());
        return true;
    }
    bool EndObject() {
        builder.CloseObject();
        return true;
    }
    bool EndArray() {
        builder.CloseArray();
        return true;
    }

private:
    bool Scalar(Json&& value) {
        builder.Value(std::move(value));
        return true;
    }
};

// Walks a table file, building one row at a time and handing it over. Depth 1 is inside the top object,
// depth 2 inside the table's array, deeper is inside a row or a skipped member.
class TableHandler {
public:
    using OnRow = std::function<bool(size_t, const Json&)>;
    TableHandler(std::string_view tableName, const OnRow& onRow) : mTableName(tableName), mOnRow(onRow) {}

    bool SawTable() const { return mSawTable; }
    bool Stopped() const { return mStopped; }
    const std::string& Error() const { return mError; }

    bool Null() { return Scalar(Json(nullptr)); }
    bool Bool(bool value) { return Scalar(Json(value)); }
    bool Int(std::int64_t value) { return Scalar(Json(value)); }
    bool UInt(std::uint64_t value) { return Scalar(Json(value)); }
    bool Double(double value) { return Scalar(Json(value)); }
    bool String(std::string& value) { return Scalar(Json(std::move(value))); }
    bool Key(std::string& name) {
        if (mBuilding) {
            mRow.Key(std::move(name));
        } else if (mDepth == 1) {
            // Set anew at each key of the top object, so a skipped member clears it, and a second
            // member of the same name fails the mSawTable test. A key inside a skipped member has
            // a greater depth and is not looked at.
            mNextIsTable = !mSawTable && name == mTableName;
        }
        return true;
    }
    bool StartObject() { return Open(true); }
    bool StartArray() { return Open(false); }
    bool EndObject() { return Close(true); }
    bool EndArray() { return Close(false); }

private:
    bool Scalar(Json&& value) {
        if (mBuilding) {
            mRow.Value(std::move(value));
            return true;
        }
        if (mDepth == 0) {
            return Fail("the file is not a JSON object");
        }
        if (mDepth == 1 && mNextIsTable) {
            return Fail("the member is not an array of rows");
        }
        // A table element that is a bare scalar is a row too: [5] delivers the document 5.
        if (mDepth == 2 && mInTable) {
            mRow.Reset();
            mRow.Value(std::move(value));
            return Deliver();
        }
        return true;
    }

    bool Open(bool object) {
        // Counted first, so the tests below see the depth with the new container included. For
        // {"t":[{"id":1}]} and table t, the first brace gives 1, the bracket 2 and enters the
        // table, and the second brace 3 and starts a row.
        ++mDepth;
        if (mBuilding) {
            mRow.Open(object ? Json::object() : Json::array());
        } else if (mDepth == 1 && !object) {
            return Fail("the file is not a JSON object");
        } else if (mDepth == 2 && mNextIsTable) {
            if (object) {
                return Fail("the member is not an array of rows");
            }
            mNextIsTable = false;
            mSawTable = true;
            mInTable = true;
        } else if (mDepth == 3 && mInTable) {
            mBuilding = true;
            // The order matters: Reset empties the stack, Open makes the row the root, and only
            // then is there an object to reserve room in.
            mRow.Reset();
            mRow.Open(object ? Json::object() : Json::array());
            mRow.ReserveMembers(mLastRowWidth);
        }
        return true;
    }

    bool Close(bool object) {
        // Counted first here as well, so the tests below see the depth around the closed
        // container: 1 when the table's array ends, 0 when the top object ends.
        --mDepth;
        if (mBuilding) {
            object ? mRow.CloseObject() : mRow.CloseArray();
            // Containers nested in the row close without ending it; the builder is done only when
            // the row itself closes.
            if (mRow.Done()) {
                mBuilding = false;
                return Deliver();
            }
        } else if (mDepth == 1 && mInTable) {
            mInTable = false;
        } else if (mDepth == 0 && !mSawTable) {
            return Fail("no member named like the table");
        }
        return true;
    }

    bool Deliver() {
        // Just a capacity hint for the next row, so a wrong width costs time and not correctness.
        mLastRowWidth = mRow.Root().size();
        // The row lives in the builder and is replaced by the next one, so the callback must copy
        // what it wants to keep.
        if (!mOnRow(mRowIndex++, mRow.Root())) {
            // The scanner answers Stopped for this and for Fail alike; the flag tells the caller
            // which it was.
            mStopped = true;
            return false;
        }
        return true;
    }

    bool Fail(std::string reason) {
        mError = std::move(reason);
        return false;
    }

    std::string_view mTableName;
    // Held by reference, so the function must outlive the handler.
    const OnRow& mOnRow;
    DocumentBuilder mRow;
    std::string mError;
    size_t mRowIndex = 0;
    size_t mLastRowWidth = 0;
    int mDepth = 0;
    // True from a row's opening bracket to its closing one; events in between go to mRow. Scalar
    // rows do not set it.
    bool mBuilding = false;
    bool mNextIsTable = false;
    bool mSawTable = false;
    bool mInTable = false;
    bool mStopped = false;
};

std::string FormatDouble(double value) {
    char buffer[64];
    // At 15 digits the rounding noise of binary fractions disappears: 0.30000000000000004 gives
    // 0.3. The longest result, with sign, point and a three-digit exponent, has 22 characters and
    // fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

// Characters that make a key split or print differently from the member's key (see RowReader).
constexpr std::array<bool, 256> kSpecialKeyChars = [] {
    std::array<bool, 256> special{};
    // The writer prints control characters as escapes, so the key in the text would differ from
    // the member's key.
    for (int c = 0; c < 0x20; ++c) {
        special[static_cast<size_t>(c)] = true;
    }
    // A comma would split the key and a colon end it early; braces and quotes are deleted from the
    // text, and a backslash is written doubled.
    for (unsigned char c : {',', ':', '{', '}', '"', '\\'}) {
        special[c] = true;
    }
    return special;
}();

// Whether the member is exactly one part whose key is the member's key.
bool IsSimpleMember(const std::string& key, const Json& value) {
    for (unsigned char c : key) {
        if (kSpecialKeyChars[c]) {
            return false;
        }
    }
    if (value.is_string()) {
        // Only a comma in the value adds a part. A colon does no harm, as the key ends at the
        // first one: k with "a:b" gives k:a:b.
        return value.get_ref<const std::string&>().find(',') == std::string::npos;
    }
    return value.is_primitive();
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
    DocumentHandler handler;
    JsonScanner scanner(text, kMaxDepth);
    if (scanner.Scan(handler) == JsonScanner::Result::Ok) {
        return std::move(handler.builder.Root());
    }
    if (error != nullptr) {
        *error = scanner.Error();
    }
    return std::nullopt;
}

StreamResult StreamTableRows(std::string_view bytes, std::string_view tableName,
                             const std::function<void()>& onAttempt,
                             const std::function<bool(size_t index, const Json& row)>& onRow) {
    std::string error;
    // With three bytes or fewer the second text is empty, and the loop ends before using it.
    for (std::string_view text : {bytes, bytes.size() > 3 ? bytes.substr(3) : std::string_view{}}) {
        if (onAttempt) {
            onAttempt();
        }
        // A new handler for each attempt, so row indexes start at 0 again.
        TableHandler handler(tableName, onRow);
        JsonScanner scanner(text, kMaxDepth);
        const JsonScanner::Result result = scanner.Scan(handler);
        // Tested before the result, because a refusal by the handler also ends the scan as Stopped
        // but must go on to the second attempt.
        if (handler.Stopped()) {
            return StreamResult::Stopped;
        }
        if (result == JsonScanner::Result::Ok) {
            return StreamResult::Done;
        }
        if (error.empty()) {  // the reason of the whole file, not of its fourth byte on
            // When the handler refused the file, the scanner has no error of its own; otherwise
            // the reason is the scanner's.
            error = handler.Error().empty() ? scanner.Error() : handler.Error();
        }
        if (bytes.size() <= 3) {
            break;
        }
    }
    Debuger::LogError("read table error: ", tableName, ", ", error);
    return StreamResult::Failed;
}

std::string ValueText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return FormatDouble(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case Json::value_t::null:
        case Json::value_t::discarded:
            return {};
        default:
            return RowText(value);
    }
}

std::string RowText(const Json& row) {
    // Compact, with non-ASCII text left as UTF-8. The replace mode writes U+FFFD for invalid
    // UTF-8, where the default would throw.
    return row.dump(-1, ' ', false, Json::error_handler_t::replace);
}

RowReader::RowReader(const Json& row) : mRow(row) {
    if (row.is_object()) {
        mMembers = &static_cast<const Members&>(row.get_ref<const Json::object_t&>());
        // An empty object is not simple: splitting its empty text gives one empty part, while its
        // member count would give none.
        mSimple = !mMembers->empty() &&
                  std::all_of(mMembers->begin(), mMembers->end(),
                              [](const auto& member) { return IsSimpleMember(member.first, member.second); });
    }
    if (!mSimple) {
        SplitText();
    }
}

// {"a":"x,y","b":2} filters to a:x,y,b:2 and gives three parts from two members: a:x, y and b:2.
void RowReader::SplitText() {
    const std::string text = RowText(mRow);
    mFiltered.clear();
    for (char c : text) {
        if (c != '{' && c != '}' && c != '"') {
            mFiltered.push_back(c);
        }
    }
    mParts.clear();
    // The parts are views into mFiltered, which must not change once they are stored.
    const std::string_view filtered = mFiltered;
    size_t start = 0;
    while (true) {
        const size_t end = filtered.find(',', start);
        mParts.push_back(filtered.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

// The index must be below PartCount(); it is not checked. The view points into the row or into
// mFiltered, so it lasts no longer than they do.
std::string_view RowReader::PartKey(size_t i) const {
    if (mSimple) {
        return (*mMembers)[i].first;
    }
    const std::string_view part = mParts[i];
    return part.substr(0, part.find(':'));
}

std::string RowReader::PartText(size_t i) const {
    if (!mSimple) {
        return std::string(mParts[i]);
    }
    const auto& [key, value] = (*mMembers)[i];
    // Gives the text that SplitText would have produced for this member, without writing out the
    // whole row.
    std::string text = key + ":" + RowText(value);
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '{' || c == '}' || c == '"'; }),
        text.end());
    return text;
}

const Json* RowReader::Value(std::string_view key, size_t hint) const {
    if (mMembers == nullptr) {
        return nullptr;
    }
    // The hint counts members, not parts; the two differ once a value has been split at a comma.
    if (hint < mMembers->size() && (*mMembers)[hint].first == key) {
        return &(*mMembers)[hint].second;
    }
    // Built at the first wrong hint and kept for later calls. Its keys and pointers refer into the
    // row, which must therefore stay unchanged.
    if (mIndex.empty()) {
        for (const auto& member : *mMembers) {
            mIndex.emplace(member.first, &member.second);
        }
    }
    const auto found = mIndex.find(key);
    return found == mIndex.end() ? nullptr : found->second;
}

}  // namespace JsonText
