#include "game/data/json_text.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "framework/log/debuger.h"

namespace JsonText {

namespace {

using ObjectVector = std::vector<std::pair<const std::string, Json>>;

// Builds the document straight from the parser's events. Members are appended without the per-member
// duplicate search of ordered_json's own builder (quadratic in the row width); duplicates are resolved
// once per object when it closes.
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    std::optional<Json> Take() { return mDone ? std::optional<Json>(std::move(mRoot)) : std::nullopt; }
    const std::string& Error() const { return mError; }

    bool null() override { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool value) override { return Put(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) override { return Put(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)) != nullptr; }
    bool string(string_t& value) override { return Put(Json(std::move(value))) != nullptr; }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }
    bool key(string_t& name) override {
        mKey = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override {
        RemoveDuplicateKeys(mStack.back()->get_ref<Json::object_t&>());
        return Close();
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return Fail(error.what());
    }

private:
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
        ObjectVector& members = parent.get_ref<Json::object_t&>();
        members.emplace_back(std::move(mKey), std::move(value));
        return &members.back().second;
    }

    bool Open(Json&& container) {
        if (static_cast<int>(mStack.size()) >= kMaxDepth) {
            return Fail("nesting deeper than " + std::to_string(kMaxDepth));
        }
        mStack.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        mStack.pop_back();
        mDone = mStack.empty();
        return true;
    }

    bool Fail(std::string reason) {
        mError = std::move(reason);
        return false;
    }

    // Keeps the first position of a repeated key with its last value, as ordered_json does.
    static void RemoveDuplicateKeys(Json::object_t& object) {
        ObjectVector& members = object;
        if (members.size() < 2 || !HasDuplicateKey(members)) {
            return;
        }
        ObjectVector unique;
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
        members.clear();
        for (auto& member : unique) {
            members.emplace_back(member.first, std::move(member.second));
        }
    }

    static bool HasDuplicateKey(const ObjectVector& members) {
        std::vector<std::pair<size_t, size_t>> hashes;  // (hash, member index)
        hashes.reserve(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            hashes.emplace_back(std::hash<std::string_view>{}(members[i].first), i);
        }
        std::sort(hashes.begin(), hashes.end());
        for (size_t i = 1; i < hashes.size(); ++i) {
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
    std::string mError;
    bool mDone = false;
};

std::string FormatDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
    DocumentBuilder builder;
    const bool accepted = Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    std::optional<Json> document = accepted ? builder.Take() : std::nullopt;
    if (!document && error != nullptr) {
        *error = builder.Error().empty() ? "incomplete document" : builder.Error();
    }
    return document;
}

std::optional<Json> ReadTableRows(std::string_view bytes, std::string_view tableName) {
    std::string error;
    std::optional<Json> document = Parse(bytes, &error);
    if (!document && bytes.size() > 3) {
        document = Parse(bytes.substr(3), &error);
    }
    if (!document) {
        Debuger::LogError("read table error: ", tableName, ", ", error);
        return std::nullopt;
    }
    if (!document->is_object()) {
        Debuger::LogError("read table error: ", tableName, ", the file is not a JSON object");
        return std::nullopt;
    }
    auto& members = document->get_ref<Json::object_t&>();
    for (auto& [name, rows] : members) {
        if (name == tableName) {
            if (!rows.is_array()) {
                Debuger::LogError("read table error: ", tableName, ", the member is not an array of rows");
                return std::nullopt;
            }
            return std::move(rows);
        }
    }
    Debuger::LogError("read table error: ", tableName, ", no member named like the table");
    return std::nullopt;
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
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

RowReader::RowReader(const Json& row) : mRow(row) {
    mText = row.dump(-1, ' ', false, Json::error_handler_t::replace);
    mFiltered.reserve(mText.size());
    for (char c : mText) {
        if (c != '{' && c != '}' && c != '"') {
            mFiltered.push_back(c);
        }
    }
    mParts.reserve(row.size());
    const std::string_view filtered = mFiltered;
    size_t start = 0;
    while (true) {
        const size_t end = filtered.find(',', start);
        mParts.push_back(filtered.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

const Json* RowReader::Value(std::string_view key, size_t hint) const {
    if (!mRow.is_object()) {
        return nullptr;
    }
    const ObjectVector& members = mRow.get_ref<const Json::object_t&>();
    if (hint < members.size() && members[hint].first == key) {
        return &members[hint].second;
    }
    if (mIndex.empty()) {
        for (const auto& member : members) {
            mIndex.emplace(member.first, &member.second);
        }
    }
    const auto found = mIndex.find(key);
    return found == mIndex.end() ? nullptr : found->second;
}

std::string_view RowReader::PartKey(std::string_view part) {
    return part.substr(0, part.find(':'));
}

}  // namespace JsonText
